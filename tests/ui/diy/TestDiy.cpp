// Do it yourself mode in the whole program: the worked union and the
// worked extraction made by drag, by two clicks and by the keys, each
// step's picture and narration the program's own; a wrong move of every
// kind leaving the drawing area pixel for pixel as it was and saying the
// model's sentence; Finished too early, Show me and the score in the strip,
// the remarks, the transcript and the handout; with the mode off exactly
// today's pauses; the box (key D, excluding Predict, in the Tab order after
// it) read at the next command; Predict ticked, the history and About while
// a move waits; the roots as accessible objects and the rings on screen only.

#include "AboutU.h"
#include "DiyDriver.h"
#include "MainWindowFixture.h"
#include "ProgramFixture.h"
#include "TDiy.h"
#include "TDiyMarks.h"
#include "TDiyTexts.h"
#include "TFMain.h"
#include "THistoryView.h"
#include "TImage.h"
#include "TLesson.h"
#include "TLessonPdf.h"
#include "TNarrationLine.h"
#include "TPredict.h"
#include "TPredictMarks.h"
#include "TProgram.h"
#include "TSeedActions.h"
#include "TStatusLabel.h"
#include "TStepGate.h"
#include "TTranscript.h"

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QFrame>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <variant>
#include <vector>

using namespace DiyDriver;
using namespace MainWindowFixture;
using namespace ProgramFixture;

namespace {

// The worked examples' right moves, step by step.
const QStringList UnionMoves{"42 under 8", "17 under 8", "12 under 8", "Finished"};
// Removing 9 leaves its children, 41 (order 0) and 15 over 77 (order 1), beside 30 (order 0) and
// 25 over 50 (order 1). 41 under 30 makes a third tree of order 1, so the first of the three stays
// and 25 goes under 15. Orders 1 and 2 remain, which no link can join, hence Finished.
const QStringList ExtractionMoves{"remove 9", "41 under 30", "25 under 15", "Finished"};

// The sentence the narration line says after a wrong move. The reason comes without its full stop,
// because the same text is also quoted inside the "Wrong try" remarks.
QString Sentence(const QString &reason)
{
    return QStringLiteral("Wrong move: %1.").arg(reason);
}

// A point on a ring drawn around the root circle at place: its top, 18
// pixels above the circle's centre, or 20 for the keyboard's ring around a
// ringed root.
QPoint RingPoint(const QRect &place, int distance = 18)
{
    // Half the width is added to the corner rather than calling QRect::center(), which for an even
    // width lands one pixel further left and up, as Qt's right and bottom edges are inclusive.
    return QPoint(place.x() + place.width() / 2, place.y() + place.height() / 2 - distance);
}

// Asks the accessibility layer for a widget's text, as a screen reader would. A widget without an
// interface gives an empty string, so the comparison fails instead of the test crashing.
QString AccessibleText(QWidget *widget, QAccessible::Text which)
{
    // Qt keeps the interface in its own cache, so it is not deleted here.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(which) : QString();
}

} // namespace

// Every test builds its own TProgram, so no score, lesson or ticked box carries over. Apart from
// the layout test, each ticks what it needs, creates a Learner and then calls RunCommand, which
// comes back once the command has ended; the learner's moves happen inside that call. QVERIFY and
// QCOMPARE merely return from the function they stand in, so the callbacks store what they see in
// locals and the test checks those afterwards.
class TestDiy : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void workedExamplesByHand_data();
    void workedExamplesByHand();
    void wrongMovesChangeNothing_data();
    void wrongMovesChangeNothing();
    void finishedTooEarlyThenShowMe();
    void scoreInStripRemarksTranscriptAndHandout_data();
    void scoreInStripRemarksTranscriptAndHandout();
    void modeOffKeepsTodaysPauses_data();
    void modeOffKeepsTodaysPauses();
    void boxKeyLayoutAndPredictExcluded();
    void boxTakesEffectAtTheNextCommand();
    void predictTickedWhileAMoveWaitsEndsTheMode();
    void historyAndAboutWhileAMoveWaits();
    void ringsAreOnScreenOnlyAndRootsAccessible();
};

void TestDiy::initTestCase()
{
    // Each test's window goes away with its program. By Qt's default the closing of the last
    // window can ask the application to quit, which would end the event loops the later tests wait
    // in.
    qApp->setQuitOnLastWindowClosed(false);
}

// Qt Test calls this before the test of the same name and runs the test once for each row: two
// set-ups by three ways of moving, six rows such as "union by drag".
void TestDiy::workedExamplesByHand_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("how");

    // Plain char pointers may fill the QString columns, since QTestData converts them; the column
    // types must otherwise match exactly what is streamed in.
    for (const char *setup : {"union", "extraction"}) {
        for (const char *how : {"drag", "clicks", "keys"})
            QTest::addRow("%s by %s", setup, how) << setup << how;
    }
}

// Runs the same command twice, first as the program does it and then with every move made by the
// learner, and compares the two recordings step by step.
void TestDiy::workedExamplesByHand()
{
    QFETCH(QString, setup);
    QFETCH(QString, how);

    QString focusAfter;
    // The reference program is created and destroyed inside this call, before the learner's
    // program exists, so the two do not compete for the keyboard focus. The steps come back as
    // copies and outlive it.
    const std::vector<ShownStep> own = ProgramsOwnSteps(setup, &focusAfter);
    // An empty list means that the set-up failed there; own.size() - 1 is also taken below as the
    // closing step.
    QVERIFY(!own.empty());
    TProgram program;
    QVERIFY(Prepare(program, setup));
    TFMain &window = program.FMain;
    program.Diy->Box()->setChecked(true);
    const QStringList moves = IsExtraction(setup) ? ExtractionMoves : UnionMoves;
    // Created after Prepare, as in ProgramsOwnSteps, so neither recording holds the steps that
    // made the first heap and the indexes of both lists match.
    StepRecorder recorder(program);
    QSignalSpy gates(window.Gate, &TStepGate::Entered);
    // The index into moves is the number of the wait, so there must be one wait for each entry. A
    // move judged wrong leaves its wait open, and the learner's rescue timer then ends it.
    Learner learner(program, [&](int step, const TMoveCheck &) { Make(program, moves[step], how); });
    // The roots take the focus while a move waits and give it back after,
    // where it is after the command without the mode.
    window.CBManual->setFocus(Qt::OtherFocusReason);

    RunCommand(program, setup);

    // Checked first: after a rescue some step was made by Show me, and the comparisons below would
    // report consequences rather than the cause.
    QVERIFY(!learner.rescued);
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
    // One wait for each move, Finished included, although Finished adds no step of its own to the
    // recording.
    QCOMPARE(learner.steps, moves.size());
    for (bool offered : learner.offered)
        QVERIFY(offered);
    // The learner's moves made exactly the program's steps and pauses: the
    // same pictures pixel for pixel and the same sentences, each after its
    // verdict; the closing sentence ends with the verdict on Finished.
    QCOMPARE(recorder.steps.size(), own.size());
    // The second number is that of the links: 41 under 30 and 25 under 15 in the extraction, three
    // links in the union.
    QCOMPARE(gates.size(), IsExtraction(setup) ? 2 + 2 : 2 + 3);
    // Index of the next move to be matched with a recorded step. It advances on a link or a pick,
    // not on the command's other steps.
    int link = 0;
    for (std::size_t i = 0; i < own.size(); ++i) {
        QVERIFY2(recorder.steps[i].picture == own[i].picture, qPrintable(QString::number(i)));
        const bool closing = i + 1 == own.size();
        // The pick is not a linked event, so it is recognised by its place: the first step the
        // extraction shows.
        const bool made = recorder.steps[i].link || (IsExtraction(setup) && i == 0);
        if (closing) {
            // Finished has no step to carry its verdict, so the verdict becomes part of the
            // closing narration itself and is therefore also what is said.
            QCOMPARE(recorder.steps[i].narration, own[i].narration + QStringLiteral(" Right first time: Finished."));
            QCOMPARE(recorder.steps[i].said, recorder.steps[i].narration);
        } else if (made) {
            // Here the verdict goes in front of what is said while the recorded narration stays
            // the program's own. For the union's first link the line says "Right first time: 42
            // under 8." and then the step's sentence.
            const QString verdict = QStringLiteral("Right first time: %1.").arg(moves[link++]);
            QCOMPARE(recorder.steps[i].narration, own[i].narration);
            QCOMPARE(recorder.steps[i].said, verdict + QLatin1Char(' ') + own[i].narration);
            // Compared by its beginning, because the score that follows changes with each move.
            QVERIFY2(recorder.steps[i].remark.startsWith(verdict + QStringLiteral(" Score: ")),
                     qPrintable(recorder.steps[i].remark));
        } else {
            QCOMPARE(recorder.steps[i].narration, own[i].narration);
            QCOMPARE(recorder.steps[i].said, own[i].narration);
            QVERIFY(recorder.steps[i].remark.isEmpty());
        }
    }
    // Every move but Finished has been matched with a step, so no link was left out or recorded
    // twice.
    QCOMPARE(link, moves.size() - 1);
    const TDiyTally &tally = program.Diy->Score().Command();
    // Finished counts as a consolidation move: three links and Finished make 4 for the union, two
    // links and Finished make 3 for the extraction, whose pick is counted apart in Picks.
    QCOMPARE(tally.Moves, 3 + (IsExtraction(setup) ? 0 : 1));
    QCOMPARE(tally.MovesRight, tally.Moves);
    QCOMPARE(tally.Picks, IsExtraction(setup) ? 1 : 0);
    QVERIFY(!program.Diy->Marks()->isVisible());
    // The box is still ticked, so the button stays in the panel, but with no move waiting it must
    // not work.
    QVERIFY(!program.Diy->FinishedButton()->isEnabled());
    QVERIFY(!window.CommandRunning());
    // The union joins 3 keys and 5 keys into 8; the extraction takes one of 7.
    QCOMPARE(window.CurrentHeap->Count, IsExtraction(setup) ? 6 : 8);
}

// Each row breaks one rule of the model at a chosen step. "second under first" and "second" are
// labels for rows with equal keys, which Make cannot tell apart by key; the test turns them into
// positions.
void TestDiy::wrongMovesChangeNothing_data()
{
    QTest::addColumn<QString>("setup");
    // The step of the command the wrong move is made at (the ones before
    // are shown), the move, how it is made, and the model's reason.
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("move");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("reason");

    // 42 stands alone (order 0) while 17 has 58 below it (order 1).
    QTest::newRow("orders differ, by two clicks")
        << "union" << 0 << "42 under 17" << "clicks"
        << "Only trees of the same order can be linked: these have orders 0 and 1";
    // The dragged tree is the one of order 2, yet the sentence names order 0 first.
    QTest::newRow("orders differ, the later tree dragged") << "union" << 0 << "12 under 8" << "drag"
                                                           << "Only trees of the same order can be linked: these have orders 0 and 2";
    // Both trees have order 0 and are the pair due next, so the order of the keys is the one thing
    // wrong.
    QTest::newRow("heap order, by drag") << "union" << 0 << "8 under 42" << "drag"
                                         << "42 cannot go above 8: the smaller key must be the root";
    // By step 2 the first two links are shown, 42 and then 17 under 8. The tree of 8 then has
    // order 2 like that of 12, and the pair is right but upside down.
    QTest::newRow("heap order, by the keys") << "union" << 2 << "8 under 12" << "keys"
                                             << "12 cannot go above 8: the smaller key must be the root";
    // 17 and 5 both have order 1 and 5 is the smaller, so the link would be valid by itself. It
    // comes too soon, as 42 and 7 of order 0 are still to be linked.
    QTest::newRow("not the next pair") << "pairs" << 0 << "17 under 5" << "clicks"
                                       << "Consolidation works from the left: first the two trees of order 0";
    // After 42 under 7 the trees of 7, 17 and 5 all have order 1. Putting 7 under 17 would break
    // heap order too, so this row also fixes which of the two reasons is given.
    QTest::newRow("first of three") << "pairs" << 1 << "7 under 17" << "drag"
                                    << "Of three trees of order 1 the first stays; link the last two";
    // Two trees of the single key 7: the right move is the first under the second, so the reverse
    // is wrong although neither key is smaller.
    QTest::newRow("equal keys") << "sevens" << 0 << "second under first" << "clicks"
                                << "On equal keys the later tree's root becomes the parent";
    // At step 1 the tree of 8 has grown to order 1 and meets that of 17.
    QTest::newRow("Finished too early") << "union" << 1 << "Finished" << "clicks"
                                        << "Not finished: two trees of order 1 are still in the list";
    QTest::newRow("not the smallest, by a click") << "extraction" << 0 << "remove 30" << "clicks"
                                                  << "9 is smaller than 30";
    QTest::newRow("not the smallest, by the keys") << "extraction" << 0 << "remove 25" << "keys"
                                                   << "9 is smaller than 25";
    // The roots are 4 (order 0) and 4 over 9 (order 1). Picking the later one takes a smallest
    // key, but from the wrong tree.
    QTest::newRow("not the first of equal keys") << "fours" << 0 << "second" << "clicks"
                                                 << "Both are 4: on equal keys the first tree's root goes";
}

// Brings the command to the row's step by Show me, makes the one wrong move there, checks that
// nothing but the narration reacted, and lets Show me finish the command.
void TestDiy::wrongMovesChangeNothing()
{
    QFETCH(QString, setup);
    QFETCH(int, step);
    QFETCH(QString, move);
    QFETCH(QString, how);
    QFETCH(QString, reason);

    TProgram program;
    QVERIFY(Prepare(program, setup));
    TFMain &window = program.FMain;
    program.Diy->Box()->setChecked(true);
    QImage pictureBefore;
    QImage seenBefore;
    std::vector<std::pair<int, int>> rootsBefore;
    QString said;
    bool stillWaiting = false;
    int judgedWrong = 0;
    // Counts every wrong verdict of the whole command. The final 1 therefore also proves that the
    // steps made by Show me are not judged wrong.
    QObject::connect(program.Diy, &TDiy::Judged, program.Diy, [&](bool right) { judgedWrong += right ? 0 : 1; });
    // The heap as pairs of order and root key in list order, enough to notice a link, a removal or
    // a reordering.
    const auto roots = [&] {
        std::vector<std::pair<int, int>> list;
        for (const auto &tree : window.CurrentHeap->Trees())
            list.emplace_back(tree->Degree(), tree->Root()->Key);
        return list;
    };
    QString words;
    // Steps before and after the row's step are both shown, so the wrong try is the learner's
    // single move.
    Learner learner(program, [&](int at, const TMoveCheck &check) {
        if (at != step) {
            Make(program, QStringLiteral("Show me"), QStringLiteral("clicks"));
            return;
        }
        // Two images are kept because they can differ: the heap's own picture, and the area as the
        // user sees it, where rings may lie on top.
        pictureBefore = window.IVisual->Picture()->Image().copy();
        seenBefore = Seen(window);
        rootsBefore = roots();
        // Equal keys are named by their places.
        if (move == u"second under first") {
            // The words are taken before the clicks, while the wait this check belongs to is
            // certain to be open. The child's position comes first, here 1 under 0, matching the
            // order of the two clicks.
            words = check.Words(TMove::Link(1, 0));
            ClickRoot(program, 1);
            ClickRoot(program, 0);
        } else if (move == u"second") {
            words = check.Words(TMove::Pick(1));
            ClickRoot(program, 1);
        } else {
            words = move;
            Make(program, move, how);
        }
        // Read before Show me below replaces the sentence. If the area or the heap changed, a note
        // is appended to it, so the later comparison fails and tells why.
        said = program.Narration->Sentence();
        stillWaiting = program.Diy->Check() != nullptr && program.Diy->Marks()->isVisible();
        // Nothing changed: the heap, its picture and what the area shows;
        // only the keyboard's ring stays on the root it was moved to.
        if (window.IVisual->Picture()->Image() != pictureBefore || roots() != rootsBefore
            || (how != u"keys" && Seen(window) != seenBefore))
            said += QStringLiteral(" (the area or the heap changed)");
        // A wrong move keeps the wait open, so without this the command would stand still until
        // the rescue timer fired.
        Make(program, QStringLiteral("Show me"), QStringLiteral("keys"));
    });

    RunCommand(program, setup);

    QVERIFY(!learner.rescued);
    QCOMPARE(said, Sentence(reason));
    QVERIFY(stillWaiting);
    QCOMPARE(judgedWrong, 1);
    // The wrong try outlasts the wait and is still in the score when the command has ended.
    QCOMPARE(program.Diy->Score().WrongTries().size(), std::size_t(1));
    QCOMPARE(program.Diy->Score().WrongTries().front().Reason, reason);
    // The wrong try goes with the step that was then shown into the lesson.
    const QString wrongTry = QStringLiteral("Wrong try (%1): %2.").arg(words, reason);
    // The remarks of the whole command are joined because the step that takes the wrong try
    // differs from row to row; a count of 1 shows that exactly one step took it.
    QString remarks;
    for (const TLessonStep *recorded : NewestCommand(program.Lesson))
        remarks += recorded->Remark + QLatin1Char('\n');
    QCOMPARE(remarks.count(wrongTry), 1);
    QVERIFY(Transcript(program.Lesson).contains(wrongTry));
    // Shown, the step counts as neither made nor right.
    QCOMPARE(program.Diy->Score().Command().MovesRight + program.Diy->Score().Command().PicksRight, 0);
}

// Goes through the union without a single right move: F too early at the first wait, then S at
// every wait.
void TestDiy::finishedTooEarlyThenShowMe()
{
    TProgram program;
    QVERIFY(Prepare(program, QStringLiteral("union")));
    program.Diy->Box()->setChecked(true);
    QStringList shown;
    // At step 0 both keys go into the same wait, as the refused Finished does not end it. That is
    // why shown gets five entries from four waits.
    Learner learner(program, [&](int step, const TMoveCheck &check) {
        if (step == 0) {
            QTest::keyClick(KeyTarget(program), Qt::Key_F);
            shown.append(program.Narration->Sentence());
        }
        // The model's next move is put into words before S makes it; afterwards the check would no
        // longer be at this step.
        shown.append(check.Words(check.Next()));
        QTest::keyClick(KeyTarget(program), Qt::Key_S);
    });

    RunCommand(program, QStringLiteral("union"));

    QVERIFY(!learner.rescued);
    // Show me made every step, the closing Finished too.
    QCOMPARE(shown, (QStringList{Sentence("Not finished: two trees of order 0 are still in the list"), "42 under 8",
                                 "17 under 8", "12 under 8", "Finished"}));
    const TDiyTally &tally = program.Diy->Score().Command();
    // Three links and Finished. Moves stays 0, so neither a shown step nor the wrong try before
    // one counts as a move made.
    QCOMPARE(tally.MovesShown, 4);
    QCOMPARE(tally.Moves, 0);
    // Eight keys fit in a single tree of order 3.
    QCOMPARE(program.FMain.CurrentHeap->Trees().size(), std::size_t(1));
    const std::vector<const TLessonStep *> steps = NewestCommand(program.Lesson);
    // Index 2 is the first link, as the union begins with two steps that need no move. The
    // beginning alone is compared because the wrong try of this step follows the score.
    QVERIFY(steps[2]->Remark.startsWith(QStringLiteral("Shown: 42 under 8. Score: shown: 1.")));
    QVERIFY2(steps.back()->Narration.endsWith(QStringLiteral(" Shown: Finished, as no two trees share an order.")),
             qPrintable(steps.back()->Narration));
    // What is said last is the closing narration with its verdict, not a prompt left over from the
    // wait.
    QCOMPARE(program.Narration->Sentence(), steps.back()->Narration);
}

void TestDiy::scoreInStripRemarksTranscriptAndHandout_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<QString>("strip");

    QTest::newRow("a short seed: the whole score")
        << quint32(42) << "seed 42  ·  Do it yourself 2 of 3 right first time, 1 shown";
    QTest::newRow("the longest seed: the whole score, cut on screen and whole in the tooltip")
        << quint32(4294967295u) << "seed 4294967295  ·  Do it yourself 2 of 3 right first time, 1 shown";
}

void TestDiy::scoreInStripRemarksTranscriptAndHandout()
{
    QFETCH(quint32, seed);
    QFETCH(QString, strip);

    TProgram program;
    QVERIFY(Prepare(program, QStringLiteral("union")));
    program.Seeds->Use(seed);
    program.Diy->Box()->setChecked(true);
    // Finished too early, then the right link; Show me; a right link; Finished.
    Learner learner(program, [&](int step, const TMoveCheck &) {
        if (step == 0)
            Make(program, QStringLiteral("Finished"), QStringLiteral("clicks"));
        Make(program, step == 1 ? QStringLiteral("Show me") : UnionMoves[step], QStringLiteral("clicks"));
    });

    RunCommand(program, QStringLiteral("union"));

    QVERIFY(!learner.rescued);
    QCOMPARE(program.Status->text(), strip);
    // The strip is too narrow for the whole: a screen reader and the tooltip have it.
    QCOMPARE(program.Status->toolTip(), strip);
    QCOMPARE(QAccessible::queryAccessibleInterface(program.Status)->text(QAccessible::Name), strip);
    const QString score = QStringLiteral("consolidation moves right first time: 2 of 3; shown: 1");
    QCOMPARE(TDiyTexts::Score(program.Diy->Score().Session()), score);
    const std::vector<const TLessonStep *> steps = NewestCommand(program.Lesson);
    QCOMPARE(steps.size(), std::size_t(6));
    const QString wrongTry =
        QStringLiteral("Wrong try (Finished): Not finished: two trees of order 0 are still in the list.");
    const QStringList remarks{
        QString(),
        QString(),
        "Right after 1 wrong try: 42 under 8. Score: consolidation moves right first time: 0 of 1. " + wrongTry,
        "Shown: 17 under 8. Score: consolidation moves right first time: 0 of 1; shown: 1.",
        "Right first time: 12 under 8. Score: consolidation moves right first time: 1 of 2; shown: 1.",
        "Score: " + score + ". This command: Consolidation moves right first time: 2 of 3, 1 shown.",
    };
    for (std::size_t i = 0; i < steps.size(); ++i)
        QCOMPARE(steps[i]->Remark, remarks[qsizetype(i)]);
    // Said when each step is shown, the verdict in front of the step's own sentence.
    QCOMPARE(program.Narration->Sentence(), steps.back()->Narration);
    QVERIFY(steps.back()->Narration.endsWith(QStringLiteral(" Right first time: Finished.")));

    // The transcript and the handout carry every remark, the wrong try too.
    const QString transcript = Transcript(program.Lesson);
    for (const QString &remark : remarks) {
        if (!remark.isEmpty())
            QVERIFY2(transcript.contains(remark), qPrintable(remark));
    }
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("poppler-utils (pdftotext) is not installed");
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("lesson.pdf"));
    QCOMPARE(TLessonPdf::Save(program.Lesson, TLessonHeading{}, path), QString());
    QProcess process;
    process.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {path, QStringLiteral("-")});
    QVERIFY(process.waitForFinished(20000));
    const QString text =
        QString::fromUtf8(process.readAllStandardOutput()).replace(QRegularExpression(QStringLiteral("\\s+")), " ");
    QVERIFY2(text.contains(wrongTry), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Shown: 17 under 8. Score: consolidation moves right first time: 0 of 1; shown: 1.")));
}

void TestDiy::modeOffKeepsTodaysPauses_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("diy");

    QTest::newRow("union, mode off") << "union" << false;
    QTest::newRow("union, mode on") << "union" << true;
    QTest::newRow("extraction, mode off") << "extraction" << false;
    QTest::newRow("extraction, mode on") << "extraction" << true;
}

// Runs each command with Manual ticked and inspects every pause, to show that the mode adds waits
// between the pauses but does not change their number or what they offer.
void TestDiy::modeOffKeepsTodaysPauses()
{
    QFETCH(QString, setup);
    QFETCH(bool, diy);

    TProgram program;
    QVERIFY(Prepare(program, setup));
    TFMain &window = program.FMain;
    window.CBManual->setChecked(true);
    program.Diy->Box()->setChecked(diy);
    // Read after the box is set, so a later difference can come from the command alone.
    const QString statusBefore = program.Status->text();
    // At every gate: the step's own sentence (after its verdict in the
    // mode), no marks, no move awaited, and a hold for Next step.
    QStringList faults;
    int gates = 0;
    // Runs inside the command, where a failed check could not end the test, so faults are
    // collected as text and judged at the end.
    QObject::connect(window.Gate, &TStepGate::Entered, &window, [&] {
        ++gates;
        const TLessonStep &step = program.Lesson.Steps().back();
        if (!program.Narration->Sentence().endsWith(step.Narration))
            faults.append(QStringLiteral("gate %1 says \"%2\"").arg(gates).arg(program.Narration->Sentence()));
        if (program.Diy->Marks()->isVisible() || program.Diy->Check())
            faults.append(QStringLiteral("a move offered at gate %1").arg(gates));
        // Entered is handled before the hold can be observed; the zero timer looks once the gate
        // has gone back to the event loop, and then presses Next step so that the command goes on.
        QTimer::singleShot(0, &window, [&] {
            if (!window.Gate->AwaitingStep)
                faults.append(QStringLiteral("gate %1 did not hold").arg(gates));
            QTest::mouseClick(window.BName, Qt::LeftButton);
        });
    });
    const QStringList moves = IsExtraction(setup) ? ExtractionMoves : UnionMoves;
    // Connected with the mode off as well: its count of 0 then proves that no move was awaited.
    Learner learner(program, [&](int step, const TMoveCheck &) { Make(program, moves[step], "clicks"); });

    RunCommand(program, setup);

    QVERIFY(!learner.rescued);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    // Two pauses of the command's own and one per link; the extraction's last comes after its end.
    QCOMPARE(gates, IsExtraction(setup) ? 1 + 2 + 1 : 2 + 3);
    QCOMPARE(learner.steps, diy ? moves.size() : 0);
    QCOMPARE(program.Diy->FinishedButton()->isVisible(), diy);
    // With the mode off the command leaves no trace of it, neither a score in the strip nor a
    // remark in the lesson.
    if (!diy) {
        QCOMPARE(program.Status->text(), statusBefore);
        for (const TLessonStep *step : NewestCommand(program.Lesson))
            QVERIFY(step->Remark.isEmpty());
    }
}

// No heap is made and no command runs here, so the box and its two actions are seen in their
// resting state.
void TestDiy::boxKeyLayoutAndPredictExcluded()
{
    TProgram program;
    QVERIFY(ShowProgram(program));
    TFMain &window = program.FMain;
    QCheckBox *box = program.Diy->Box();
    QCheckBox *predict = program.Predict->Box();
    QPushButton *finished = program.Diy->FinishedButton();
    QPushButton *showMe = program.Diy->ShowMeButton();
    QCOMPARE(box->parentWidget(), window.Panel2);
    QCOMPARE(AccessibleText(box, QAccessible::Name), QStringLiteral("Do it yourself"));

    // D ticks and unticks the box; a count field keeps its letters.
    QVERIFY(!box->isChecked());
    QVERIFY(!finished->isVisible());
    QTest::keyClick(&window, Qt::Key_D);
    QVERIFY(box->isChecked());
    // The D now goes to the focused field, so the box must stay as the key before left it.
    window.ENodeN1->setFocus();
    QTest::keyClick(window.ENodeN1, Qt::Key_D);
    QVERIFY(box->isChecked());

    // The two actions are shown with the box, in the pacing panel's free
    // space, clear of every other control, but work only while a move waits.
    QVERIFY(finished->isVisible() && showMe->isVisible());
    QCOMPARE(AccessibleText(finished, QAccessible::Name), QStringLiteral("Finished"));
    QCOMPARE(AccessibleText(showMe, QAccessible::Name), QStringLiteral("Show me"));
    for (QWidget *control : std::initializer_list<QWidget *>{box, finished, showMe}) {
        QVERIFY(QRect(0, 0, 737, 57).contains(control->geometry()));
        // geometry() is relative to the parent, so the rectangles can be compared among direct
        // children of the panel but not with widgets nested deeper. The three controls are also
        // checked against one another.
        for (QWidget *other : window.Panel2->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (other != control && other->isVisible())
                QVERIFY2(!other->geometry().intersects(control->geometry()), qPrintable(other->objectName()));
        }
    }
    QVERIFY(!finished->isEnabled() && !showMe->isEnabled());

    // Ticking one mode unticks the other.
    QTest::mouseClick(predict, Qt::LeftButton);
    // The exclusion is tried in both directions, here by a click on Predict and below by D, so
    // that neither box wins just because of how it was ticked.
    QVERIFY(predict->isChecked());
    QVERIFY(!box->isChecked());
    QVERIFY(!finished->isVisible());
    QTest::keyClick(&window, Qt::Key_D);
    QVERIFY(box->isChecked());
    QVERIFY(!predict->isChecked());

    // Tab goes from Predict to the box and on to Next step, past the
    // actions while they cannot be used.
    predict->setFocus(Qt::TabFocusReason);
    // Qt leaves disabled widgets out of the Tab order, which is why the two visible actions are
    // passed over.
    QTest::keyClick(predict, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), box);
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window.BName);
    QTest::keyClick(window.BName, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), box);
    QTest::keyClick(box, Qt::Key_Space);
    QVERIFY(!box->isChecked());
}

// The mode is settled when a command starts. The box is therefore changed in the middle of two
// commands, ticked during a union and unticked during an extraction, and each must run on as it
// began.
void TestDiy::boxTakesEffectAtTheNextCommand()
{
    TProgram program;
    QVERIFY(Prepare(program, QStringLiteral("union")));
    TFMain &window = program.FMain;
    window.CBManual->setChecked(true);
    // Ticked at the union's first pause: the union still runs as the program's.
    bool ticked = false;
    QObject::connect(window.Gate, &TStepGate::Entered, &window, [&] {
        QTimer::singleShot(0, &window, [&] {
            // D toggles, so it is sent at the first pause alone; a second one would untick the box
            // again. The click on Next step is needed at every pause, the extraction's too.
            if (!ticked) {
                ticked = true;
                QTest::keyClick(&window, Qt::Key_D);
            }
            QTest::mouseClick(window.BName, Qt::LeftButton);
        });
    });
    // Unticked at the extraction's first move: the extraction stays the learner's.
    const QStringList moves{"remove 8", "Finished"};
    // The union must not reach this callback, so step 0 is the extraction's pick of 8.
    Learner learner(program, [&](int step, const TMoveCheck &) {
        if (step == 0)
            QTest::mouseClick(program.Diy->Box(), Qt::LeftButton);
        Make(program, moves[step], QStringLiteral("clicks"));
    });

    RunCommand(program, QStringLiteral("union"));
    QVERIFY(program.Diy->Box()->isChecked());
    QCOMPARE(learner.steps, 0);
    QTest::mouseClick(window.BDelmin, Qt::LeftButton);

    QVERIFY(!learner.rescued);
    QVERIFY(!program.Diy->Box()->isChecked());
    // The pick of 8, whose children 0/42 1/17 2/12 share no order, and Finished.
    QCOMPARE(learner.steps, 2);
    // One pick and one Finished, both still scored although the box was unticked before either was
    // made.
    QCOMPARE(program.Diy->Score().Command().Picks + program.Diy->Score().Command().Moves, 2);
    // With the box unticked the actions go once the command is over, where a ticked box would keep
    // them visible.
    QVERIFY(!program.Diy->FinishedButton()->isVisible());
}

// Ticks Predict at the union's second wait, which hands the rest of the command over: the waiting
// link to the program, the link after it to Predict's question.
void TestDiy::predictTickedWhileAMoveWaitsEndsTheMode()
{
    TProgram program;
    QVERIFY(Prepare(program, QStringLiteral("union")));
    program.Diy->Box()->setChecked(true);
    int questions = 0;
    QObject::connect(program.Predict, &TPredict::Asked, program.Predict, [&] {
        ++questions;
        // Any answer will do, as it is not checked; without one the command would wait at the
        // question. It is sent from the event loop, after the handlers of Asked have returned.
        QTimer::singleShot(0, program.Predict, [&] { QTest::keyClick(KeyTarget(program), Qt::Key_1); });
    });
    QString saidAfter;
    bool waitEnded = false;
    Learner learner(program, [&](int step, const TMoveCheck &) {
        if (step == 1) {
            QTest::mouseClick(program.Predict->Box(), Qt::LeftButton);
            // Checked right after the click, so the wait must end and the roots must go at once
            // rather than at the next step.
            waitEnded = program.Diy->Check() == nullptr && !program.Diy->Marks()->isVisible();
            saidAfter = program.Narration->Sentence();
            // Returns without a move: the program has to make this link by itself.
            return;
        }
        Make(program, UnionMoves[step], QStringLiteral("drag"));
    });

    RunCommand(program, QStringLiteral("union"));

    QVERIFY(!learner.rescued);
    QVERIFY(waitEnded);
    // The second link is the program's, and Predict asks of the third.
    QCOMPARE(learner.steps, 2);
    QCOMPARE(questions, 1);
    QVERIFY(!program.Diy->Active());
    QVERIFY(!program.Diy->Box()->isChecked());
    const std::vector<const TLessonStep *> steps = NewestCommand(program.Lesson);
    // steps[2] is the first link. Its own sentence is back on the line, in place of the prompt of
    // the wait that was given up.
    QCOMPARE(saidAfter, steps[2]->Narration);
    // The second link was neither made nor shown on request, so it carries no verdict and no
    // score.
    QVERIFY(steps[3]->Remark.isEmpty());
    QCOMPARE(program.FMain.CurrentHeap->Trees().size(), std::size_t(1));
}

void TestDiy::historyAndAboutWhileAMoveWaits()
{
    TProgram program;
    QVERIFY(Prepare(program, QStringLiteral("extraction")));
    TFMain &window = program.FMain;
    program.Diy->Box()->setChecked(true);
    // All flags start as false, so a callback that does not run fails the test as well.
    bool hiddenWhileBack = false;
    bool refusedWhileBack = false;
    bool offeredAgain = false;
    bool panelRefused = false;
    bool aboutShown = false;
    bool waitingAfterAbout = false;
    QTimer closer;
    closer.setInterval(10);
    // About is modal and holds the learner's callback until it closes, so this timer has to close
    // it from inside the dialog's own event loop.
    QObject::connect(&closer, &QTimer::timeout, &window, [&] {
        if (QApplication::activeModalWidget() == &program.About()) {
            aboutShown = true;
            // Stopped before the click, so that no further tick presses the button again while the
            // dialog closes.
            closer.stop();
            QTest::mouseClick(program.About().Button1, Qt::LeftButton);
        }
    });
    Learner learner(program, [&](int step, const TMoveCheck &) {
        if (step == 1) {
            const QString prompt = program.Narration->Sentence();
            QTest::keyClick(&window, Qt::Key_PageUp);
            hiddenWhileBack = program.History->LookingBack() && !program.Diy->Marks()->isVisible();
            // The picture shows an earlier step: neither a root nor Finished is taken.
            program.Diy->Marks()->Press(0);
            // Finished would be wrong here, with 30 and 41 both of order 0. An empty list of wrong
            // tries therefore shows that the press was refused and not judged.
            QTest::mouseClick(program.Diy->FinishedButton(), Qt::LeftButton);
            refusedWhileBack = program.Diy->Check() != nullptr && program.Diy->Score().WrongTries().empty();
            QTest::keyClick(&window, Qt::Key_End);
            offeredAgain = !program.History->LookingBack() && program.Diy->Marks()->isVisible()
                           && program.Narration->Sentence() == prompt;
            // The command panel refuses a second command.
            const THeap *heap = window.CurrentHeap.get();
            // The heap's address is compared, as a second command would put another heap in its
            // place.
            QTest::mouseClick(window.BRandomHeap, Qt::LeftButton);
            panelRefused = window.CurrentHeap.get() == heap && program.Diy->Check() != nullptr;
        }
        if (step == 2) {
            // Must run before the click, which does not return until About is closed.
            closer.start();
            QTest::mouseClick(window.BAbout, Qt::LeftButton);
            // The dialog took the activation with it; the main window must be active again before
            // the roots can have the keyboard.
            window.activateWindow();
            waitingAfterAbout = program.Diy->Check() && program.Diy->Marks()->isVisible()
                                && QTest::qWaitForWindowActive(&window);
        }
        // Steps 1 and 2 also make their right move after the interruption, which shows that the
        // same wait could still be used.
        Make(program, ExtractionMoves[step], QStringLiteral("clicks"));
    });

    RunCommand(program, QStringLiteral("extraction"));

    QVERIFY(!learner.rescued);
    QVERIFY(hiddenWhileBack);
    QVERIFY(refusedWhileBack);
    QVERIFY(offeredAgain);
    QVERIFY(panelRefused);
    QVERIFY(aboutShown);
    QVERIFY(waitingAfterAbout);
    // Two links and Finished, all right first time: going back, the refused presses and About cost
    // nothing in the score.
    QCOMPARE(program.Diy->Score().Command().MovesRight, 3);
    QVERIFY(window.FormEnabled());
}

void TestDiy::ringsAreOnScreenOnlyAndRootsAccessible()
{
    TProgram program;
    QVERIFY(Prepare(program, QStringLiteral("union")));
    TFMain &window = program.FMain;
    program.Diy->Box()->setChecked(true);
    TDiyMarks *marks = program.Diy->Marks();
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(marks);
    QVERIFY(access);
    QAccessible::Role role = QAccessible::NoRole;
    QString group;
    QStringList names;
    QList<QAccessible::Role> roles;
    QString ringedSaid;
    QRgb ringSeen = 0;
    QRgb ringInPicture = 0;
    QRgb noRingBefore = 0;
    QStringList described;
    QList<QRgb> focusSeen;
    bool pressesLinked = false;
    bool letGo = false;
    Learner learner(program, [&](int step, const TMoveCheck &) {
        if (step > 0) {
            Make(program, UnionMoves[step], QStringLiteral("clicks"));
            return;
        }
        role = access->role();
        group = access->text(QAccessible::Name);
        for (int i = 0; i < access->childCount(); ++i) {
            names.append(access->child(i)->text(QAccessible::Name));
            roles.append(access->child(i)->role());
        }
        const QRect first = marks->Places()[0];
        noRingBefore = Seen(window).pixel(RingPoint(first));
        // A screen reader's press rings the root, as a click does.
        access->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        ringedSaid = program.Narration->Sentence();
        ringSeen = Seen(window).pixel(RingPoint(first));
        ringInPicture = AreaPixel(window, RingPoint(first).x(), RingPoint(first).y());
        // Escape lets go of it, before any shortcut of the window takes the
        // key; a second press rings it again.
        QTest::keyClick(marks, Qt::Key_Escape);
        letGo = marks->Chosen() == -1 && program.Narration->Sentence() == group
                && Seen(window).pixel(RingPoint(first)) == White;
        access->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // Tab moves the keyboard's ring from root to root, and says which.
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(marks, Qt::Key_Tab);
            described.append(access->text(QAccessible::Description));
            const int focused = marks->Focused();
            focusSeen.append(
                Seen(window).pixel(RingPoint(marks->Places()[std::size_t(focused)], focused == marks->Chosen() ? 20 : 18)));
        }
        access->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        pressesLinked = program.Diy->Check() == nullptr;
    });

    RunCommand(program, QStringLiteral("union"));

    QVERIFY(!learner.rescued);
    QCOMPARE(role, QAccessible::Grouping);
    QCOMPARE(group, TDiyTexts::Prompt(TDiyPhase::Consolidate));
    QCOMPARE(learner.prompts.front(), group);
    QCOMPARE(names, (QStringList{"root 42, order 0, tree 1 of 4", "root 8, order 0, tree 2 of 4",
                                 "root 17, order 1, tree 3 of 4", "root 12, order 2, tree 4 of 4"}));
    QCOMPARE(roles, QList<QAccessible::Role>(4, QAccessible::Button));
    QCOMPARE(ringedSaid, TDiyTexts::ChosenPrompt(42));
    QCOMPARE(Hex(noRingBefore), Hex(White));
    QCOMPARE(Hex(ringSeen), Hex(TDiyMarks::ChosenColour));
    QCOMPARE(Hex(ringInPicture), Hex(White));
    QVERIFY(letGo);
    QCOMPARE(described, (QStringList{"root 42, order 0, tree 1 of 4", "root 8, order 0, tree 2 of 4",
                                     "root 17, order 1, tree 3 of 4"}));
    for (QRgb colour : focusSeen)
        QCOMPARE(Hex(colour), Hex(TPredictMarks::FocusColour));
    QVERIFY(pressesLinked);
    QCOMPARE(program.Diy->Score().Command().MovesRight, 4);
    QCOMPARE(access->childCount(), 0);
}

// Makes a QApplication and runs the slots. The class has Q_OBJECT in a source file, so the moc
// output must be included below it for the test to link.
QTEST_MAIN(TestDiy)
#include "TestDiy.moc"
