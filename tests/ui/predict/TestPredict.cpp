// Predict mode in the whole program: the questions of the worked union and
// the worked extraction with their candidates where the picture shows them,
// the verdicts for right and wrong answers given by click, digit key or Tab
// and Enter, the score in the bottom strip and in the lesson, equal keys
// judged by the later-tree rule, the links question against the links
// really made, a click off the candidates, the box changed during an
// animation, About and the history during a question, and, with the box
// unticked, exactly today's pauses and narration; the box in the Tab order
// after Manual, the candidates as named buttons a screen reader can list and
// press, the links question said without the merge sentence before it, and
// the last verdict kept in the closing sentence.

#include "AboutU.h"
#include "TBinaryStrip.h"
#include "MainWindowFixture.h"
#include "ProgramFixture.h"
#include "TFMain.h"
#include "THistoryView.h"
#include "TImage.h"
#include "TLesson.h"
#include "TNarrationLine.h"
#include "TPredict.h"
#include "TPredictMarks.h"
#include "TProgram.h"
#include "TQuestion.h"
#include "TStatusLabel.h"
#include "TStepGate.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <bit>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

using namespace MainWindowFixture;
using namespace ProgramFixture;

namespace {

// Keys of the worked union: a heap of 3 (42, and 17 over 58), then a heap
// of 5 (8, and 12 over 20 linked with 30 over 40); the zeros are the tree
// records that the links of GrowRandom replace.
const QList<int> WorkedUnionKeys{42, 0, 17, 58, 8, 0, 0, 0, 12, 20, 30, 40};
// Keys of the worked extraction: 30, 25 over 50, and 9 over 41 linked with
// 15 over 77.
const QList<int> WorkedExtractionKeys{30, 0, 25, 50, 0, 0, 0, 9, 41, 15, 77};

// What the user saw when a question was asked.
struct AskedQuestion {
    // Starting value only; Record() overwrites it with the question's real kind before the entry
    // is stored.
    TQuestionKind kind = TQuestionKind::Parent;
    // The sentence in the narration line at that moment, which may go on after the question
    // itself, so the tests compare its start.
    QString prompt;
    // The accessible name of the narration line, kept apart from the prompt so that a test can
    // demand that the two agree.
    QString announced;
    // One rectangle for each candidate, in the marks' own coordinates and in the order of the
    // candidate indices.
    std::vector<QRect> places;
    // The values on offer. A pick or `right` is an index into the candidates, not a value; the two
    // coincide for the links question, whose choices begin at 0.
    std::vector<std::int32_t> choices;
    std::size_t right = 0;
    bool marksShown = false;
    // Digit and Tab keys reach the marks without a click only when this holds.
    bool marksFocused = false;
    // The binary view, which counts the carries, is on screen.
    bool binaryShown = false;
    // Every ring stands on a root circle of the picture shown.
    bool onRoots = true;
    // Each mark is on screen and nowhere in the drawing area's picture.
    bool onScreenOnly = true;
};

// Keeps the order of the places, so a comparison also checks that the candidates run from left to
// right.
QList<int> Xs(const std::vector<QRect> &places)
{
    QList<int> xs;
    for (const QRect &place : places)
        xs.append(place.x());
    return xs;
}

// A point of the mark's colour: the top of a ring, the upper border of a box.
QPoint MarkPoint(const QRect &place, bool ring)
{
    // A place is 30 pixels wide and high, so its centre is 15 in and 15 down, and a ring's top
    // lies 18 above that centre, 3 pixels outside the place. For the root at (15, 15) that is the
    // pixel (30, 12). A number box is probed just inside its upper edge instead.
    return ring ? QPoint(place.x() + 15, place.y() + 15 - 18) : QPoint(place.x() + 13, place.y() + 1);
}

// Watches every question of a program: records what it showed and answers
// it from inside its wait, as a user acting a moment later would. A
// question left waiting for long is ended by unticking the box, so that a
// fault fails the test instead of hanging it.
class Quiz {
public:
    using Answer = std::function<void(int index, const TQuestion &question)>;

    // Construct the quiz after the program is shown and the first heap is made, and before the
    // command is clicked: it sees only what happens from here on, so index 0 of its lists belongs
    // to the command under test.
    Quiz(TProgram &program, Answer answer)
        : program_(program)
        , answer_(std::move(answer))
    {
        // Both ends live in one thread, so Record() runs inside the signal, while the question
        // exists and before any answer can have ended it.
        QObject::connect(program.Predict, &TPredict::Asked, program.Predict, [this] { Record(); });
        // A question ended by unticking the box adds no verdict, so this list can be shorter than
        // `asked`.
        QObject::connect(program.Predict, &TPredict::Answered, program.Predict,
                         [this](bool right) { verdicts.append(right); });
        // After the program's own subscribers: what the narration line says
        // once each step is shown.
        program.FMain.Reports.StepShown.Subscribe(
            [this](TCommandKind, const TStepEvent &) { saidAtSteps.append(program_.Narration->Sentence()); });
        // One shot for each start, and Record() starts it anew at each question, so the ten
        // seconds bound a single question and not the whole command.
        rescue_.setSingleShot(true);
        rescue_.setInterval(10000);
        QObject::connect(&rescue_, &QTimer::timeout, program.Predict, [this] {
            // The timer also runs out after the last question was answered in time; then nothing
            // is waiting and the box must stay as the test left it.
            if (program_.Predict->Question()) {
                rescued = true;
                program_.Predict->Box()->setChecked(false);
            }
        });
    }

    // In the order of asking; the position here is the index handed to the answer function.
    QList<AskedQuestion> asked;
    QList<bool> verdicts;
    // One entry for each step shown since construction, so entry i belongs to step i of the
    // command when the test runs just one.
    QStringList saidAtSteps;
    // Set when the timeout had to end a question. Tests check it first, because the other results
    // mean little after that.
    bool rescued = false;

private:
    // Takes the whole snapshot before the answer is queued, since answering ends the question and
    // changes the marks and the narration.
    void Record()
    {
        const TQuestion &question = *program_.Predict->Question();
        TPredictMarks &marks = *program_.Predict->Marks();
        AskedQuestion seen;
        seen.kind = question.Kind();
        seen.prompt = program_.Narration->Sentence();
        // Asks the accessibility interface rather than the widget, so this is what assistive
        // software would be told.
        seen.announced = QAccessible::queryAccessibleInterface(program_.Narration)->text(QAccessible::Name);
        seen.places = marks.Places();
        seen.choices = question.Choices();
        seen.right = question.RightChoice();
        seen.marksShown = marks.isVisible();
        seen.marksFocused = marks.hasFocus();
        seen.binaryShown = program_.Binary->isVisible();
        // grab() renders the widget together with its child widgets, so marks laid over the
        // picture show up here, while AreaPixel() reads the drawing area's own picture. Comparing
        // the two tells an overlay from something drawn into the picture.
        const QImage screen = program_.FMain.IVisual->grab().toImage();
        for (const QRect &place : seen.places) {
            // The probe is 8 pixels above the circle's centre, well inside it: (30, 22) for a
            // place at (15, 15). Number boxes do not lie on roots, so the links question skips
            // this check and keeps onRoots true.
            if (question.AboutRoots() && AreaPixel(program_.FMain, place.x() + 15, place.y() + 7) != Silver)
                seen.onRoots = false;
            const QPoint mark = MarkPoint(place, question.AboutRoots());
            // Both halves are needed: the mark's colour on screen proves that it is visible, and
            // white at the same point of the picture proves that it was not painted there.
            if (screen.pixel(mark) != TPredictMarks::RingColour || AreaPixel(program_.FMain, mark.x(), mark.y()) != White)
                seen.onScreenOnly = false;
        }
        // Read before the append, so that it equals the position the new entry gets.
        const int index = int(asked.size());
        asked.append(seen);
        // Restarting an active timer begins its interval again, which gives this question its full
        // time.
        rescue_.start();
        // A zero timer fires only when an event loop runs again, which here is the one inside the
        // question's wait. Answering directly from the signal would act before that wait has
        // begun. The question is fetched again when the timer fires, as it may have ended
        // meanwhile.
        QTimer::singleShot(0, program_.Predict, [this, index] {
            if (const TQuestion *waiting = program_.Predict->Question())
                answer_(index, *waiting);
        });
    }

    TProgram &program_;
    Answer answer_;
    QTimer rescue_;
};

// The widget a key typed now goes to.
QWidget *KeyTarget(TProgram &program)
{
    // No widget has the focus when the window is inactive or nothing was focused; the key then
    // goes to the main window.
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus : &program.FMain;
}

// The digit key that picks candidate `index`: roots count from 1, numbers are themselves.
Qt::Key DigitFor(const TQuestion &question, std::size_t index)
{
    // The root at index 2 gives the key 3, and the number 3 gives the key 3 as well. The digit
    // keys follow one another from Key_0, so the sum is a digit key only for results from 0 to 9.
    return Qt::Key(Qt::Key_0 + (question.AboutRoots() ? int(index) + 1 : question.Choices()[index]));
}

// Needs a waiting question and an index below the number of its candidates, since the place is
// looked up without a check.
void ClickCandidate(TProgram &program, std::size_t index)
{
    // The places are in the marks' coordinates, so the click goes to the marks with no mapping. A
    // copy is taken, as the click may end the question and with it the list of places.
    const QRect place = program.Predict->Marks()->Places()[index];
    QTest::mouseClick(program.Predict->Marks(), Qt::LeftButton, {}, place.center());
}

// Picks candidate `index` the way `how` names: "click", "key" or "tab".
void Pick(TProgram &program, const TQuestion &question, std::size_t index, const QString &how)
{
    // Each branch reads what it needs from the question before its last event is sent; that event
    // may answer the question, so do not use `question` after it.
    if (how == u"click") {
        ClickCandidate(program, index);
    } else if (how == u"key") {
        QTest::keyClick(KeyTarget(program), DigitFor(question, index));
    } else {
        // With no candidate focused yet, the first Tab goes to index 0, so reaching index 2 takes
        // three Tabs. A test that has already sent a Tab cannot use this way.
        for (std::size_t i = 0; i <= index; ++i)
            QTest::keyClick(program.Predict->Marks(), Qt::Key_Tab);
        QTest::keyClick(program.Predict->Marks(), Qt::Key_Return);
    }
}

// The program shown, without pauses, with the first heap of the worked
// union (3 elements, then a union with 5) or the heap of the worked
// extraction (7 elements) on display; the keys must be injected first.
bool ShowWorkedUnion(TProgram &program)
{
    // The caller wraps this function in QVERIFY, so a window that does not show ends the test
    // there and not with a row of odd failures later.
    if (!ShowProgram(program))
        return false;
    // Uses up the first four injected keys: one for the tree of order 0, three for that of order
    // 1. The union's heap of 5 takes the other eight, one for order 0 and seven for order 2.
    CreateHeap(program.FMain, 3);
    program.FMain.ENodeN2->setText(QStringLiteral("5"));
    return true;
}

bool ShowWorkedExtraction(TProgram &program)
{
    if (!ShowProgram(program))
        return false;
    // 7 is 111 in binary, so the trees have the orders 0, 1 and 2 and take 1 + 3 + 7 = 11 keys,
    // the whole list.
    CreateHeap(program.FMain, 7);
    return true;
}

// The steps of the newest command, oldest first.
std::vector<const TLessonStep *> NewestCommand(const TLesson &lesson)
{
    // The pointers lead into the lesson's own steps, so take them after the command is over and
    // drop them before another command runs.
    std::vector<const TLessonStep *> steps;
    // The last step names the command wanted. At least one step must exist, as back() has no
    // meaning on an empty list.
    const std::int64_t command = lesson.Steps().back().CommandNumber;
    for (const TLessonStep &step : lesson.Steps()) {
        if (step.CommandNumber == command)
            steps.push_back(&step);
    }
    return steps;
}

QString ScoreRemark(const QString &verdict, int right, int asked)
{
    // The counts include the verdict they follow: a second answer, also right, gives "Right: 8 is
    // smaller than 42. Score: 2 of 2 right."
    return verdict + QStringLiteral(" Score: %1 of %2 right.").arg(right).arg(asked);
}

// Calls a function whenever the watched object is sent an event of one type.
class EventRecorder : public QObject {
public:
    EventRecorder(QEvent::Type type, std::function<void()> seen)
        : type_(type)
        , seen_(std::move(seen))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A filter runs before the watched object handles the event, so the callback sees the
        // state in which the event was sent.
        if (event->type() == type_)
            seen_();
        // The base class returns false, which lets the event go on to the object: recording must
        // not change how it behaves.
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type type_;
    std::function<void()> seen_;
};

} // namespace

// Qt Test runs each private slot as a test, once for every row of the slot named alike with _data.
// Each test builds its own program, so the score, the lesson and the box start afresh in every
// row.
class TestPredict : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void workedUnion_data();
    void workedUnion();
    void workedExtraction_data();
    void workedExtraction();
    void equalKeysLaterTreeWins_data();
    void equalKeysLaterTreeWins();
    void linksQuestionCountsTheLinksMade_data();
    void linksQuestionCountsTheLinksMade();
    void clickOffTheCandidatesAsksAgain();
    void tabWalksTheCandidatesForScreenReaders();

    void predictOffKeepsTodaysPauses_data();
    void predictOffKeepsTodaysPauses();
    void tickedDuringAnAnimationAsksFromTheNextStep();
    void untickedWhileAQuestionWaitsEndsIt();
    void aboutWhileAQuestionWaits();
    void historyLooksBackFromAQuestion();
    void predictKeyTicksTheBox();
    void tabReachesTheBoxAfterManual_data();
    void tabReachesTheBoxAfterManual();
    void candidatesAreAccessibleObjects_data();
    void candidatesAreAccessibleObjects();
    void linksQuestionIsSaidWithoutTheMergeSentence_data();
    void linksQuestionIsSaidWithoutTheMergeSentence();
    void lastVerdictStaysAfterTheCommand_data();
    void lastVerdictStaysAfterTheCommand();
};

void TestPredict::initTestCase()
{
    // The tests destroy their windows one after another. Without this, closing the first could
    // make the application quit, and the nested event loops of later tests would end early.
    qApp->setQuitOnLastWindowClosed(false);
}

void TestPredict::cleanup()
{
    // Qt Test calls this after every data row, also when a check failed halfway, so the injected
    // keys of one row cannot reach the next.
    TRandomSource::Inject({});
}

void TestPredict::workedUnion_data()
{
    // One candidate index for each question, in the order of asking. The right ones are 3, 1, 0,
    // 0.
    QTest::addColumn<QList<int>>("picks");
    QTest::addColumn<QString>("how");

    // The links question, then the parent of each of the three links.
    QTest::newRow("all right, by clicks") << QList<int>{3, 1, 0, 0} << "click";
    // Each index differs from the right one: 2 links and not 3, then the other root of each pair.
    QTest::newRow("all wrong, by digit keys") << QList<int>{2, 0, 1, 1} << "key";
    // The first and third picks are right, the second and fourth wrong, so the running score reads
    // 1 of 1, 1 of 2, 2 of 3, 2 of 4.
    QTest::newRow("two right, by Tab and Enter") << QList<int>{3, 0, 0, 1} << "tab";
}

void TestPredict::workedUnion()
{
    QFETCH(QList<int>, picks);
    QFETCH(QString, how);

    InjectedKeys keys(WorkedUnionKeys);
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowWorkedUnion(program));
    program.Predict->Box()->setChecked(true);
    // Counts the pauses of the union alone, as the spy is made after the first heap was created.
    QSignalSpy gates(window.Gate, &TStepGate::Entered);
    // The list needs an entry for each question asked; the four fit the links question and the
    // three links.
    Quiz quiz(program, [&](int index, const TQuestion &question) {
        Pick(program, question, std::size_t(picks[index]), how);
    });

    // The call comes back only when the union is over. Its pauses and questions run event loops of
    // their own inside the click, and the quiz answers from there.
    QTest::mouseClick(window.BUnion, Qt::LeftButton);

    QVERIFY(!quiz.rescued);
    QCOMPARE(quiz.asked.size(), 4);
    QCOMPARE(quiz.asked[0].kind, TQuestionKind::Links);
    QCOMPARE(quiz.asked[0].choices, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6}));
    // 3 + 5 is 11 + 101 in binary: the lowest digits carry, that carry makes the second column
    // carry, and so does the third, which gives 1000 and three links.
    QCOMPARE(quiz.asked[0].right, std::size_t(3));
    QVERIFY(quiz.asked[0].prompt.startsWith(QStringLiteral("How many links will this union make?")));
    // The binary view would say how many links are to come; it is back for the links' questions.
    QVERIFY(!quiz.asked[0].binaryShown);
    QVERIFY(quiz.asked[1].binaryShown);
    // The two roots of each link where the picture shown has them: the
    // merged list 0/42 0/8 1/17 2/12, then 1/8 1/17 2/12, then 2/8 2/12.
    const QList<QList<int>> xs{{15, 53}, {15, 53}, {53, 129}};
    // Indices count from the left. 8 stands to the right of 42 in the first link; after that its
    // tree comes first in the list and stays on the left, against 17 and then 12.
    const QList<std::size_t> rights{1, 0, 0};
    for (int i = 1; i < 4; ++i) {
        // Question 0 was about the links, so the question at i belongs to entry i - 1 of the two
        // lists.
        const AskedQuestion &asked = quiz.asked[i];
        QCOMPARE(asked.kind, TQuestionKind::Parent);
        // Columns are 38 pixels apart from x = 15. A tree of order 0 or 1 takes one column; one of
        // order 2 takes two, with its root over the second. So 2/8 alone at the front has its root
        // at 53 and 2/12 next to it at 129.
        QCOMPARE(Xs(asked.places), xs[i - 1]);
        QCOMPARE(asked.right, rights[i - 1]);
        for (const QRect &place : asked.places)
            QCOMPARE(place, QRect(place.x(), 15, 30, 30));
        QVERIFY(asked.prompt.startsWith(QStringLiteral("Which root becomes the parent?")));
    }
    // These hold for the links question too: its number boxes must be visible, focused and absent
    // from the picture like the rings.
    for (const AskedQuestion &asked : quiz.asked) {
        QVERIFY(asked.marksShown);
        QVERIFY(asked.marksFocused);
        QVERIFY(asked.onRoots);
        QVERIFY(asked.onScreenOnly);
        // Screen readers are told the question.
        QCOMPARE(asked.announced, asked.prompt);
    }

    // Indexed by question, like the wrong texts below, so entry 0 is the links verdict and the
    // others follow the order of the links.
    const QStringList rightTexts{
        "Right: 3 links, as 11 + 101 in binary has 3 carries, and every carry is one link.",
        "Right: 8 is smaller than 42.", "Right: 8 is smaller than 17.", "Right: 8 is smaller than 12."};
    // A wrong verdict also names the right answer, so the same key stands in both lists for each
    // link.
    const QStringList wrongTexts{
        "Wrong: it makes 3 links, as 11 + 101 in binary has 3 carries, and every carry is one link.",
        "Wrong: 8 becomes the parent, because 8 is smaller than 42.",
        "Wrong: 8 becomes the parent, because 8 is smaller than 17.",
        "Wrong: 8 becomes the parent, because 8 is smaller than 12."};
    // Second heap, merge, three links, the end: the same steps and pauses as without questions.
    const std::vector<const TLessonStep *> steps = NewestCommand(program.Lesson);
    QCOMPARE(steps.size(), std::size_t(6));
    // Each step but the closing one is followed by a pause: six steps, five gates.
    QCOMPARE(gates.size(), 5);
    int right = 0;
    for (int i = 0; i < 4; ++i) {
        // Worked out from the picks and the recorded right index, independently of the program's
        // own verdict, which the next check compares with it.
        const bool isRight = std::size_t(picks[i]) == quiz.asked[i].right;
        QCOMPARE(quiz.verdicts[i], isRight);
        // Added before the remark is checked, since the score in a remark already counts the
        // answer it belongs to.
        right += isRight ? 1 : 0;
        const QString verdict = isRight ? rightTexts[i] : wrongTexts[i];
        // The merge step (index 1) carries the links verdict, each link step its own.
        const TLessonStep &step = *steps[std::size_t(i) + 1];
        QCOMPARE(step.Remark, ScoreRemark(verdict, right, i + 1));
        // The merge step is no link, so it is left out here; what the line says around it is the
        // subject of linksQuestionIsSaidWithoutTheMergeSentence().
        if (i > 0) {
            QVERIFY(std::holds_alternative<TLinkedEvent>(step.Event));
            // Said when the step is shown, in front of the step's own narration.
            QCOMPARE(quiz.saidAtSteps[i + 1], verdict + QLatin1Char(' ') + step.Narration);
        }
    }
    // The closing step belongs to no question, so it must not carry a remark.
    QVERIFY(steps.back()->Remark.isEmpty());
    QVERIFY(program.Status->text().contains(QStringLiteral("%1 of 4 right").arg(right)));
    QCOMPARE(program.Predict->Score().Right(), right);
    QVERIFY(!program.Predict->Marks()->isVisible());
    QVERIFY(program.Binary->isVisible());
    // The core's result is untouched: one tree of order 3 under 8.
    QCOMPARE(Degrees(*window.CurrentHeap), (QList<int>{3}));
    // 8 is the smallest key of both heaps, so it is the root of the single tree of 8 elements,
    // whichever answers were given.
    QCOMPARE(window.CurrentHeap->Trees().front()->Root()->Key, 8);
}

void TestPredict::workedExtraction_data()
{
    QTest::addColumn<QString>("how");
    // Index of the candidate for the removal question only; the root 9 has index 2, which is why
    // the first row presses the key 3.
    QTest::addColumn<int>("pick");
    QTest::addColumn<QString>("verdict");

    QTest::newRow("9, by the key 3")
        << "key" << 2 << "Right: 9 is the smallest root key, and the smallest key of a heap is always a root.";
    QTest::newRow("25, by a click")
        << "click" << 1 << "Wrong: the root 9 is removed, as 9 is the smallest root key and 25 is larger.";
    QTest::newRow("30, by Tab and Enter")
        << "tab" << 0 << "Wrong: the root 9 is removed, as 9 is the smallest root key and 30 is larger.";
}

void TestPredict::workedExtraction()
{
    QFETCH(QString, how);
    QFETCH(int, pick);
    QFETCH(QString, verdict);

    InjectedKeys keys(WorkedExtractionKeys);
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowWorkedExtraction(program));
    program.Predict->Box()->setChecked(true);
    Quiz quiz(program, [&](int index, const TQuestion &question) {
        // The removal first; the links after it are answered right.
        Pick(program, question, index == 0 ? std::size_t(pick) : question.RightChoice(), how);
    });

    QTest::mouseClick(window.BDelmin, Qt::LeftButton);

    QVERIFY(!quiz.rescued);
    // One removal and two links. Taking 9 away leaves its subtrees 0/41 and 1/15, a heap of 3, to
    // be merged with the other 3: 11 + 11 in binary has two carries. An extraction asks no links
    // question.
    QCOMPARE(quiz.asked.size(), 3);
    const AskedQuestion &removal = quiz.asked[0];
    QCOMPARE(removal.kind, TQuestionKind::Removed);
    // Only the start is compared, as the sentence may continue with a hint for the user.
    QVERIFY(removal.prompt.startsWith(QStringLiteral("Which root will be removed?")));
    // Every root of 0/30 1/25 2/9 is a candidate; 9 is the right one.
    QCOMPARE(Xs(removal.places), (QList<int>{15, 53, 129}));
    QCOMPARE(removal.right, std::size_t(2));
    QVERIFY(removal.onRoots);
    QVERIFY(removal.onScreenOnly);
    // Then 41 with 30 in 0/30 0/41 1/25 1/15, and 15 with 25 past the first order-1 tree.
    QCOMPARE(quiz.asked[1].kind, TQuestionKind::Parent);
    QCOMPARE(Xs(quiz.asked[1].places), (QList<int>{15, 53}));
    // 30 stands left of 41 and is smaller, so index 0 is right.
    QCOMPARE(quiz.asked[1].right, std::size_t(0));
    // The first link has made 1/30, which now fills the first column. Three trees of order 1 stand
    // in a row, and the link takes the second and third of them, 1/25 and 1/15.
    QCOMPARE(Xs(quiz.asked[2].places), (QList<int>{53, 91}));
    QCOMPARE(quiz.asked[2].right, std::size_t(1));
    QVERIFY(quiz.asked[1].onRoots && quiz.asked[2].onRoots);

    const std::vector<const TLessonStep *> steps = NewestCommand(program.Lesson);
    // The removal is the command's first step, so the first verdict must be found there.
    QVERIFY(std::holds_alternative<TExtractedEvent>(steps.front()->Event));
    const bool right = pick == 2;
    // The removal is the first question, so the score can only be 1 of 1 or 0 of 1 at this point.
    QCOMPARE(steps.front()->Remark, ScoreRemark(verdict, right ? 1 : 0, 1));
    QCOMPARE(quiz.saidAtSteps.front(), verdict + QLatin1Char(' ') + steps.front()->Narration);
    // The two links are always answered right, so only the removal can cost a point.
    QCOMPARE(program.Predict->Score().Text(), QStringLiteral("%1 of 3 right").arg(right ? 3 : 2));
    QCOMPARE(window.CurrentHeap->Count, 6);
}

void TestPredict::equalKeysLaterTreeWins_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("count");
    // Candidate index for the parent question: 0 is the earlier root, on the left, and 1 the later
    // one.
    QTest::addColumn<int>("pick");
    QTest::addColumn<QString>("verdict");

    // The reason must be the tie rule and not "7 is smaller than 7", which a verdict built from
    // the key comparison alone would say.
    const QString right = QStringLiteral("Right: both roots are 7, and on equal keys the later tree's root wins.");
    const QString wrong = QStringLiteral("Wrong: both roots are 7, and on equal keys the later tree's root wins: "
                                         "the right-hand 7 becomes the parent.");
    // Two heaps whose only trees both have the root 7.
    QTest::newRow("order 0, the later picked") << QList<int>{7, 7} << 1 << 1 << right;
    QTest::newRow("order 0, the earlier picked") << QList<int>{7, 7} << 1 << 0 << wrong;
    // A tree of order 1 takes three keys, and the first of them is the record that the link
    // replaces. So 0, 7, 20 gives 7 over 20, and 0, 7, 30 gives 7 over 30.
    QTest::newRow("order 1, the later picked") << QList<int>{0, 7, 20, 0, 7, 30} << 2 << 1 << right;
    QTest::newRow("order 1, the earlier picked") << QList<int>{0, 7, 20, 0, 7, 30} << 2 << 0 << wrong;
}

void TestPredict::equalKeysLaterTreeWins()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, count);
    QFETCH(int, pick);
    QFETCH(QString, verdict);

    InjectedKeys injected(keys);
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowProgram(program));
    CreateHeap(window, count);
    // Two heaps of equal size, a power of two, have one tree each of the same order: one carry,
    // one link, and so one parent question.
    window.ENodeN2->setText(QString::number(count));
    program.Predict->Box()->setChecked(true);
    // The keys are equal, so only the node's address can tell which of the two roots ended on top.
    const TNode *laterRoot = nullptr;
    Quiz quiz(program, [&](int, const TQuestion &question) {
        // Always answered right, so that the score after the parent question depends on `pick`
        // alone.
        if (question.Kind() == TQuestionKind::Links) {
            Pick(program, question, question.RightChoice(), QStringLiteral("key"));
            return;
        }
        // Read while the question waits: the merged list still holds both trees, the later one at
        // index 1. After the link only one tree is left.
        laterRoot = window.CurrentHeap->Trees()[1]->Root();
        Pick(program, question, std::size_t(pick), QStringLiteral("key"));
    });

    QTest::mouseClick(window.BUnion, Qt::LeftButton);

    QVERIFY(!quiz.rescued);
    QCOMPARE(quiz.asked.size(), 2);
    QCOMPARE(quiz.asked[1].kind, TQuestionKind::Parent);
    QCOMPARE(quiz.asked[1].right, std::size_t(1));
    QCOMPARE(quiz.verdicts[1], pick == 1);
    // Index 2 is the link: the second heap and the merge come before it.
    const TLessonStep &link = *NewestCommand(program.Lesson)[2];
    QCOMPARE(link.Remark, ScoreRemark(verdict, pick == 1 ? 2 : 1, 2));
    // The verdict agrees with the link: the later tree's very root is on top.
    QCOMPARE(window.CurrentHeap->Trees().front()->Root(), laterRoot);
}

void TestPredict::linksQuestionCountsTheLinksMade_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("added");
    // Added to the true number to get the number typed: 0 is a right answer, anything else a wrong
    // one. The sum has to stay a digit that the question offers.
    QTest::addColumn<int>("offset");

    QTest::newRow("7 and 1, the true number") << 7 << 1 << 0;
    QTest::newRow("7 and 1, one more") << 7 << 1 << 1;
    QTest::newRow("10 and 5, no link") << 10 << 5 << 0;
    QTest::newRow("10 and 5, one link said") << 10 << 5 << 1;
    // 11011 + 111 in binary: all five columns carry, giving 100010.
    QTest::newRow("27 and 7, five links") << 27 << 7 << 0;
    QTest::newRow("27 and 7, one fewer") << 27 << 7 << -1;
    // An empty second heap still gets its links question, with 0 as the right answer.
    QTest::newRow("6 and 0, an empty second heap") << 6 << 0 << 0;
}

void TestPredict::linksQuestionCountsTheLinksMade()
{
    QFETCH(int, before);
    QFETCH(int, added);
    QFETCH(int, offset);

    InjectedKeys keys(SpreadKeys(400));
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowProgram(program));
    CreateHeap(window, before);
    window.ENodeN2->setText(QString::number(added));
    program.Predict->Box()->setChecked(true);
    int linksMade = 0;
    // Counts the links from the steps the program reports, a source apart from the question and
    // its arithmetic.
    window.Reports.StepShown.Subscribe([&](TCommandKind, const TStepEvent &event) {
        if (std::holds_alternative<TLinkedEvent>(event))
            ++linksMade;
    });
    int said = -1;
    Quiz quiz(program, [&](int index, const TQuestion &question) {
        if (index == 0) {
            // Takes the true number from the question itself; below it is compared with the links
            // really made, so a wrong prediction cannot pass unseen.
            said = question.Choices()[question.RightChoice()] + offset;
            QTest::keyClick(KeyTarget(program), Qt::Key(Qt::Key_0 + said));
        } else {
            // Picks the left root, right or wrong; the parent questions only have to be answered
            // so that the command goes on.
            QTest::keyClick(KeyTarget(program), Qt::Key_1);
        }
    });

    QTest::mouseClick(window.BUnion, Qt::LeftButton);

    QVERIFY(!quiz.rescued);
    // Each carry turns two ones into a single one, so the ones lost in the addition equal the
    // carries. For 27 and 7 that is 4 + 3 - 2 = 5, and for 10 and 5 it is 2 + 2 - 4 = 0.
    const int links = std::popcount(unsigned(before)) + std::popcount(unsigned(added))
                      - std::popcount(unsigned(before + added));
    QCOMPARE(linksMade, links);
    QCOMPARE(quiz.asked.size(), 1 + links);
    QCOMPARE(quiz.asked[0].kind, TQuestionKind::Links);
    QCOMPARE(quiz.asked[0].choices[quiz.asked[0].right], linksMade);
    QCOMPARE(said, linksMade + offset);
    QCOMPARE(quiz.verdicts[0], offset == 0);
}

void TestPredict::clickOffTheCandidatesAsksAgain()
{
    InjectedKeys keys(WorkedUnionKeys);
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowWorkedUnion(program));
    program.Predict->Box()->setChecked(true);
    QStringList reminders;
    // Joined with each later check, so one question ended too early leaves it false to the end.
    bool stillWaiting = true;
    // Stays -1 if the second question never comes, which the check against 1 would show.
    int scoreWhileAsking = -1;
    Quiz quiz(program, [&](int index, const TQuestion &question) {
        TPredictMarks *marks = program.Predict->Marks();
        if (index == 0) {
            // 9 is no number on offer.
            QTest::keyClick(KeyTarget(program), Qt::Key_9);
            // Read after each stray input, so the list shows what the line said in reply to that
            // input and not only the last reply.
            reminders.append(program.Narration->Sentence());
            stillWaiting = stillWaiting && program.Predict->Question();
            QTest::keyClick(KeyTarget(program), Qt::Key_3);
            return;
        }
        if (index == 1) {
            // The root of 2/12, which is no candidate of this link, a blank
            // spot, a digit for no root, and Enter before any Tab.
            QTest::mouseClick(marks, Qt::LeftButton, {}, QPoint(167 + 15, 30));
            reminders.append(program.Narration->Sentence());
            QTest::mouseClick(marks, Qt::LeftButton, {}, QPoint(600, 200));
            reminders.append(program.Narration->Sentence());
            QTest::keyClick(KeyTarget(program), Qt::Key_3);
            reminders.append(program.Narration->Sentence());
            QTest::keyClick(marks, Qt::Key_Return);
            reminders.append(program.Narration->Sentence());
            stillWaiting = stillWaiting && program.Predict->Question() && marks->isVisible();
            // Only the answered links question may count here; four stray inputs on the second one
            // must leave the score alone.
            scoreWhileAsking = program.Predict->Score().Asked();
        }
        Pick(program, question, question.RightChoice(), QStringLiteral("click"));
    });

    QTest::mouseClick(window.BUnion, Qt::LeftButton);

    QVERIFY(!quiz.rescued);
    QVERIFY(stillWaiting);
    QCOMPARE(scoreWhileAsking, 1);
    // The reminder names what is on offer before it repeats the question, so the user need not
    // have seen the marks.
    const QString links = QStringLiteral("The candidates are the numbers 0 to 6 below the picture. "
                                         "How many links will this union make?");
    const QString roots = QStringLiteral("The candidates are the two marked roots, 42 (left) and 8 (right). "
                                         "Which root becomes the parent?");
    QCOMPARE(reminders, (QStringList{links, roots, roots, roots, roots}));
    QCOMPARE(quiz.asked.size(), 4);
    // The strays cost nothing: all four questions count once, and as right.
    QCOMPARE(program.Predict->Score().Text(), QStringLiteral("4 of 4 right"));
}

void TestPredict::tabWalksTheCandidatesForScreenReaders()
{
    InjectedKeys keys(WorkedExtractionKeys);
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowWorkedExtraction(program));
    program.Predict->Box()->setChecked(true);
    QStringList described;
    QList<int> focused;
    QList<QRgb> focusColour;
    Quiz quiz(program, [&](int index, const TQuestion &question) {
        TPredictMarks *marks = program.Predict->Marks();
        // Only the removal is walked through; the links after it are answered right to let the
        // command end.
        if (index > 0) {
            Pick(program, question, question.RightChoice(), QStringLiteral("key"));
            return;
        }
        QAccessibleInterface *access = QAccessible::queryAccessibleInterface(marks);
        // The name is the question itself and is read before any Tab; the descriptions added below
        // name the candidate in focus.
        described.append(access->text(QAccessible::Name));
        // Through the three roots and back by one.
        for (Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier}) {
            // Three Tabs visit the indices 0, 1 and 2, and Shift+Tab goes back to 1, the root 25,
            // which Enter then picks.
            QTest::keyClick(marks, Qt::Key_Tab, modifiers);
            focused.append(marks->Focused());
            described.append(access->text(QAccessible::Description));
            // After a Tab a candidate is focused, so the index is in range; before the first Tab
            // there would be none to look up.
            const QRect place = marks->Places()[std::size_t(marks->Focused())];
            // The same point as for an unfocused ring, grabbed anew after each Tab, so the change
            // of colour itself is what is checked.
            focusColour.append(window.IVisual->grab().toImage().pixel(MarkPoint(place, true)));
        }
        // This is the Enter of the number pad, where Pick() sends Return; both must answer.
        QTest::keyClick(marks, Qt::Key_Enter);
    });

    QTest::mouseClick(window.BDelmin, Qt::LeftButton);

    QVERIFY(!quiz.rescued);
    QCOMPARE(focused, (QList<int>{0, 1, 2, 1}));
    QCOMPARE(described, (QStringList{"Which root will be removed?", "30, root 1 of 3", "25, root 2 of 3",
                                     "9, root 3 of 3", "25, root 2 of 3"}));
    for (QRgb colour : focusColour)
        QCOMPARE(colour, TPredictMarks::FocusColour);
    // Enter on 25 answered it.
    QCOMPARE(quiz.verdicts.first(), false);
    // The text runs on into "Removed" to show that the step's own narration follows the verdict.
    QVERIFY(quiz.saidAtSteps.first().startsWith(
        QStringLiteral("Wrong: the root 9 is removed, as 9 is the smallest root key and 25 is larger. Removed")));
}

void TestPredict::predictOffKeepsTodaysPauses_data()
{
    QTest::addColumn<bool>("predict");
    QTest::newRow("Predict off") << false;
    QTest::newRow("Predict on, every question answered") << true;
}

void TestPredict::predictOffKeepsTodaysPauses()
{
    QFETCH(bool, predict);

    InjectedKeys keys(WorkedUnionKeys);
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowWorkedUnion(program));
    // In manual mode a gate holds until Next step is clicked, so each pause can be inspected and
    // then let go by the handler below.
    window.CBManual->setChecked(true);
    program.Predict->Box()->setChecked(predict);
    // Serves the row without questions, where the strip must read the same after the command, with
    // no score in it.
    const QString statusBefore = program.Status->text();
    // At every gate: the narration is the step's own (when nothing was
    // predicted), no mark is shown, and the gate holds for Next step.
    QStringList faults;
    int gates = 0;
    // Faults are gathered and checked after the command: a QVERIFY in here would only return from
    // the lambda, and the command would go on.
    QObject::connect(window.Gate, &TStepGate::Entered, &window, [&] {
        ++gates;
        const TLessonStep &step = program.Lesson.Steps().back();
        if (!predict && program.Narration->Sentence() != step.Narration)
            faults.append(QStringLiteral("gate %1 says \"%2\"").arg(gates).arg(program.Narration->Sentence()));
        if (program.Predict->Marks()->isVisible())
            faults.append(QStringLiteral("marks at gate %1").arg(gates));
        // Queued, because the signal comes as the gate is entered; a click is of use only once the
        // gate waits and its event loop runs.
        QTimer::singleShot(0, &window, [&] {
            // Tested just before the click that releases it: a gate that had already gone on would
            // mean the pause was skipped.
            if (!window.Gate->AwaitingStep)
                faults.append(QStringLiteral("gate %1 did not hold").arg(gates));
            QTest::mouseClick(window.BName, Qt::LeftButton);
        });
    });
    // With the box unticked nothing is asked, so this function is never called in that row.
    Quiz quiz(program, [&](int, const TQuestion &question) {
        Pick(program, question, question.RightChoice(), QStringLiteral("key"));
    });

    QTest::mouseClick(window.BUnion, Qt::LeftButton);

    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    // The second heap and the merge, then the three links. Both rows expect the same number:
    // questions neither add nor replace a pause.
    QCOMPARE(gates, 2 + 3);
    QCOMPARE(quiz.asked.size(), predict ? 4 : 0);
    if (!predict) {
        QCOMPARE(program.Status->text(), statusBefore);
        for (const TLessonStep *step : NewestCommand(program.Lesson))
            QVERIFY(step->Remark.isEmpty());
    }
    QCOMPARE(Degrees(*window.CurrentHeap), (QList<int>{3}));
}

void TestPredict::tickedDuringAnAnimationAsksFromTheNextStep()
{
    InjectedKeys keys(WorkedUnionKeys);
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowWorkedUnion(program));
    window.CBManual->setChecked(true);
    int gates = 0;
    QObject::connect(window.Gate, &TStepGate::Entered, &window, [&] {
        // At the pause after the merge, whose question was not asked.
        if (++gates == 2)
            QTimer::singleShot(0, &window, [&] { QTest::mouseClick(program.Predict->Box(), Qt::LeftButton); });
        // Queued after the tick, so at the second gate the box is ticked while the pause still
        // holds and only then does the command go on.
        QTimer::singleShot(0, &window, [&] { QTest::mouseClick(window.BName, Qt::LeftButton); });
    });
    Quiz quiz(program, [&](int, const TQuestion &question) {
        Pick(program, question, question.RightChoice(), QStringLiteral("click"));
    });

    QTest::mouseClick(window.BUnion, Qt::LeftButton);

    QVERIFY(!quiz.rescued);
    QCOMPARE(gates, 5);
    // The merge was shown before the tick, so its links question is gone for good and only the
    // three links are asked about.
    QCOMPARE(quiz.asked.size(), 3);
    for (const AskedQuestion &asked : quiz.asked)
        QCOMPARE(asked.kind, TQuestionKind::Parent);
}

void TestPredict::untickedWhileAQuestionWaitsEndsIt()
{
    InjectedKeys keys(WorkedUnionKeys);
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowWorkedUnion(program));
    program.Predict->Box()->setChecked(true);
    // Filled inside the wait, just after the untick: the next step would replace the sentence.
    QString saidAfter;
    QSignalSpy gates(window.Gate, &TStepGate::Entered);
    Quiz quiz(program, [&](int, const TQuestion &) {
        QTest::mouseClick(program.Predict->Box(), Qt::LeftButton);
        saidAfter = program.Narration->Sentence();
    });

    QTest::mouseClick(window.BUnion, Qt::LeftButton);

    QVERIFY(!quiz.rescued);
    // The untick ends this question and keeps the later ones from being asked.
    QCOMPARE(quiz.asked.size(), 1);
    QVERIFY(quiz.verdicts.isEmpty());
    QCOMPARE(program.Predict->Score().Asked(), 0);
    // The command itself is not cut short: all five pauses still follow.
    QCOMPARE(gates.size(), 5);
    // The line says what the picture shows again: the merge.
    const TLessonStep &merge = *NewestCommand(program.Lesson)[1];
    QCOMPARE(saidAfter, merge.Narration);
    QVERIFY(merge.Remark.isEmpty());
    QVERIFY(!program.Predict->Marks()->isVisible());
}

void TestPredict::aboutWhileAQuestionWaits()
{
    InjectedKeys keys(WorkedExtractionKeys);
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowWorkedExtraction(program));
    program.Predict->Box()->setChecked(true);
    bool aboutShown = false;
    bool waitingAfterAbout = false;
    QTimer closer;
    // The click on About does not come back until the dialog is closed, so a repeating timer has
    // to look for the dialog and close it from within that click.
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, &window, [&] {
        // Compared with the program's own dialog, so that no other modal window would be taken for
        // it.
        if (QApplication::activeModalWidget() == &program.About()) {
            aboutShown = true;
            closer.stop();
            QTest::mouseClick(program.About().Button1, Qt::LeftButton);
        }
    });
    Quiz quiz(program, [&](int index, const TQuestion &question) {
        if (index == 0) {
            closer.start();
            QTest::mouseClick(window.BAbout, Qt::LeftButton);
            // The dialog took the activation. The answer below is typed, so the main window must
            // be active again before a key can find its target.
            window.activateWindow();
            // The wait for the window comes last and runs only if the question and its marks have
            // survived the dialog.
            waitingAfterAbout = program.Predict->Question() && program.Predict->Marks()->isVisible()
                                && QTest::qWaitForWindowActive(&window);
        }
        Pick(program, question, question.RightChoice(), QStringLiteral("key"));
    });

    QTest::mouseClick(window.BDelmin, Qt::LeftButton);

    QVERIFY(!quiz.rescued);
    QVERIFY(aboutShown);
    QVERIFY(waitingAfterAbout);
    QCOMPARE(quiz.verdicts, (QList<bool>{true, true, true}));
    // After the command the form must take input again, although a modal dialog was opened and
    // closed in the middle.
    QVERIFY(window.FormEnabled());
}

void TestPredict::historyLooksBackFromAQuestion()
{
    InjectedKeys keys(WorkedUnionKeys);
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowWorkedUnion(program));
    program.Predict->Box()->setChecked(true);
    bool hiddenWhileBack = false;
    bool refusedWhileBack = false;
    bool askedAgain = false;
    Quiz quiz(program, [&](int index, const TQuestion &question) {
        // The first parent question: by now the command has earlier steps to look back at.
        if (index == 1) {
            const QString prompt = program.Narration->Sentence();
            QTest::keyClick(KeyTarget(program), Qt::Key_PageUp);
            hiddenWhileBack = program.History->LookingBack() && !program.Predict->Marks()->isVisible();
            // The picture shows an earlier step: a digit answers nothing.
            QTest::keyClick(KeyTarget(program), Qt::Key_2);
            // Key 2 would have picked 8, the right root. A question that still waits therefore
            // proves that the key was ignored and not merely judged wrong.
            refusedWhileBack = program.Predict->Question() != nullptr;
            // End returns to the present step, where the marks and the very same prompt must be
            // back.
            QTest::keyClick(KeyTarget(program), Qt::Key_End);
            askedAgain = !program.History->LookingBack() && program.Predict->Marks()->isVisible()
                         && program.Narration->Sentence() == prompt;
        }
        Pick(program, question, question.RightChoice(), QStringLiteral("key"));
    });

    QTest::mouseClick(window.BUnion, Qt::LeftButton);

    QVERIFY(!quiz.rescued);
    QVERIFY(hiddenWhileBack);
    QVERIFY(refusedWhileBack);
    QVERIFY(askedAgain);
    QCOMPARE(program.Predict->Score().Text(), QStringLiteral("4 of 4 right"));
}

void TestPredict::predictKeyTicksTheBox()
{
    TProgram program;
    QVERIFY(ShowProgram(program));
    QCheckBox *box = program.Predict->Box();
    QCOMPARE(box->parentWidget(), program.FMain.Panel2);
    QCOMPARE(box->geometry(), QRect(334, 8, 90, 17));
    QVERIFY(!box->isChecked());
    // Sent to the window itself, which has to pass it on as a shortcut, and pressed twice to show
    // that it toggles.
    QTest::keyClick(&program.FMain, Qt::Key_P);
    QVERIFY(box->isChecked());
    QTest::keyClick(&program.FMain, Qt::Key_P);
    QVERIFY(!box->isChecked());
    // A count field keeps its letters.
    program.FMain.ENodeN1->setFocus();
    // While the field has the focus the key belongs to it, so the shortcut must not fire.
    QTest::keyClick(program.FMain.ENodeN1, Qt::Key_P);
    QVERIFY(!box->isChecked());
    // Tab goes from Manual to the box.
    program.FMain.CBManual->setFocus(Qt::TabFocusReason);
    QTest::keyClick(program.FMain.CBManual, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), box);
}

void TestPredict::tabReachesTheBoxAfterManual_data()
{
    QTest::addColumn<bool>("back");
    QTest::newRow("Tab") << false;
    QTest::newRow("Shift+Tab") << true;
}

void TestPredict::tabReachesTheBoxAfterManual()
{
    QFETCH(bool, back);

    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowProgram(program));
    // With a heap every command button takes the focus.
    CreateHeap(window, 3);
    QCheckBox *box = program.Predict->Box();
    // Do it yourself mode's box follows Predict's.
    QWidget *diy = window.findChild<QCheckBox *>(QStringLiteral("CBDiy"));
    QVERIFY(diy);
    QList<QWidget *> expected{window.BUnion,   window.BDelmin, window.ENodeN1, window.ENodeN2, window.BAdd,
                              window.TBSpeed,  window.CBManual, box,           diy,            window.BName,
                              window.BAbout,   window.BQuit,   window.BHelp,   window.IVisual,
                              window.BRandomHeap};
    if (back) {
        std::reverse(expected.begin(), expected.end());
        // From the first control back past the last, round to it again.
        expected.removeFirst();
        expected.append(window.BRandomHeap);
    }
    window.BRandomHeap->setFocus(Qt::OtherFocusReason);
    QList<QWidget *> reached;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        reached.append(QApplication::focusWidget());
    }
    QCOMPARE(reached, expected);
    // Reached by the keyboard, the box ticks on Space like Manual.
    box->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Space);
    QVERIFY(box->isChecked());
}

void TestPredict::candidatesAreAccessibleObjects_data()
{
    QTest::addColumn<QString>("command");
    // Which question of the command, and which candidate to press.
    QTest::addColumn<int>("question");
    // The index of the candidate, which for the links question is also the number of links.
    QTest::addColumn<int>("press");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("the links question, 3 pressed")
        << "union" << 0 << 3
        << QStringList{"0 links", "1 link", "2 links", "3 links", "4 links", "5 links", "6 links"};
    QTest::newRow("the links question, 0 pressed")
        << "union" << 0 << 0
        << QStringList{"0 links", "1 link", "2 links", "3 links", "4 links", "5 links", "6 links"};
    QTest::newRow("a link, the right root pressed") << "union" << 1 << 1 << QStringList{"root 42, left", "root 8, right"};
    QTest::newRow("a link, the left root pressed") << "union" << 1 << 0 << QStringList{"root 42, left", "root 8, right"};
    QTest::newRow("the removal, 9 pressed")
        << "extraction" << 0 << 2 << QStringList{"root 30, tree 1 of 3", "root 25, tree 2 of 3", "root 9, tree 3 of 3"};
    QTest::newRow("the removal, 30 pressed")
        << "extraction" << 0 << 0 << QStringList{"root 30, tree 1 of 3", "root 25, tree 2 of 3", "root 9, tree 3 of 3"};
}

void TestPredict::candidatesAreAccessibleObjects()
{
    QFETCH(QString, command);
    QFETCH(int, question);
    QFETCH(int, press);
    QFETCH(QStringList, names);

    const bool isUnion = command == u"union";
    InjectedKeys keys(isUnion ? WorkedUnionKeys : WorkedExtractionKeys);
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(isUnion ? ShowWorkedUnion(program) : ShowWorkedExtraction(program));
    program.Predict->Box()->setChecked(true);
    TPredictMarks *marks = program.Predict->Marks();
    // Fetched once before any question and used through all of them, so the same object must
    // follow the candidates as they come and go.
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(marks);
    QVERIFY(access);
    // Starts as a role the check would refuse, so a question that never came cannot pass.
    QAccessible::Role marksRole = QAccessible::NoRole;
    QStringList named;
    QList<QAccessible::Role> roles;
    QStringList placesMissed;
    QStringList keysBound;
    bool focusFollowed = false;
    bool pressAnswered = false;
    std::size_t right = 0;
    Quiz quiz(program, [&](int index, const TQuestion &asked) {
        // The other questions of the command are answered right by key, only to bring it to its
        // end.
        if (index != question) {
            Pick(program, asked, asked.RightChoice(), QStringLiteral("key"));
            return;
        }
        right = asked.RightChoice();
        marksRole = access->role();
        for (int i = 0; i < access->childCount(); ++i) {
            QAccessibleInterface *candidate = access->child(i);
            named.append(candidate->text(QAccessible::Name));
            roles.append(candidate->role());
            // Candidates without an action interface add no binding, so the comparison with the
            // digits fails instead of this loop.
            if (QAccessibleActionInterface *action = candidate->actionInterface())
                keysBound += action->keyBindingsForAction(QAccessibleActionInterface::pressAction());
            // In screen coordinates, around the candidate's mark, and what
            // a screen reader finds at the mark's middle.
            const QPoint middle = marks->mapToGlobal(marks->Places()[std::size_t(i)].center());
            if (!candidate->rect().contains(middle) || access->childAt(middle.x(), middle.y()) != candidate
                || access->indexOfChild(candidate) != i)
                placesMissed.append(candidate->text(QAccessible::Name));
        }
        QAccessibleInterface *first = access->child(0);
        QAccessibleInterface *pressed = access->child(press);
        // The keyboard's candidate is the focused object.
        QTest::keyClick(marks, Qt::Key_Tab);
        // The second candidate is asked as well, so that reporting focus on all of them at once
        // would fail.
        focusFollowed = first && access->focusChild() == first && first->state().focused
                        && !access->child(1)->state().focused;
        if (pressed && pressed->actionInterface()) {
            // Pressed through the accessible action while the keyboard focus is on the first
            // candidate: the press must count for the object it was sent to, not for the focused
            // one.
            pressed->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            // Read in the next statement, with no event loop in between, so the press has to end
            // the question itself and not by a queued event.
            pressAnswered = program.Predict->Question() == nullptr;
        } else {
            // Keeps the command from waiting for the timeout when the object or its action is
            // absent; pressAnswered stays false and fails the test.
            Pick(program, asked, std::size_t(press), QStringLiteral("key"));
        }
    });

    QTest::mouseClick(isUnion ? window.BUnion : window.BDelmin, Qt::LeftButton);

    QVERIFY(!quiz.rescued);
    QCOMPARE(marksRole, QAccessible::Grouping);
    QCOMPARE(named, names);
    QCOMPARE(roles, QList<QAccessible::Role>(names.size(), QAccessible::Button));
    QVERIFY2(placesMissed.isEmpty(), qPrintable(placesMissed.join(QStringLiteral(", "))));
    QStringList digits;
    // The expected keys follow DigitFor(): "0" to "6" for the numbers of links, "1" onwards for
    // roots.
    for (qsizetype i = 0; i < names.size(); ++i)
        digits.append(QString::number(isUnion && question == 0 ? i : i + 1));
    QCOMPARE(keysBound, digits);
    QVERIFY(focusFollowed);
    // The press answered the question with that candidate, at once.
    QCOMPARE(quiz.verdicts.size(), quiz.asked.size());
    QVERIFY(pressAnswered);
    QCOMPARE(quiz.verdicts[question], std::size_t(press) == right);
    // With the question over, the marks list no candidates.
    QCOMPARE(access->childCount(), 0);
    QVERIFY(access->child(0) == nullptr);
}

void TestPredict::linksQuestionIsSaidWithoutTheMergeSentence_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("predict");
    // Applies to the links question alone; parent questions are answered right in every row.
    QTest::addColumn<QString>("answer");
    // What the line says from the second heap on, sentence by sentence.
    QTest::addColumn<QStringList>("said");

    QTest::newRow("union, answered") << "union" << true << "right" << QStringList{"second", "prompt", "verdict, merge"};
    // One element added to the heap of 3 is 11 + 1 in binary, with two carries, so the wrong
    // answer given is 3.
    QTest::newRow("adding an element, answered")
        << "add" << true << "wrong" << QStringList{"second", "prompt", "verdict, merge"};
    QTest::newRow("union, unticked while asked") << "union" << true << "untick" << QStringList{"second", "prompt", "merge"};
    QTest::newRow("union, Predict off") << "union" << false << "" << QStringList{"second", "merge"};
}

void TestPredict::linksQuestionIsSaidWithoutTheMergeSentence()
{
    QFETCH(QString, command);
    QFETCH(bool, predict);
    QFETCH(QString, answer);
    QFETCH(QStringList, said);

    InjectedKeys keys(WorkedUnionKeys);
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowWorkedUnion(program));
    // In the last row the box stays unticked, which gives the order of sentences without questions
    // to compare with.
    program.Predict->Box()->setChecked(predict);
    // Every sentence the line is given: each one sets the line's tooltip,
    // which sends the line an event at once.
    QStringList sentences;
    EventRecorder recorder(QEvent::ToolTipChange, [&] { sentences.append(program.Narration->Sentence()); });
    program.Narration->installEventFilter(&recorder);
    QString verdict;
    Quiz quiz(program, [&](int, const TQuestion &question) {
        if (question.Kind() == TQuestionKind::Links && answer == u"untick") {
            QTest::mouseClick(program.Predict->Box(), Qt::LeftButton);
            return;
        }
        // One above the right index is wrong by one link.
        const std::size_t pick = question.Kind() == TQuestionKind::Links && answer == u"wrong"
                                     ? question.RightChoice() + 1
                                     : question.RightChoice();
        // Judged here, before the pick ends the question, to learn the exact text that the line
        // must then show in front of the merge sentence.
        if (question.Kind() == TQuestionKind::Links)
            verdict = question.Judge(pick).Text;
        Pick(program, question, pick, QStringLiteral("key"));
    });

    QTest::mouseClick(command == u"add" ? window.BAdd : window.BUnion, Qt::LeftButton);

    QVERIFY(!quiz.rescued);
    // What the line says after the command is of no concern, so the list is closed before it is
    // examined.
    program.Narration->removeEventFilter(&recorder);
    const std::vector<const TLessonStep *> steps = NewestCommand(program.Lesson);
    QVERIFY(std::holds_alternative<TSecondHeapEvent>(steps[0]->Event));
    QVERIFY(std::holds_alternative<TMergedEvent>(steps[1]->Event));
    // The lesson keeps the merge with its own sentence.
    const QString merge = steps[1]->Narration;
    QVERIFY2(merge.startsWith(QStringLiteral("Merged the two root lists")), qPrintable(merge));
    QStringList kinds;
    // Gives each sentence a short name, so that the order can be compared as a list. The sentences
    // of the link steps and their questions are all "later".
    for (const QString &sentence : sentences) {
        if (sentence == steps[0]->Narration)
            kinds.append(QStringLiteral("second"));
        else if (sentence == merge)
            kinds.append(QStringLiteral("merge"));
        else if (sentence.startsWith(QStringLiteral("How many links will")))
            kinds.append(QStringLiteral("prompt"));
        else if (!verdict.isEmpty() && sentence == verdict + QLatin1Char(' ') + merge)
            kinds.append(QStringLiteral("verdict, merge"));
        else
            kinds.append(QStringLiteral("later"));
    }
    // Sentences from before the second heap was shown are passed over, as the order matters only
    // from there on.
    const qsizetype from = kinds.indexOf(QStringLiteral("second"));
    QVERIFY2(from >= 0, qPrintable(sentences.join(QStringLiteral(" | "))));
    // Compares just as many entries as expected, so the links that follow need not be listed.
    QCOMPARE(kinds.mid(from, said.size()), said);
    // No sentence of the merge before or after those.
    QCOMPARE(kinds.count(QStringLiteral("merge")), said.count(QStringLiteral("merge")));
}

void TestPredict::lastVerdictStaysAfterTheCommand_data()
{
    QTest::addColumn<QString>("command");
    // The position of the speed slider, set before the command: the verdict has to stay whatever
    // the length of the pauses.
    QTest::addColumn<int>("speed");
    // The question of the command answered wrong, -1 for none, and the one unticked instead, -1 for none.
    QTest::addColumn<int>("wrong");
    QTest::addColumn<int>("untick");
    QTest::addColumn<QString>("verdict");

    QTest::newRow("union, speed 0") << "union" << 0 << -1 << -1 << "Right: 8 is smaller than 12.";
    QTest::newRow("union, speed 1") << "union" << 1 << -1 << -1 << "Right: 8 is smaller than 12.";
    QTest::newRow("union, speed 0, the last answer wrong")
        << "union" << 0 << 3 << -1 << "Wrong: 8 becomes the parent, because 8 is smaller than 12.";
    // The last link of the extraction is the one between 25 and 15.
    QTest::newRow("extraction, speed 0") << "extraction" << 0 << -1 << -1 << "Right: 15 is smaller than 25.";
    QTest::newRow("extraction, speed 2") << "extraction" << 2 << -1 << -1 << "Right: 15 is smaller than 25.";
    // 1010 + 101 in binary is 1111, so no link follows and the links question, at index 0, is the
    // first and the last.
    QTest::newRow("union of 10 and 5 without links, speed 0: the links question last")
        << "no links" << 0 << 0 << -1 << "Wrong: it makes no link, as 1010 + 101 in binary has no carry.";
    // Three questions are answered before this one. The empty verdict demands that none of their
    // verdicts turns up in the closing sentence instead.
    QTest::newRow("union, speed 0, the last question unticked") << "union" << 0 << -1 << 3 << "";
}

void TestPredict::lastVerdictStaysAfterTheCommand()
{
    QFETCH(QString, command);
    QFETCH(int, speed);
    QFETCH(int, wrong);
    QFETCH(int, untick);
    QFETCH(QString, verdict);

    const bool extraction = command == u"extraction";
    InjectedKeys keys(extraction           ? WorkedExtractionKeys
                      : command == u"union" ? WorkedUnionKeys
                                            : SpreadKeys(400));
    TProgram program;
    TFMain &window = program.FMain;
    if (extraction) {
        QVERIFY(ShowWorkedExtraction(program));
    } else if (command == u"union") {
        QVERIFY(ShowWorkedUnion(program));
    } else {
        QVERIFY(ShowProgram(program));
        CreateHeap(window, 10);
        window.ENodeN2->setText(QStringLiteral("5"));
    }
    window.TBSpeed->setValue(speed);
    program.Predict->Box()->setChecked(true);
    Quiz quiz(program, [&](int index, const TQuestion &question) {
        // Indices begin at 0, so the -1 of the other rows never matches; the same holds for
        // `wrong` below.
        if (index == untick) {
            QTest::mouseClick(program.Predict->Box(), Qt::LeftButton);
            return;
        }
        const std::size_t right = question.RightChoice();
        // The next candidate, round to the first after the last, so the index stays in range:
        // right index 0 of two roots gives 1, and 1 gives 0.
        Pick(program, question, index == wrong ? (right + 1) % question.Choices().size() : right,
             QStringLiteral("key"));
    });

    QTest::mouseClick(extraction ? window.BDelmin : window.BUnion, Qt::LeftButton);

    QVERIFY(!quiz.rescued);
    const std::vector<const TLessonStep *> steps = NewestCommand(program.Lesson);
    // The last step of the command, which belongs to no question but has to repeat the last
    // verdict.
    const TLessonStep &closing = *steps.back();
    QVERIFY(std::holds_alternative<TFinishedEvent>(closing.Event));
    // Read after the click has come back, so this is the sentence that stays on screen.
    const QString line = program.Narration->Sentence();
    // The command's result first, as always, then the verdict on its last question.
    QVERIFY2(line.startsWith(QStringLiteral("Done: ")), qPrintable(line));
    // "Right:" and "Wrong:" open the two forms of a verdict, so their absence shows that no
    // verdict at all is repeated.
    if (verdict.isEmpty())
        QVERIFY2(!line.contains(QStringLiteral("Right:")) && !line.contains(QStringLiteral("Wrong:")), qPrintable(line));
    else
        QVERIFY2(line.endsWith(QLatin1Char(' ') + verdict), qPrintable(line));
    // What a screen reader is told, and what the lesson keeps of the step.
    QCOMPARE(QAccessible::queryAccessibleInterface(program.Narration)->text(QAccessible::Name), line);
    // Here the verdict is part of the narration itself. In the steps that have a question it is
    // kept in the remark, with the score, which is why the remark of this step has to be empty.
    QCOMPARE(closing.Narration, line);
    QVERIFY(closing.Remark.isEmpty());
}


// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestPredict)
#include "TestPredict.moc"
