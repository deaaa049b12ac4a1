// Predict mode on Decrease key and Delete node: once the key is set below
// its tree's root, "How many swaps will it take?" with the numbers 0 to 5
// below the picture, answered by a click, a digit key or Tab and Enter; the
// verdict in front of the key's sentence, in the step's remark, in the
// score and at the end of the closing sentence; no question for a root; and
// the same steps and pauses as without the mode.

#include "MainWindowFixture.h"
#include "ProgramFixture.h"
#include "RiseFixture.h"
#include "TFMain.h"
#include "TLesson.h"
#include "TNarrationLine.h"
#include "TPredict.h"
#include "TPredictMarks.h"
#include "TProgram.h"
#include "TQuestion.h"
#include "TStatusLabel.h"
#include "TStepGate.h"

#include <QApplication>
#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <optional>
#include <variant>

using namespace ProgramFixture;

namespace {

// What the user saw when a question was asked.
struct TAsked {
    TQuestionKind Kind = TQuestionKind::Parent;
    QString Prompt;
    QStringList Labels;
    std::size_t Right = 0;
    bool MarksShown = false;
    bool MarksFocused = false;
    // The right number's box is drawn on screen and not into the picture.
    bool OnScreenOnly = false;
};

// Answers every question from inside its wait, a moment after it is asked:
// the swaps question with `pick` the way `how` names ("click", "key" or
// "tab"), any other question rightly by its digit key. A question left
// waiting for long is ended by unticking the box, so that a fault fails
// the test instead of hanging it.
class TQuiz {
public:
    TQuiz(TProgram &program, int pick, QString how)
        : program_(program)
        , pick_(pick)
        , how_(std::move(how))
    {
        QObject::connect(program.Predict, &TPredict::Asked, program.Predict, [this] { Record(); });
        QObject::connect(program.Predict, &TPredict::Answered, program.Predict,
                         [this](bool right) { Verdicts.append(right); });
        // After the program's own subscribers, and after the answer of a
        // question asked at the step: what the line says once it is shown.
        program.FMain.Reports.StepShown.Subscribe(
            [this](TCommandKind, const TStepEvent &) { SaidAtSteps.append(program_.Narration->Sentence()); });
        rescue_.setSingleShot(true);
        rescue_.setInterval(10000);
        QObject::connect(&rescue_, &QTimer::timeout, program.Predict, [this] {
            Rescued = true;
            program_.Predict->Box()->setChecked(false);
        });
    }

    QList<TAsked> Asked;
    QList<bool> Verdicts;
    QStringList SaidAtSteps;
    bool Rescued = false;

private:
    void Record()
    {
        const TQuestion &question = *program_.Predict->Question();
        TPredictMarks &marks = *program_.Predict->Marks();
        TAsked seen;
        seen.Kind = question.Kind();
        seen.Prompt = program_.Narration->Sentence();
        for (std::size_t i = 0; i < marks.Places().size(); ++i)
            seen.Labels << marks.Label(i);
        seen.Right = question.RightChoice();
        seen.MarksShown = marks.isVisible();
        seen.MarksFocused = marks.hasFocus();
        if (seen.Right < marks.Places().size()) {
            // The upper border of the right number's box.
            const QRect box = marks.Places()[seen.Right];
            const QPoint border(box.x() + box.width() / 2, box.y() + 1);
            const QImage screen = program_.FMain.IVisual->grab().toImage();
            seen.OnScreenOnly = screen.pixel(border) == TPredictMarks::RingColour
                                && MainWindowFixture::AreaPixel(program_.FMain, border.x(), border.y())
                                       == MainWindowFixture::White;
        }
        Asked.append(seen);
        rescue_.start();
        QTimer::singleShot(0, program_.Predict, [this] { Answer(); });
    }

    void Answer()
    {
        const TQuestion *question = program_.Predict->Question();
        if (!question)
            return;
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : &program_.FMain;
        if (question->Kind() != TQuestionKind::Swaps) {
            const std::size_t right = question->RightChoice();
            QTest::keyClick(focus, Qt::Key(Qt::Key_0 + (question->AboutRoots() ? int(right) + 1 : int(right))));
            return;
        }
        TPredictMarks *marks = program_.Predict->Marks();
        if (how_ == u"click") {
            QTest::mouseClick(marks, Qt::LeftButton, {}, marks->Places()[std::size_t(pick_)].center());
        } else if (how_ == u"key") {
            QTest::keyClick(focus, Qt::Key(Qt::Key_0 + pick_));
        } else {
            for (int i = 0; i <= pick_; ++i)
                QTest::keyClick(marks, Qt::Key_Tab);
            QTest::keyClick(marks, Qt::Key_Return);
        }
    }

    TProgram &program_;
    int pick_;
    QString how_;
    QTimer rescue_;
};

// The steps of the newest command, oldest first.
std::vector<const TLessonStep *> NewestCommand(const TLesson &lesson)
{
    std::vector<const TLessonStep *> steps;
    const std::int64_t command = lesson.Steps().back().CommandNumber;
    for (const TLessonStep &step : lesson.Steps()) {
        if (step.CommandNumber == command)
            steps.push_back(&step);
    }
    return steps;
}

// The sentences of the command's steps and its pauses with the mode off.
struct TOwnRun {
    QStringList Narrations;
    int Pauses = 0;
};

TOwnRun OwnRun(int key, std::optional<int> newKey)
{
    TProgram program;
    if (!ShowProgram(program))
        return {};
    RiseFixture::ShowHeap(program, RiseFixture::Example());
    QSignalSpy gates(program.FMain.Gate, &TStepGate::Entered);
    if (!RiseFixture::Run(program, key, newKey))
        return {};
    TOwnRun run;
    for (const TLessonStep *step : NewestCommand(program.Lesson))
        run.Narrations << step->Narration;
    run.Pauses = int(gates.size());
    return run;
}

} // namespace

class TestPredictSwaps : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void swapsQuestion_data();
    void swapsQuestion();
    void noQuestionForARoot_data();
    void noQuestionForARoot();
};

void TestPredictSwaps::initTestCase()
{
    qApp->setQuitOnLastWindowClosed(false);
}

void TestPredictSwaps::swapsQuestion_data()
{
    QTest::addColumn<int>("key");
    // -1 for Delete node.
    QTest::addColumn<int>("newKey");
    QTest::addColumn<int>("pick");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("verdict");
    // Every question of the command; a delete's extraction asks which root
    // goes and the parent of each of its links, all answered rightly.
    QTest::addColumn<int>("questions");

    QTest::newRow("53 to 5 stops under 3, right by a digit key")
        << 53 << 5 << 1 << "key" << 1
        << "Right: 1 swap, as 5 is smaller than 40, then its parent 3 is smaller, so it stays." << 1;
    QTest::newRow("53 to 1 reaches the root, wrong by a click")
        << 53 << 1 << 0 << "click" << 2
        << "Wrong: it takes 2 swaps, as 1 is smaller than 40 and 3, so it reaches the root." << 1;
    QTest::newRow("53 to 45 stays, right by Tab and Enter")
        << 53 << 45 << 0 << "tab" << 0 << "Right: no swap, as its parent 40 is smaller, so it stays." << 1;
    QTest::newRow("53 to 40, equal to its parent, wrong by a digit key")
        << 53 << 40 << 1 << "key" << 0 << "Wrong: it takes no swap, as its parent 40 is not larger, so it stays." << 1;
    QTest::newRow("60 to 2 passes 15, 8 and 3, the largest number by a click")
        << 60 << 2 << 5 << "click" << 3
        << "Wrong: it takes 3 swaps, as 2 is smaller than 15, 8 and 3, so it reaches the root." << 1;
    QTest::newRow("delete 15, right by Tab and Enter")
        << 15 << -1 << 2 << "tab" << 2 << "Right: 2 swaps, as −∞ is smaller than 8 and 3, so it reaches the root." << 5;
}

// The question comes once the key is shown set, on its own: the line asks
// it instead of saying the key's sentence, which follows the verdict once
// it is answered. The command then makes exactly the steps and pauses it
// makes with the mode off, and its closing sentence ends with the verdict
// on its last question.
void TestPredictSwaps::swapsQuestion()
{
    QFETCH(int, key);
    QFETCH(int, newKey);
    QFETCH(int, pick);
    QFETCH(QString, how);
    QFETCH(int, right);
    QFETCH(QString, verdict);
    QFETCH(int, questions);

    const std::optional<int> to = newKey < 0 ? std::nullopt : std::optional<int>(newKey);
    const TOwnRun own = OwnRun(key, to);
    QVERIFY(!own.Narrations.isEmpty());

    TProgram program;
    QVERIFY(ShowProgram(program));
    RiseFixture::ShowHeap(program, RiseFixture::Example());
    program.Predict->Box()->setChecked(true);
    QSignalSpy gates(program.FMain.Gate, &TStepGate::Entered);
    TQuiz quiz(program, pick, how);
    QVERIFY(RiseFixture::Run(program, key, to));

    QVERIFY(!quiz.Rescued);
    QCOMPARE(quiz.Asked.size(), questions);
    const TAsked &asked = quiz.Asked.front();
    QCOMPARE(asked.Kind, TQuestionKind::Swaps);
    QCOMPARE(asked.Prompt, QStringLiteral("How many swaps will it take? Press a digit from 0 to 5, or click a number "
                                          "below the picture."));
    QCOMPARE(asked.Labels, (QStringList{"0", "1", "2", "3", "4", "5"}));
    QCOMPARE(asked.Right, std::size_t(right));
    QVERIFY(asked.MarksShown);
    QVERIFY(asked.MarksFocused);
    QVERIFY(asked.OnScreenOnly);
    QCOMPARE(quiz.Verdicts.front(), pick == right);

    const std::vector<const TLessonStep *> steps = NewestCommand(program.Lesson);
    QVERIFY(std::holds_alternative<TKeySetEvent>(steps.front()->Event));
    const int rightCount = (pick == right ? 1 : 0) + questions - 1;
    QCOMPARE(steps.front()->Remark, verdict + QStringLiteral(" Score: %1 of 1 right.").arg(pick == right ? 1 : 0));
    QCOMPARE(quiz.SaidAtSteps.front(), verdict + QLatin1Char(' ') + steps.front()->Narration);
    QCOMPARE(program.Predict->Score().Text(), QStringLiteral("%1 of %2 right").arg(rightCount).arg(questions));
    QVERIFY(program.Status->text().contains(program.Predict->Score().Text()));

    QCOMPARE(int(gates.size()), own.Pauses);
    QCOMPARE(qsizetype(steps.size()), own.Narrations.size());
    for (std::size_t i = 0; i + 1 < steps.size(); ++i)
        QCOMPARE(steps[i]->Narration, own.Narrations[qsizetype(i)]);
    // The closing sentence keeps the verdict on the command's last question.
    const QString closing = steps.back()->Narration;
    QVERIFY2(closing.startsWith(own.Narrations.back() + QLatin1Char(' ')), qPrintable(closing));
    if (to)
        QCOMPARE(closing, own.Narrations.back() + QLatin1Char(' ') + verdict);
    QCOMPARE(program.Narration->Sentence(), closing);
    QVERIFY(!program.Predict->Marks()->isVisible());
}

void TestPredictSwaps::noQuestionForARoot_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("newKey");

    QTest::newRow("the root 3 decreased to 0") << 3 << 0;
    QTest::newRow("the root 9 of order 0 deleted") << 9 << -1;
}

// A root's key has no parent to pass: no swaps question is asked, and the
// key's own sentence is said as with the mode off. A delete is still asked
// which root goes.
void TestPredictSwaps::noQuestionForARoot()
{
    QFETCH(int, key);
    QFETCH(int, newKey);

    const std::optional<int> to = newKey < 0 ? std::nullopt : std::optional<int>(newKey);
    const TOwnRun own = OwnRun(key, to);
    QVERIFY(!own.Narrations.isEmpty());
    TProgram program;
    QVERIFY(ShowProgram(program));
    RiseFixture::ShowHeap(program, RiseFixture::Example());
    program.Predict->Box()->setChecked(true);
    TQuiz quiz(program, 0, QStringLiteral("key"));
    QVERIFY(RiseFixture::Run(program, key, to));

    QVERIFY(!quiz.Rescued);
    QCOMPARE(quiz.Asked.size(), to ? 0 : 1);
    for (const TAsked &asked : quiz.Asked)
        QCOMPARE(asked.Kind, TQuestionKind::Removed);
    QCOMPARE(quiz.SaidAtSteps.front(), own.Narrations.front());
    QCOMPARE(NewestCommand(program.Lesson).front()->Remark, QString());
}

QTEST_MAIN(TestPredictSwaps)
#include "TestPredictSwaps.moc"
