// The lines of a lecture in the whole program: a pause holds with Manual
// off; the teacher's own question is asked and answered as Predict's are,
// by click, digit and Tab with Enter, in the main window and in the
// presentation view, and counts in the score and the transcript; a speaker
// note is shown in the main window and not in the view; a title names the
// window, the transcript, the handout and the view's counter; speed, predict and diy set
// their controls; a decrease and a delete name their place in the picture;
// and Restart lesson and Go to line land on the heap the model's replay
// builds, refused while a command runs, and the line to go to is judged as
// it is typed.

#include "LessonFixture.h"
#include "MainWindowFixture.h"
#include "ProgramFixture.h"
#include "TDiy.h"
#include "TFMain.h"
#include "TLesson.h"
#include "TLessonActions.h"
#include "TLessonPdf.h"
#include "TLessonRunner.h"
#include "TLineDialog.h"
#include "TNarrationLine.h"
#include "TPredict.h"
#include "TPredictMarks.h"
#include "TPresent.h"
#include "TPresentMarks.h"
#include "TPresentPicture.h"
#include "TPresentView.h"
#include "TProgram.h"
#include "TQuestion.h"
#include "TStepGate.h"
#include "TTranscript.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

using namespace LessonFixture;
using namespace MainWindowFixture;
using namespace ProgramFixture;

Q_DECLARE_METATYPE(TLessonScript)

namespace {

TLessonCommand Keys(TKind kind, std::vector<std::int32_t> keys)
{
    TLessonCommand command;
    command.Kind = kind;
    command.Keys = std::move(keys);
    return command;
}

TLessonCommand Key(TKind kind, std::int32_t key, std::int32_t place = 1, std::int32_t newKey = 0)
{
    TLessonCommand command;
    command.Kind = kind;
    command.Key = key;
    command.Place = place;
    command.NewKey = newKey;
    return command;
}

TLessonCommand Plain(TKind kind, const QString &sentence = QString(), bool on = false)
{
    TLessonCommand command;
    command.Kind = kind;
    command.Sentence = sentence;
    command.On = on;
    return command;
}

TLessonCommand Ask(const QString &question, std::vector<QString> choices, std::int32_t right, const QString &because)
{
    TLessonCommand command = Plain(TKind::Ask, question);
    command.Choices = std::move(choices);
    command.Right = right;
    command.Because = because;
    return command;
}

// The commands on lines 1, 2, ... of a file.
TLessonScript Script(std::vector<TLessonCommand> commands)
{
    TLessonScript script;
    script.Commands = std::move(commands);
    for (std::size_t i = 0; i < script.Commands.size(); ++i)
        script.Lines.push_back(std::int32_t(i) + 1);
    return script;
}

// The script's commands before the line, as a script of their own.
TLessonScript Before(const TLessonScript &script, std::int32_t line)
{
    TLessonScript part;
    for (std::size_t i = 0; i < script.Commands.size() && script.Lines[i] < line; ++i) {
        part.Commands.push_back(script.Commands[i]);
        part.Lines.push_back(script.Lines[i]);
    }
    return part;
}

QString LastReplayed(const TLessonScript &script)
{
    const QStringList heaps = Replayed(script);
    return heaps.isEmpty() ? QStringLiteral("(no heap)") : heaps.last();
}

// Where a key typed now goes: the presentation view passes it on to the
// main window when it is open.
QWidget *KeyTarget(TProgram &program)
{
    QWidget *active = QApplication::activeWindow();
    return active ? active : &program.FMain;
}

// Runs a check at every pause of the lesson, once the pause has begun, and
// lets it go on afterwards as PageDown would, unless told not to.
class AtEveryWait {
public:
    AtEveryWait(TProgram &program, std::function<void(int wait)> check, bool release = true)
    {
        connection_ = QObject::connect(program.LessonRunner, &TLessonRunner::Waiting, program.LessonRunner,
                         [this, &program, check = std::move(check), release] {
                             // A wait that does not hold is over before a check could run.
                             if (!program.LessonRunner->Paused())
                                 return;
                             const int wait = waits++;
                             QTimer::singleShot(0, program.LessonRunner, [&program, check, wait, release] {
                                 if (check)
                                     check(wait);
                                 if (release && program.LessonRunner->Paused())
                                     QTest::keyClick(KeyTarget(program), Qt::Key_PageDown);
                             });
                         });
    }
    ~AtEveryWait() { QObject::disconnect(connection_); }
    AtEveryWait(const AtEveryWait &) = delete;
    AtEveryWait &operator=(const AtEveryWait &) = delete;

    int waits = 0;

private:
    QMetaObject::Connection connection_;
};

// Ends every hold and question after a few seconds, so that a fault fails
// the test instead of hanging it.
class Rescue {
public:
    explicit Rescue(TProgram &program)
    {
        QObject::connect(&timer_, &QTimer::timeout, program.LessonRunner, [this, &program] {
            rescued = true;
            program.LessonRunner->Stop();
        });
        timer_.start(8000);
    }
    bool rescued = false;

private:
    QTimer timer_;
};

// Opens the presentation view by its key and waits until it has the keys.
TPresentView *OpenView(TProgram &program)
{
    QTest::keyClick(&program.FMain, Qt::Key_F11);
    TPresentView *view = program.Present->View();
    if (!view || !QTest::qWaitFor([view] { return QApplication::activeWindow() == view; }))
        return nullptr;
    return view;
}

// Whether any label of the widget shows the text, visible or not.
bool AnyLabelShows(const QWidget &widget, const QString &text)
{
    for (const QLabel *label : widget.findChildren<QLabel *>()) {
        if (label->isVisible() && label->text().contains(text))
            return true;
    }
    return false;
}

const TLessonScript &MinimumQuestion()
{
    static const TLessonScript script = Script({
        Keys(TKind::Create, {3, 1, 2}),
        Ask(QStringLiteral("Which key is the minimum?"),
            {QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")}, 1,
            QStringLiteral("the smallest key is always a root")),
        Key(TKind::Add, 5),
    });
    return script;
}

} // namespace

class TestLessonLecture : public QObject {
    Q_OBJECT

private slots:
    void pauseHoldsWithManualOff_data();
    void pauseHoldsWithManualOff();
    void stopAtAPause_data();
    void stopAtAPause();
    void askIsAnsweredAsPredictsQuestions_data();
    void askIsAnsweredAsPredictsQuestions();
    void askAnswerShownByPageDown();
    void noteInTheMainWindowOnly();
    void noteStandsAboveWhatIsSaid();
    void titleNamesTheLesson();
    void linesSetTheControls();
    void decreaseAndDeleteNameTheirPlace_data();
    void decreaseAndDeleteNameTheirPlace();
    void goToLineLandsOnTheReplayedHeap_data();
    void goToLineLandsOnTheReplayedHeap();
    void goToLineSetsTheControlsAsTheLinesBefore();
    void restartRunsFromTheFirstLine();
    void restartRefusedWhileACommandRuns();
    void lineDialogJudgesTheLine_data();
    void lineDialogJudgesTheLine();
};

void TestLessonLecture::pauseHoldsWithManualOff_data()
{
    QTest::addColumn<int>("pauseAt");
    QTest::newRow("before a command") << 2;
    QTest::newRow("after the last command") << 3;
}

void TestLessonLecture::pauseHoldsWithManualOff()
{
    QFETCH(int, pauseAt);
    std::vector<TLessonCommand> commands{Keys(TKind::Create, {3, 1, 2}), Key(TKind::Add, 5)};
    commands.insert(commands.begin() + (pauseAt - 1), Plain(TKind::Pause));
    const TLessonScript script = Script(commands);
    TProgram program;
    QVERIFY(ShowProgram(program));
    TLessonRunner &runner = *program.LessonRunner;

    QString heldOn;
    QString said;
    bool heldThrough = false;
    const AtEveryWait waits(program, [&](int) {
        if (!runner.Paused())
            return;
        heldOn = HeapText(program.FMain);
        said = program.Narration->Sentence();
        // Events handled, and no timed pause to run out: still held.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        heldThrough = runner.Paused() && !program.FMain.CBManual->isChecked();
    });
    const Rescue rescue(program);
    QVERIFY(runner.Start(script, QStringLiteral("pause.quorvel")));
    QTRY_VERIFY(!runner.Running());
    QVERIFY(!rescue.rescued);

    QVERIFY2(heldThrough, "the pause did not hold with Manual off");
    QVERIFY2(said.contains(QStringLiteral("Paused: PageDown to go on.")), qPrintable(said));
    QCOMPARE(heldOn, LastReplayed(Before(script, pauseAt)));
    QCOMPARE(HeapText(program.FMain), LastReplayed(script));
}

void TestLessonLecture::stopAtAPause_data()
{
    QTest::addColumn<bool>("beforeAQuestion");
    QTest::newRow("before a command") << false;
    QTest::newRow("before a question") << true;
}

// Stop lesson at a pause runs nothing more, asks nothing, and says where
// the lesson stopped after what the last command showed.
void TestLessonLecture::stopAtAPause()
{
    QFETCH(bool, beforeAQuestion);
    std::vector<TLessonCommand> commands{Keys(TKind::Create, {3, 1, 2}), Plain(TKind::Pause), Key(TKind::Add, 5)};
    if (beforeAQuestion)
        commands.insert(commands.begin() + 2, MinimumQuestion().Commands[1]);
    const TLessonScript script = Script(commands);
    TProgram program;
    QVERIFY(ShowProgram(program));
    QSignalSpy asked(program.Predict, &TPredict::Asked);
    QString created;
    const AtEveryWait waits(
        program,
        [&](int) {
            created = program.Lesson.Steps().back().Narration;
            QTest::keyClick(&program.FMain, Qt::Key_Escape);
        },
        false);
    const Rescue rescue(program);
    QVERIFY(program.LessonRunner->Start(script, QStringLiteral("stop.quorvel")));
    QTRY_VERIFY(!program.LessonRunner->Running());
    QVERIFY(!rescue.rescued);
    QCOMPARE(asked.count(), 0);
    QCOMPARE(HeapText(program.FMain), LastReplayed(Before(script, 3)));
    const QString said = program.Narration->Sentence();
    QVERIFY2(said.endsWith(QStringLiteral("Lesson stop.quorvel stopped: from line 3 on, nothing ran.")), qPrintable(said));
    QVERIFY2(said.startsWith(created), qPrintable(said));
}

void TestLessonLecture::askIsAnsweredAsPredictsQuestions_data()
{
    QTest::addColumn<bool>("inView");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("right");
    for (const bool inView : {false, true}) {
        for (const char *how : {"click", "digit", "Tab and Enter"}) {
            for (const bool right : {true, false}) {
                const QString name = QStringLiteral("%1, %2, %3")
                                         .arg(inView ? QStringLiteral("view") : QStringLiteral("main window"),
                                              QLatin1String(how), right ? QStringLiteral("right") : QStringLiteral("wrong"));
                QTest::newRow(qPrintable(name)) << inView << QString::fromLatin1(how) << right;
            }
        }
    }
}

void TestLessonLecture::askIsAnsweredAsPredictsQuestions()
{
    QFETCH(bool, inView);
    QFETCH(QString, how);
    QFETCH(bool, right);
    TProgram program;
    QVERIFY(ShowProgram(program));
    TPresentView *view = inView ? OpenView(program) : nullptr;
    QVERIFY(!inView || view);
    // Asked whether Predict is on or not.
    QVERIFY(!program.Predict->Box()->isChecked());

    const std::size_t choice = right ? 1 : 2;
    QString prompt;
    QString verdict;
    QStringList labels;
    bool marksShown = false;
    QObject::connect(program.Predict, &TPredict::Asked, program.Predict, [&] {
        const TQuestion *question = program.Predict->Question();
        if (!question || question->Kind() != TQuestionKind::Own)
            return;
        prompt = program.Narration->Sentence();
        TPredictMarks *marks = program.Predict->Marks();
        marksShown = marks->isVisible();
        for (std::size_t i = 0; i < marks->Places().size(); ++i)
            labels << marks->Label(i);
        QTimer::singleShot(0, program.Predict, [&, marks] {
            QWidget *keys = view ? static_cast<QWidget *>(view) : QApplication::focusWidget();
            if (how == u"digit") {
                QTest::keyClick(keys, Qt::Key(Qt::Key_1 + int(choice)));
            } else if (how == u"Tab and Enter") {
                for (int guard = 0; marks->Focused() != int(choice) && guard < 12; ++guard)
                    QTest::keyClick(view ? keys : marks, Qt::Key_Tab);
                QTest::keyClick(view ? keys : marks, Qt::Key_Return);
            } else if (view) {
                // Where the view paints the box, at the view's own scale.
                const QRect hit = marks->HitArea(choice);
                const QRect global(marks->mapToGlobal(hit.topLeft()), hit.size());
                const QRect shown = view->Picture->Marks()->FromOverlay(global);
                QTest::mouseClick(view->Picture, Qt::LeftButton, {}, view->Picture->mapFromGlobal(shown.center()));
            } else {
                QTest::mouseClick(marks, Qt::LeftButton, {}, marks->HitArea(choice).center());
            }
        });
    });
    QObject::connect(program.Predict, &TPredict::Answered, program.Predict,
                     [&] { verdict = program.Narration->Sentence(); });
    const Rescue rescue(program);
    QVERIFY(program.LessonRunner->Start(MinimumQuestion(), QStringLiteral("ask.quorvel")));
    QTRY_VERIFY(!program.LessonRunner->Running());
    QVERIFY(!rescue.rescued);

    QVERIFY(marksShown);
    QCOMPARE(labels, QStringList({QStringLiteral("1  3"), QStringLiteral("2  1"), QStringLiteral("3  2")}));
    QVERIFY2(prompt.startsWith(QStringLiteral("Which key is the minimum? Press 1 to 3")), qPrintable(prompt));
    const QString expected = right ? QStringLiteral("Right, because the smallest key is always a root.")
                                   : QStringLiteral("Wrong: the answer is 1, because the smallest key is always a root.");
    QCOMPARE(verdict, expected);
    QCOMPARE(program.Predict->Score().Asked(), 1);
    QCOMPARE(program.Predict->Score().Right(), right ? 1 : 0);
    const QString transcript = Transcript(program.Lesson);
    const QString kept = QStringLiteral("Asked: Which key is the minimum? Answered %1. %2 Score: %3 of 1 right.")
                             .arg(right ? QStringLiteral("1") : QStringLiteral("2"), expected)
                             .arg(right ? 1 : 0);
    QVERIFY2(transcript.contains(kept), qPrintable(transcript));
    // The lesson went on to the heap the replay builds.
    QCOMPARE(HeapText(program.FMain), LastReplayed(MinimumQuestion()));
    if (view)
        QCOMPARE(view->Score->text(), QStringLiteral("Score: Predict %1 of 1 right").arg(right ? 1 : 0));
}

// PageDown at the question shows the answer, counted as shown.
void TestLessonLecture::askAnswerShownByPageDown()
{
    TProgram program;
    QVERIFY(ShowProgram(program));
    QString verdict;
    QObject::connect(program.Predict, &TPredict::Asked, program.Predict, [&] {
        QTimer::singleShot(0, program.Predict, [&] { QTest::keyClick(&program.FMain, Qt::Key_PageDown); });
    });
    QObject::connect(program.Predict, &TPredict::AnswerShown, program.Predict,
                     [&] { verdict = program.Narration->Sentence(); });
    const Rescue rescue(program);
    QVERIFY(program.LessonRunner->Start(MinimumQuestion(), QStringLiteral("ask.quorvel")));
    QTRY_VERIFY(!program.LessonRunner->Running());
    QVERIFY(!rescue.rescued);
    QCOMPARE(verdict, QStringLiteral("Shown: the answer is 1, because the smallest key is always a root."));
    QCOMPARE(program.Predict->Score().Asked(), 0);
    QCOMPARE(program.Predict->Score().Shown(), 1);
}

void TestLessonLecture::noteInTheMainWindowOnly()
{
    const QString note = QStringLiteral("Point at the two trees of order 0.");
    const TLessonScript script = Script({Keys(TKind::Create, {3, 1, 2}), Plain(TKind::Note, note),
                                         Plain(TKind::Pause), Key(TKind::Add, 5)});
    TProgram program;
    QVERIFY(ShowProgram(program));
    TPresentView *view = OpenView(program);
    QVERIFY(view);
    auto *caption = program.FMain.IVisual->findChild<QLabel *>(QStringLiteral("NoteCaption"));
    QVERIFY(caption);

    bool inWindow = false;
    bool inView = true;
    QString viewSentence;
    const AtEveryWait waits(program, [&](int) {
        if (!program.LessonRunner->Paused())
            return;
        inWindow = caption->isVisible() && caption->text().contains(note);
        viewSentence = view->Sentence();
        inView = AnyLabelShows(*view, note) || viewSentence.contains(note);
    });
    const Rescue rescue(program);
    QVERIFY(program.LessonRunner->Start(script, QStringLiteral("note.quorvel")));
    QTRY_VERIFY(!program.LessonRunner->Running());
    QVERIFY(!rescue.rescued);

    QVERIFY(inWindow);
    QVERIFY2(!inView, qPrintable(viewSentence));
    QVERIFY(!program.Narration->Sentence().contains(note));
    // Gone once the command it was given before has run.
    QVERIFY(!caption->isVisible());
    const QString transcript = Transcript(program.Lesson);
    const QString notes = transcript.mid(transcript.indexOf(QStringLiteral("Notes:\n")));
    QVERIFY2(notes.startsWith(QStringLiteral("Notes:\nCommand 2: ")) && notes.contains(note), qPrintable(transcript));
    // Kept by the first step of the command it came before, and only there.
    for (const TLessonStep &step : program.Lesson.Steps())
        QCOMPARE(step.SpeakerNotes, step.CommandNumber == 2 && step.Number == 1 ? QStringList{note} : QStringList());
}

// A long sentence said before the command is shown whole over the foot of
// the picture; the note then stands above it, and neither hides the other.
void TestLessonLecture::noteStandsAboveWhatIsSaid()
{
    QString said;
    for (int i = 0; i < 12; ++i)
        said += QStringLiteral("Every tree of order k holds two to the k keys, and the root list is in order. ");
    const TLessonScript script = Script({Keys(TKind::Create, {3, 1, 2}), Plain(TKind::Say, said.trimmed()),
                                         Plain(TKind::Note, QStringLiteral("Draw the binary count.")),
                                         Plain(TKind::Pause), Key(TKind::Add, 5)});
    TProgram program;
    QVERIFY(ShowProgram(program));
    auto *note = program.FMain.IVisual->findChild<QLabel *>(QStringLiteral("NoteCaption"));
    auto *band = program.FMain.IVisual->findChild<QLabel *>(QStringLiteral("SayCaption"));
    QVERIFY(note && band);
    QRect noteAt;
    QRect bandAt;
    const AtEveryWait waits(program, [&](int) {
        if (note->isVisible() && band->isVisible()) {
            noteAt = note->geometry();
            bandAt = band->geometry();
        }
    });
    const Rescue rescue(program);
    QVERIFY(program.LessonRunner->Start(script, QStringLiteral("both.quorvel")));
    QTRY_VERIFY(!program.LessonRunner->Running());
    QVERIFY(!rescue.rescued);
    QVERIFY2(!noteAt.isEmpty() && !bandAt.isEmpty(), "the note and the sentence were not shown together");
    QVERIFY2(noteAt.bottom() < bandAt.top(), qPrintable(QStringLiteral("note %1..%2, sentence from %3")
                                                            .arg(noteAt.top()).arg(noteAt.bottom()).arg(bandAt.top())));
    QVERIFY(program.FMain.IVisual->rect().contains(noteAt));
}

void TestLessonLecture::titleNamesTheLesson()
{
    const QString title = QStringLiteral("Heaps, lecture 3");
    const TLessonScript script =
        Script({Plain(TKind::Title, title), Keys(TKind::Create, {3, 1, 2}), Plain(TKind::Pause), Key(TKind::Add, 5)});
    TProgram program;
    QVERIFY(ShowProgram(program));
    TPresentView *view = OpenView(program);
    QVERIFY(view);

    QString counter;
    QString windowTitle;
    const AtEveryWait waits(program, [&](int) {
        if (!program.LessonRunner->Paused())
            return;
        counter = view->Counter->text();
        windowTitle = program.FMain.windowTitle();
    });
    const Rescue rescue(program);
    QVERIFY(program.LessonRunner->Start(script, QStringLiteral("title.quorvel")));
    QTRY_VERIFY(!program.LessonRunner->Running());
    QVERIFY(!rescue.rescued);

    QCOMPARE(counter, QStringLiteral("Heaps, lecture 3 \u00b7 step 4 of 4"));
    QCOMPARE(windowTitle, QStringLiteral("Heaps, lecture 3 \u2014 Quorvel"));
    QCOMPARE(program.Lesson.Title(), title);
    QVERIFY(Transcript(program.Lesson).startsWith(title + QStringLiteral("\n\nCommand 1: ")));
    QCOMPARE(program.FMain.windowTitle(), windowTitle);
    // Another lesson, without a title line, is not named by this one.
    QVERIFY(program.LessonRunner->Start(Script({Key(TKind::Add, 6)}), QStringLiteral("untitled.quorvel")));
    QTRY_VERIFY(!program.LessonRunner->Running());
    QCOMPARE(program.FMain.windowTitle(), QStringLiteral("Quorvel"));
    // The handout's first line.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("poppler-utils (pdftotext) is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("lecture.pdf"));
    QCOMPARE(TLessonPdf::Save(program.Lesson, TLessonHeading{}, path), QString());
    QProcess reader;
    reader.start(pdftotext, {path, QStringLiteral("-")});
    QVERIFY(reader.waitForFinished(20000));
    QCOMPARE(QString::fromUtf8(reader.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0).trimmed(), title);
}

// speed, predict and diy set their controls for what follows, as the
// controls themselves do; Predict and Do it yourself exclude each other.
void TestLessonLecture::linesSetTheControls()
{
    TLessonCommand speed = Plain(TKind::Speed);
    speed.Tenths = 15;
    const TLessonScript script = Script({speed, Plain(TKind::Diy, QString(), true), Plain(TKind::Predict, QString(), true),
                                         Plain(TKind::Pause)});
    TProgram program;
    QVERIFY(ShowProgram(program));
    const int speedBefore = program.FMain.TBSpeed->value();
    QCOMPARE(speedBefore, 0);
    bool diyAtPause = true;
    const AtEveryWait waits(program, [&](int) { diyAtPause = program.Diy->Box()->isChecked(); });
    const Rescue rescue(program);
    QVERIFY(program.LessonRunner->Start(script, QStringLiteral("controls.quorvel")));
    QTRY_VERIFY(!program.LessonRunner->Running());
    QVERIFY(!rescue.rescued);
    QCOMPARE(program.FMain.TBSpeed->value(), 15);
    QVERIFY(program.Predict->Box()->isChecked());
    QVERIFY(!diyAtPause);
    QVERIFY(!program.Diy->Box()->isChecked());
}

void TestLessonLecture::decreaseAndDeleteNameTheirPlace_data()
{
    QTest::addColumn<TLessonScript>("script");
    // 8 three times: a tree of order 2 and one of order 0 after the adds.
    const TLessonCommand create = Keys(TKind::Create, {8, 3, 8, 1, 8});
    QTest::newRow("decrease the second 8") << Script({create, Key(TKind::Decrease, 8, 2, 0)});
    QTest::newRow("decrease the third 8") << Script({create, Key(TKind::Decrease, 8, 3, 2)});
    QTest::newRow("delete the second 8") << Script({create, Key(TKind::Delete, 8, 2)});
    QTest::newRow("delete the first 8, then the second")
        << Script({create, Key(TKind::Delete, 8), Key(TKind::Delete, 8, 2)});
    QTest::newRow("a place past the last is skipped") << Script({create, Key(TKind::Delete, 8, 4)});
}

void TestLessonLecture::decreaseAndDeleteNameTheirPlace()
{
    QFETCH(TLessonScript, script);
    TProgram program;
    QVERIFY(ShowProgram(program));
    const Rescue rescue(program);
    QVERIFY(program.LessonRunner->Start(script, QStringLiteral("places.quorvel")));
    QTRY_VERIFY(!program.LessonRunner->Running());
    QVERIFY(!rescue.rescued);
    QCOMPARE(HeapText(program.FMain), LastReplayed(script));
}

void TestLessonLecture::goToLineLandsOnTheReplayedHeap_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("fromAWait");
    QTest::newRow("line 1") << 1 << false;
    QTest::newRow("a middle line") << 4 << false;
    QTest::newRow("the line of a question") << 3 << false;
    QTest::newRow("the last line") << 7 << false;
    QTest::newRow("from a pause of the running lesson") << 4 << true;
}

void TestLessonLecture::goToLineLandsOnTheReplayedHeap()
{
    QFETCH(int, line);
    QFETCH(bool, fromAWait);
    const TLessonScript script = Script({
        Keys(TKind::Create, {5, 3, 8, 1}),
        Key(TKind::Add, 7),
        Ask(QStringLiteral("Skipped?"), {QStringLiteral("yes"), QStringLiteral("no")}, 0, QString()),
        Plain(TKind::Extract),
        Plain(TKind::Pause),
        Key(TKind::Add, 2),
        Key(TKind::Delete, 8),
    });
    TProgram program;
    QVERIFY(ShowProgram(program));
    TLessonRunner &runner = *program.LessonRunner;
    program.Lessons->AskLine = [line](const std::vector<std::int32_t> &) { return line; };
    int asked = 0;
    QObject::connect(program.Predict, &TPredict::Asked, program.Predict, [&] {
        ++asked;
        QTimer::singleShot(0, program.Predict, [&] { QTest::keyClick(&program.FMain, Qt::Key_PageDown); });
    });
    if (!fromAWait) {
        // The lesson ran once before, to its end.
        const AtEveryWait waits(program, {});
        QVERIFY(runner.Start(script, QStringLiteral("goto.quorvel")));
        QTRY_VERIFY(!runner.Running());
        asked = 0;
    }

    // Going to the first line holds before it, on the heap shown before.
    const QString before = HeapText(program.FMain);
    QString landedOn;
    QString counter;
    bool gone = false;
    QSignalSpy started(&runner, &TLessonRunner::Started);
    const AtEveryWait waits(program, [&](int) {
        if (!runner.Paused())
            return;
        if (fromAWait && started.count() == 1) {
            // Held at the file's pause: Go to line from here.
            program.Lessons->GoToLine->trigger();
            return;
        }
        if (gone)
            return;
        gone = true;
        landedOn = HeapText(program.FMain);
        counter = runner.Counter();
    });
    const Rescue rescue(program);
    if (fromAWait)
        QVERIFY(runner.Start(script, QStringLiteral("goto.quorvel")));
    else
        program.Lessons->GoToLine->trigger();
    QTRY_VERIFY(started.count() == (fromAWait ? 2 : 1) && !runner.Running());
    QVERIFY(!rescue.rescued);

    QVERIFY(gone);
    QCOMPARE(landedOn, line == 1 ? before : LastReplayed(Before(script, line)));
    // The command the lesson holds before is the first at or after the line.
    QCOMPARE(counter, QStringLiteral("goto.quorvel \u00b7 step %1 of 7").arg(line));
    // Nothing before the line was asked or held; the rest ran as always.
    // From the wait, the first run had asked its question already.
    QCOMPARE(asked, fromAWait || line <= 3 ? 1 : 0);
    QCOMPARE(HeapText(program.FMain), LastReplayed(script));
    QVERIFY(!program.FMain.CBManual->isChecked());
    QCOMPARE(program.FMain.TBSpeed->value(), 0);
}

// The lines run at once set the controls only once the line gone to is
// reached, and then as they would have been set one after the other.
void TestLessonLecture::goToLineSetsTheControlsAsTheLinesBefore()
{
    TLessonCommand speed = Plain(TKind::Speed);
    speed.Tenths = 15;
    const TLessonScript script = Script({speed, Plain(TKind::Manual, QString(), true),
                                         Plain(TKind::Diy, QString(), true), Plain(TKind::Predict, QString(), true),
                                         Keys(TKind::Create, {3, 1, 2}), Key(TKind::Add, 5)});
    TProgram program;
    QVERIFY(ShowProgram(program));
    TLessonRunner &runner = *program.LessonRunner;
    program.Lessons->AskLine = [](const std::vector<std::int32_t> &) { return 6; };
    // Opened and stopped before its first line ran, to be gone into.
    QVERIFY(runner.Start(script, QStringLiteral("controls.quorvel")));
    runner.Stop();
    QTRY_VERIFY(!runner.Running());
    QCOMPARE(program.FMain.TBSpeed->value(), 0);

    int speedHeld = -1;
    bool manualHeld = false;
    bool predictHeld = false;
    bool diyHeld = true;
    QString heldOn;
    const AtEveryWait waits(
        program,
        [&](int) {
            speedHeld = program.FMain.TBSpeed->value();
            manualHeld = program.FMain.CBManual->isChecked();
            predictHeld = program.Predict->Box()->isChecked();
            diyHeld = program.Diy->Box()->isChecked();
            heldOn = HeapText(program.FMain);
            runner.Stop();
        },
        false);
    const Rescue rescue(program);
    program.Lessons->GoToLine->trigger();
    QTRY_VERIFY(!runner.Running());
    QVERIFY(!rescue.rescued);
    QCOMPARE(heldOn, LastReplayed(Before(script, 6)));
    QCOMPARE(speedHeld, 15);
    QVERIFY(manualHeld);
    // Predict came last and unticked Do it yourself.
    QVERIFY(predictHeld);
    QVERIFY(!diyHeld);
}

void TestLessonLecture::restartRunsFromTheFirstLine()
{
    const TLessonScript script =
        Script({Keys(TKind::Create, {5, 3, 8, 1}), Plain(TKind::Pause), Key(TKind::Add, 7), Plain(TKind::Extract)});
    TProgram program;
    QVERIFY(ShowProgram(program));
    TLessonRunner &runner = *program.LessonRunner;
    // Restart while held at the pause the first time; let go the second.
    QSignalSpy started(&runner, &TLessonRunner::Started);
    QStringList heldOn;
    const AtEveryWait waits(
        program,
        [&](int) {
            if (!runner.Paused())
                return;
            heldOn << HeapText(program.FMain);
            if (started.count() == 1)
                program.Lessons->Restart->trigger();
            else
                QTest::keyClick(&program.FMain, Qt::Key_PageDown);
        },
        false);
    const Rescue rescue(program);
    QVERIFY(runner.Start(script, QStringLiteral("restart.quorvel")));
    QTRY_VERIFY(started.count() == 2 && !runner.Running());
    QVERIFY(!rescue.rescued);
    const QString created = LastReplayed(Before(script, 2));
    QCOMPARE(heldOn, QStringList({created, created}));
    QCOMPARE(HeapText(program.FMain), LastReplayed(script));
    // The second run began with its own create: three commands, then four.
    std::vector<TCommandKind> commands;
    std::int64_t last = 0;
    for (const TLessonStep &step : program.Lesson.Steps()) {
        if (step.CommandNumber != last)
            commands.push_back(step.Command);
        last = step.CommandNumber;
    }
    QCOMPARE(commands.size(), std::size_t(4));
    QCOMPARE(commands[1], commands[0]);
}

// At a step gate inside a command, Restart and Go to line change nothing,
// as every command is refused then.
void TestLessonLecture::restartRefusedWhileACommandRuns()
{
    const TLessonScript script = Script({Keys(TKind::Create, {5, 3, 8, 1}), Key(TKind::Add, 7)});
    TProgram program;
    QVERIFY(ShowProgram(program));
    program.FMain.CBManual->setChecked(true);
    TLessonRunner &runner = *program.LessonRunner;
    program.Lessons->AskLine = [](const std::vector<std::int32_t> &) { return 1; };
    QSignalSpy started(&runner, &TLessonRunner::Started);
    int refusedAt = 0;
    QObject::connect(program.FMain.Gate, &TStepGate::Entered, &program.FMain, [&] {
        QTimer::singleShot(0, &program.FMain, [&] {
            if (program.FMain.CommandRunning() && refusedAt == 0) {
                refusedAt = int(program.Lesson.Steps().size());
                QVERIFY(!runner.CanRestart());
                program.Lessons->Restart->trigger();
                program.Lessons->GoToLine->trigger();
            }
            if (program.FMain.Gate->AwaitingStep)
                program.FMain.BName->click();
        });
    });
    const Rescue rescue(program);
    QVERIFY(runner.Start(script, QStringLiteral("refused.quorvel")));
    QTRY_VERIFY(!runner.Running());
    QVERIFY(!rescue.rescued);
    QVERIFY(refusedAt > 0);
    QCOMPARE(started.count(), 1);
    QCOMPARE(HeapText(program.FMain), LastReplayed(script));
}

void TestLessonLecture::lineDialogJudgesTheLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("message");
    const QString range = QStringLiteral("Type a line from 3 to 12.");
    QTest::newRow("a command's line") << "7" << true << "The lesson holds before line 7.";
    QTest::newRow("the first line") << " 3 " << true << "The lesson holds before line 3.";
    QTest::newRow("the last line") << "12" << true << "The lesson holds before line 12.";
    QTest::newRow("a blank or comment line") << "8" << true
                                             << "Line 8 holds no command: the lesson holds before line 12.";
    QTest::newRow("nothing typed") << "" << false << range;
    QTest::newRow("before the first command") << "2" << false << "That is no line of the lesson. " + range;
    QTest::newRow("past the last command") << "13" << false << "That is no line of the lesson. " + range;
    QTest::newRow("no number") << "seven" << false << "That is no line of the lesson. " + range;
}

void TestLessonLecture::lineDialogJudgesTheLine()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, message);
    const std::vector<std::int32_t> lines{3, 5, 7, 12};
    const TEntryVerdict verdict = TLineDialog::Check(text, lines);
    QCOMPARE(verdict.Valid, valid);
    QCOMPARE(verdict.Message, message);
    TLineDialog dialog(nullptr, lines);
    dialog.SetText(text);
    QCOMPARE(dialog.OkButton()->isEnabled(), valid);
    if (valid)
        QCOMPARE(dialog.Line(), text.trimmed().toInt());
}

QTEST_MAIN(TestLessonLecture)
#include "TestLessonLecture.moc"
