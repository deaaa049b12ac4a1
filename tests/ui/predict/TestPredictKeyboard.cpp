// Predict from the keyboard and a screen reader's side: after every answer
// the focus is on a live object (never a candidate that is gone), back on
// the control that had it or on the heap picture, or on the next
// question's marks; every verdict and every question is spoken once
// through the narration line; PageDown at a question shows its answer, counted as
// shown and not as answered.

#include "AccessibleFocus.h"
#include "../diy/DiyDriver.h"
#include "THistoryView.h"
#include "TAnnouncer.h"
#include "TNarrationLine.h"
#include "TPredict.h"
#include "TPredictMarks.h"
#include "TPresent.h"
#include "TPresentView.h"
#include "TQuestion.h"
#include "TScore.h"
#include "TStatusLabel.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace DiyDriver;

namespace {

// What was true of the focus once a question's wait was over.
struct FocusSeen {
    QString widget;
    bool alive = false;
};

// Answers every question of a command from inside its wait by the way
// named, and records the focus after each wait and every message spoken.
class Answerer {
public:
    Answerer(TProgram &program, QString how)
        : program_(program)
        , how_(std::move(how))
    {
        QObject::connect(program.Predict, &TPredict::Asked, program.Predict, [this] { Asked(); });
        QObject::connect(program.Predict, &TPredict::Ended, program.Predict, [this] { Ended(); });
        // What a screen reader is given to speak of the line's sentences.
        program.Announcer->Announced.Subscribe([this](const QString &message) { spoken.append(message); });
    }

    QStringList prompts;
    QStringList verdicts;
    QList<FocusSeen> focus;
    QStringList spoken;
    // Where the page key is typed; the window's key target when null.
    QWidget *keyTarget = nullptr;

private:
    void Asked()
    {
        const TQuestion &question = *program_.Predict->Question();
        prompts.append(question.Prompt());
        verdicts.append(how_ == u"PageDown" ? question.Shown() : question.Judge(question.RightChoice()).Text);
        QTimer::singleShot(0, program_.Predict, [this] { Answer(); });
    }

    void Answer()
    {
        const TQuestion *question = program_.Predict->Question();
        if (!question)
            return;
        TPredictMarks *marks = program_.Predict->Marks();
        const std::size_t right = question->RightChoice();
        if (how_ == u"PageDown") {
            QTest::keyClick(keyTarget ? keyTarget : KeyTarget(program_), Qt::Key_PageDown);
        } else if (how_ == u"digit") {
            const int digit = question->AboutRoots() ? int(right) + 1 : question->Choices()[right];
            QTest::keyClick(KeyTarget(program_), Qt::Key(Qt::Key_0 + digit));
        } else if (how_ == u"Tab and Enter") {
            for (int guard = 0; marks->Focused() != int(right) && guard < 12; ++guard)
                QTest::keyClick(marks, Qt::Key_Tab);
            QTest::keyClick(marks, Qt::Key_Return);
        } else {
            const QRect place = marks->HitArea(right);
            QTest::mouseClick(marks, Qt::LeftButton, {}, place.center());
        }
    }

    void Ended()
    {
        FocusSeen seen;
        QWidget *widget = QApplication::focusWidget();
        seen.widget = widget ? widget->objectName() : QString();
        QAccessibleInterface *object = FocusedObject(&program_.FMain);
        seen.alive = widget && widget->isVisible() && object && object->isValid()
                     && !object->state().invisible;
        focus.append(seen);
    }

    TProgram &program_;
    QString how_;
};

} // namespace

class TestPredictKeyboard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void answersLeaveTheFocusAlive_data();
    void answersLeaveTheFocusAlive();
    void verdictsAndQuestionsAreSpokenOnce_data();
    void verdictsAndQuestionsAreSpokenOnce();
    void pageDownShowsTheAnswer_data();
    void pageDownShowsTheAnswer();
};

void TestPredictKeyboard::initTestCase()
{
    qApp->setQuitOnLastWindowClosed(false);
}

void TestPredictKeyboard::answersLeaveTheFocusAlive_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    for (const char *how : {"click", "digit", "Tab and Enter", "PageDown"}) {
        QTest::addRow("%s, Manual focused before", how) << how << "CBManual" << "CBManual";
        QTest::addRow("%s, no control focused before", how) << how << "" << "IVisual";
    }
}

void TestPredictKeyboard::answersLeaveTheFocusAlive()
{
    QFETCH(QString, how);
    QFETCH(QString, before);
    QFETCH(QString, after);

    TProgram program;
    QVERIFY(Prepare(program, QStringLiteral("union")));
    TFMain &window = program.FMain;
    program.Predict->Box()->setChecked(true);
    Answerer answerer(program, how);
    if (before.isEmpty())
        window.setFocus(Qt::OtherFocusReason);
    else
        window.findChild<QWidget *>(before)->setFocus(Qt::OtherFocusReason);

    RunCommand(program, QStringLiteral("union"));

    // The links question and the three links of the worked union.
    QCOMPARE(answerer.focus.size(), 4);
    for (const FocusSeen &seen : answerer.focus) {
        QVERIFY(seen.alive);
        QCOMPARE(seen.widget, after);
    }
}

void TestPredictKeyboard::verdictsAndQuestionsAreSpokenOnce_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("answered by digits") << "digit";
    QTest::newRow("answered by Tab and Enter") << "Tab and Enter";
    QTest::newRow("shown by PageDown") << "PageDown";
}

void TestPredictKeyboard::verdictsAndQuestionsAreSpokenOnce()
{
    QFETCH(QString, how);

    for (const char *setup : {"union", "extraction"}) {
        TProgram program;
        QVERIFY(Prepare(program, QString::fromLatin1(setup)));
        program.Predict->Box()->setChecked(true);
        Answerer answerer(program, how);

        RunCommand(program, QString::fromLatin1(setup));
        program.Announcer->Flush();

        QVERIFY(!answerer.prompts.isEmpty());
        const auto spokenWith = [&answerer](const QString &words) {
            return std::count_if(answerer.spoken.begin(), answerer.spoken.end(),
                                 [&words](const QString &message) { return message.contains(words); });
        };
        // The question itself is read with the marks, which are named by it
        // and take the focus as it is asked; the announcement that moment
        // says the rest of the prompt, once.
        for (const QString &prompt : answerer.prompts) {
            const QString rest = prompt.mid(prompt.indexOf(QLatin1Char('?')) + 1).trimmed();
            QVERIFY2(!rest.isEmpty() && spokenWith(rest) == 1, qPrintable(prompt));
        }
        for (const QString &verdict : answerer.verdicts) {
            // The closing sentence ("Done: ...") carries the last verdict
            // again by design, for a line read without pauses.
            const auto saying = [&verdict](const QString &message) {
                return message.contains(verdict) && !message.startsWith(QStringLiteral("Done: "));
            };
            QVERIFY2(std::count_if(answerer.spoken.begin(), answerer.spoken.end(), saying) == 1, qPrintable(verdict));
        }
    }
}

void TestPredictKeyboard::pageDownShowsTheAnswer_data()
{
    QTest::addColumn<bool>("presenting");
    QTest::newRow("in the main window") << false;
    // A presenter's remote sends its page keys to the view.
    QTest::newRow("in the presentation view") << true;
}

void TestPredictKeyboard::pageDownShowsTheAnswer()
{
    QFETCH(bool, presenting);

    TProgram program;
    QVERIFY(Prepare(program, QStringLiteral("union")));
    program.Predict->Box()->setChecked(true);
    Answerer answerer(program, QStringLiteral("PageDown"));
    if (presenting) {
        program.Present->Open();
        QVERIFY(QTest::qWaitForWindowActive(program.Present->View()));
        answerer.keyTarget = program.Present->View();
    }
    const int stepsBefore = int(program.Lesson.Steps().size());

    RunCommand(program, QStringLiteral("union"));

    // Every question was shown, none answered, and the command ran on.
    const TScore &score = program.Predict->Score();
    QCOMPARE(score.Asked(), 0);
    QCOMPARE(score.Right(), 0);
    QCOMPARE(score.Shown(), 4);
    QVERIFY(program.Status->text().endsWith(QStringLiteral("Predict 0 of 0 right, 4 shown")));
    QVERIFY(!program.FMain.CommandRunning());
    QCOMPARE(answerer.verdicts.first(), QStringLiteral("Shown: it makes 3 links, as 11 + 101 in binary has 3 carries, "
                                                       "and every carry is one link."));
    // The history did not move: PageDown at a question is the answer's key.
    QVERIFY(!program.History->LookingBack());
    QVERIFY(int(program.Lesson.Steps().size()) > stepsBefore);
    for (const QString &verdict : answerer.verdicts)
        QVERIFY2(verdict.startsWith(QStringLiteral("Shown: ")), qPrintable(verdict));
}

QTEST_MAIN(TestPredictKeyboard)
#include "TestPredictKeyboard.moc"
