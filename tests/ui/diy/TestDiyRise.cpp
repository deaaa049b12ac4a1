// Do it yourself mode on Decrease key and Delete node: the rise made by
// clicking the parent, by dragging the rising key onto it or by Tab and
// Enter, and Finished where the key stays, each step's picture and sentence
// the program's own, a delete then picked and linked as an extraction; a
// wrong move of every kind changing nothing and saying the model's reason,
// with Finished too early and too late; Show me and the score; and every
// node offered, the rising one ringed on screen only, with its name, and
// offered again after looking back.

#include "DiyDriver.h"
#include "KeyText.h"
#include "MainWindowFixture.h"
#include "ProgramFixture.h"
#include "RiseFixture.h"
#include "TDiy.h"
#include "TDiyMarks.h"
#include "TFMain.h"
#include "THeap.h"
#include "THistoryView.h"
#include "TImage.h"
#include "TLesson.h"
#include "TNarrationLine.h"
#include "TProgram.h"
#include "TSeedActions.h"
#include "TStatusLabel.h"
#include "TStepGate.h"
#include "TTranscript.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <optional>
#include <tuple>
#include <variant>

using namespace DiyDriver;
using namespace ProgramFixture;

namespace {

std::optional<int> NewKeyOf(int newKey)
{
    return newKey < 0 ? std::nullopt : std::optional<int>(newKey);
}

// The index among the offered nodes of the node the move names: "parent"
// (the rising node's parent, whatever its key), "itself", or a key.
int NodeIndex(TProgram &program, const QString &which)
{
    const std::vector<TNodeCircle> &nodes = program.Diy->Nodes();
    const int rising = program.Diy->Marks()->Rising();
    if (rising < 0)
        return -1;
    if (which == u"itself")
        return rising;
    const TNodeCircle &key = nodes[std::size_t(rising)];
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const bool parent = nodes[i].Tree == key.Tree && key.Node > 0 && nodes[i].Node == TTreeRecord::Parent(key.Node);
        if (which == u"parent" ? parent : (int(i) != rising && KeyText(nodes[i].Key) == which))
            return int(i);
    }
    return -1;
}

// Makes one move, the way `how` names ("clicks", "keys" or "drag"): "swap
// with 40", "swap with parent", "swap with itself", "remove −∞", a link
// "12 under 9", "Finished" or "Show me".
void MakeRise(TProgram &program, const QString &move, const QString &how)
{
    if (move.startsWith(u"swap with ")) {
        const int node = NodeIndex(program, move.mid(10));
        if (how == u"keys")
            KeyToRoot(program, node, Qt::Key_Return);
        else if (how == u"drag")
            DragRoot(program, program.Diy->Marks()->Rising(), node);
        else
            ClickRoot(program, node);
        return;
    }
    if (move == u"remove −∞") {
        const int position = PositionOf(*program.Diy->Check(), MinusInfinity);
        if (how == u"keys")
            KeyToRoot(program, position, Qt::Key_Enter);
        else
            ClickRoot(program, position);
        return;
    }
    Make(program, move, how);
}

// The right move of the waiting step, made by clicks.
void MakeRight(TProgram &program)
{
    const TMoveCheck &check = *program.Diy->Check();
    const TMove next = check.Next();
    if (next.Kind == TMoveKind::Swap) {
        MakeRise(program, QStringLiteral("swap with parent"), QStringLiteral("clicks"));
    } else if (next.Kind == TMoveKind::Finished) {
        QTest::mouseClick(program.Diy->FinishedButton(), Qt::LeftButton);
    } else {
        Make(program, check.Words(next), QStringLiteral("clicks"));
    }
}

// The program shown, without pauses, with the example heap on display.
bool Prepare(TProgram &program)
{
    if (!ShowProgram(program))
        return false;
    RiseFixture::ShowHeap(program, RiseFixture::Example());
    return true;
}

// The steps the program shows with the mode off, the pauses it makes, and
// the name of the control that has the focus after it, when Manual had it
// before.
std::vector<ShownStep> ProgramsOwnSteps(int key, int newKey, QString *focusAfter, qsizetype *pauses)
{
    TProgram program;
    if (!Prepare(program))
        return {};
    StepRecorder recorder(program);
    QSignalSpy gates(program.FMain.Gate, &TStepGate::Entered);
    program.FMain.CBManual->setFocus(Qt::OtherFocusReason);
    if (!RiseFixture::Run(program, key, NewKeyOf(newKey)))
        return {};
    *focusAfter = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    *pauses = gates.size();
    return recorder.steps;
}

QString Keys(const THeap &heap)
{
    QStringList keys;
    for (const TTreeRecord &tree : THeapRecord::Of(heap).Trees) {
        for (const std::int32_t key : tree.Keys)
            keys << KeyText(key);
        keys << QStringLiteral("|");
    }
    return keys.join(QLatin1Char(' '));
}

} // namespace

class TestDiyRise : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void workedRisesByHand_data();
    void workedRisesByHand();
    void wrongMovesChangeNothing_data();
    void wrongMovesChangeNothing();
    void showMeMakesTheRise();
    void everyNodeOfferedTheRisingOneRinged();
    void lookingBackWhileARiseWaits();
};

void TestDiyRise::initTestCase()
{
    qApp->setQuitOnLastWindowClosed(false);
}

void TestDiyRise::workedRisesByHand_data()
{
    QTest::addColumn<int>("key");
    // -1 for Delete node.
    QTest::addColumn<int>("newKey");
    QTest::addColumn<QString>("how");
    // The right moves, and the learner's words for each as the verdicts say them.
    QTest::addColumn<QStringList>("moves");
    QTest::addColumn<QStringList>("words");
    // How many of the moves are the rise's, its Finished included.
    QTest::addColumn<int>("riseMoves");

    const QStringList toOne{"swap with 40", "swap with 3", "Finished"};
    const QStringList toOneWords{"swap 1 with 40", "swap 1 with 3", "Finished"};
    const QStringList delete15{"swap with 8", "swap with 3", "Finished", "remove −∞",
                               "12 under 9", "40 under 9",  "9 under 3", "Finished"};
    const QStringList delete15Words{"swap −∞ with 8", "swap −∞ with 3", "Finished", "remove −∞",
                                    "12 under 9",     "40 under 9",     "9 under 3", "Finished"};
    for (const char *how : {"clicks", "keys", "drag"}) {
        QTest::addRow("53 to 1, to the root, by %s", how) << 53 << 1 << how << toOne << toOneWords << 3;
        QTest::addRow("delete 15, by %s", how) << 15 << -1 << how << delete15 << delete15Words << 3;
    }
    QTest::newRow("53 to 5, stays under 3, by clicks")
        << 53 << 5 << "clicks" << QStringList{"swap with 40", "Finished"} << QStringList{"swap 5 with 40", "Finished"}
        << 2;
    QTest::newRow("delete the root 9, by the keys")
        << 9 << -1 << "keys" << QStringList{"Finished", "remove −∞", "Finished"}
        << QStringList{"Finished", "remove −∞", "Finished"} << 1;
}

// The learner's moves make exactly the program's steps and pauses: the
// same pictures pixel for pixel and the same sentences, each made step's
// after its verdict; a delete's closing sentence ends with the verdict on
// its Finished, as an extraction's does.
void TestDiyRise::workedRisesByHand()
{
    QFETCH(int, key);
    QFETCH(int, newKey);
    QFETCH(QString, how);
    QFETCH(QStringList, moves);
    QFETCH(QStringList, words);
    QFETCH(int, riseMoves);

    QString focusAfter;
    qsizetype pauses = 0;
    const std::vector<ShownStep> own = ProgramsOwnSteps(key, newKey, &focusAfter, &pauses);
    QVERIFY(!own.empty());
    TProgram program;
    QVERIFY(Prepare(program));
    TFMain &window = program.FMain;
    program.Diy->Box()->setChecked(true);
    StepRecorder recorder(program);
    QSignalSpy gates(window.Gate, &TStepGate::Entered);
    Learner learner(program, [&](int step, const TMoveCheck &) { MakeRise(program, moves[step], how); });
    window.CBManual->setFocus(Qt::OtherFocusReason);

    QVERIFY(RiseFixture::Run(program, key, NewKeyOf(newKey)));

    QVERIFY(!learner.rescued);
    QCOMPARE(learner.steps, moves.size());
    for (bool offered : learner.offered)
        QVERIFY(offered);
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
    QCOMPARE(recorder.steps.size(), own.size());
    const std::vector<const TLessonStep *> steps = NewestCommand(program.Lesson);
    QCOMPARE(steps.size(), own.size());
    int move = 0;
    for (std::size_t i = 0; i < own.size(); ++i) {
        QVERIFY2(recorder.steps[i].picture == own[i].picture, qPrintable(QString::number(i)));
        const TStepEvent &event = steps[i]->Event;
        const bool closing = std::holds_alternative<TFinishedEvent>(event);
        // Every step but the key's setting follows a move of the learner's,
        // and so does the closing one of a delete, after its links.
        const bool made = !std::holds_alternative<TKeySetEvent>(event) && (!closing || newKey < 0);
        if (!made) {
            QCOMPARE(recorder.steps[i].narration, own[i].narration);
            QCOMPARE(recorder.steps[i].said, own[i].narration);
            // A decrease's closing step ends with the score, as every
            // command's closing step does; the key's setting has no remark.
            if (closing)
                QCOMPARE(recorder.steps[i].remark,
                         QStringLiteral("Score: swaps right first time: %1 of %1. This command: %2")
                             .arg(riseMoves)
                             .arg(program.Diy->Score().Command().Sentence()));
            else
                QVERIFY(recorder.steps[i].remark.isEmpty());
            continue;
        }
        const QString verdict = QStringLiteral("Right first time: %1.").arg(words[move++]);
        if (closing) {
            QCOMPARE(recorder.steps[i].narration, own[i].narration + QLatin1Char(' ') + verdict);
            QCOMPARE(recorder.steps[i].said, recorder.steps[i].narration);
        } else {
            QCOMPARE(recorder.steps[i].narration, own[i].narration);
            QCOMPARE(recorder.steps[i].said, verdict + QLatin1Char(' ') + own[i].narration);
            QVERIFY2(recorder.steps[i].remark.startsWith(verdict + QStringLiteral(" Score: ")),
                     qPrintable(recorder.steps[i].remark));
        }
        if (std::holds_alternative<TSettledEvent>(event))
            QVERIFY2(recorder.steps[i].remark.contains(
                         QStringLiteral("swaps right first time: %1 of %1").arg(riseMoves)),
                     qPrintable(recorder.steps[i].remark));
    }
    QCOMPARE(move, moves.size());
    QCOMPARE(gates.size(), pauses);
    const TDiyTally &tally = program.Diy->Score().Command();
    QCOMPARE(tally.Swaps, riseMoves);
    QCOMPARE(tally.SwapsRight, riseMoves);
    QCOMPARE(tally.Picks, newKey < 0 ? 1 : 0);
    QCOMPARE(tally.Moves, int(moves.size()) - riseMoves - tally.Picks);
    QVERIFY(program.Status->text().contains(QStringLiteral("Do it yourself %1 of %1 right first time").arg(moves.size())));
    QVERIFY(!program.Diy->Marks()->isVisible());
    QVERIFY(!program.Diy->FinishedButton()->isEnabled());
    QVERIFY(!window.CommandRunning());
    QCOMPARE(window.CurrentHeap->Count, newKey < 0 ? 8 : 9);
}

void TestDiyRise::wrongMovesChangeNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("newKey");
    // The step of the rise the wrong move is made at (the ones before are
    // shown), the move, how it is made, and the model's reason.
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("move");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("reason");

    QTest::newRow("a node under the root, not the parent, by a click")
        << 53 << 5 << 0 << "swap with 12" << "clicks"
        << "12 is not the parent of 5: it changes places only with its parent, 40";
    QTest::newRow("the rising node itself, by the keys")
        << 53 << 5 << 0 << "swap with itself" << "keys"
        << "That is 5 itself: it changes places only with its parent, 40";
    QTest::newRow("a node of another tree, dragged onto")
        << 53 << 5 << 0 << "swap with 9" << "drag" << "9 is not the parent of 5: it changes places only with its parent, 40";
    QTest::newRow("Finished too late: a swap with the smaller parent")
        << 53 << 5 << 1 << "swap with parent" << "clicks" << "3 is smaller than 5: no swap";
    QTest::newRow("a swap with the smaller parent at once")
        << 53 << 45 << 0 << "swap with parent" << "drag" << "40 is smaller than 45: no swap";
    QTest::newRow("equal keys")
        << 53 << 40 << 0 << "swap with parent" << "clicks" << "Both are 40: on equal keys there is no swap";
    QTest::newRow("Finished too early, by the key F")
        << 53 << 1 << 0 << "Finished" << "keys" << "Not finished: 1 is smaller than its parent 40";
    QTest::newRow("a root has no parent")
        << 3 << 0 << 0 << "swap with 12" << "clicks" << "0 is a root: it has no parent to change places with";
    QTest::newRow("delete, a child instead of the parent")
        << 15 << -1 << 0 << "swap with 60" << "clicks"
        << "60 is not the parent of −∞: it changes places only with its parent, 8";
    QTest::newRow("delete, Finished too early")
        << 15 << -1 << 1 << "Finished" << "clicks" << "Not finished: −∞ is smaller than its parent 3";
}

// A wrong move leaves the heap, its picture and what the area shows as
// they were, says the model's reason and waits on; the right move after it
// is made "after 1 wrong try", and the wrong try goes into the lesson.
void TestDiyRise::wrongMovesChangeNothing()
{
    QFETCH(int, key);
    QFETCH(int, newKey);
    QFETCH(int, step);
    QFETCH(QString, move);
    QFETCH(QString, how);
    QFETCH(QString, reason);

    TProgram program;
    QVERIFY(Prepare(program));
    TFMain &window = program.FMain;
    program.Diy->Box()->setChecked(true);
    StepRecorder recorder(program);
    QString said;
    QString words;
    QString rightWords;
    bool stillWaiting = false;
    int judgedWrong = 0;
    QObject::connect(program.Diy, &TDiy::Judged, program.Diy, [&](bool right) { judgedWrong += right ? 0 : 1; });
    Learner learner(program, [&](int at, const TMoveCheck &check) {
        if (at != step) {
            // Every other step of the rise is shown, the extraction's too.
            Make(program, QStringLiteral("Show me"), QStringLiteral("clicks"));
            return;
        }
        const QImage pictureBefore = window.IVisual->Picture()->Image().copy();
        const QImage seenBefore = Seen(window);
        const QString keysBefore = Keys(*window.CurrentHeap);
        const int node = NodeIndex(program, move.mid(10));
        words = move == u"Finished" ? move
                                    : check.Words(TMove::Swap(program.Diy->Nodes()[std::size_t(node)].Tree,
                                                              program.Diy->Nodes()[std::size_t(node)].Node));
        rightWords = check.Words(check.Next());
        MakeRise(program, move, how);
        said = program.Narration->Sentence();
        stillWaiting = program.Diy->Check() != nullptr && program.Diy->Marks()->isVisible();
        // Only the keyboard's ring stays on the node it was moved to.
        if (window.IVisual->Picture()->Image() != pictureBefore || Keys(*window.CurrentHeap) != keysBefore
            || (how != u"keys" && Seen(window) != seenBefore))
            said += QStringLiteral(" (the area or the heap changed)");
        MakeRight(program);
    });

    QVERIFY(RiseFixture::Run(program, key, NewKeyOf(newKey)));

    QVERIFY(!learner.rescued);
    QCOMPARE(said, QStringLiteral("Wrong move: %1.").arg(reason));
    QVERIFY(stillWaiting);
    QCOMPARE(judgedWrong, 1);
    QCOMPARE(program.Diy->Score().WrongTries().size(), std::size_t(1));
    QCOMPARE(program.Diy->Score().WrongTries().front().Reason, reason);
    QCOMPARE(program.Diy->Score().Command().Swaps, 1);
    QCOMPARE(program.Diy->Score().Command().SwapsRight, 0);
    const QString right = QStringLiteral("Right after 1 wrong try: %1.").arg(rightWords);
    int rightSaid = 0;
    for (const ShownStep &shown : recorder.steps)
        rightSaid += shown.said.startsWith(right + QLatin1Char(' ')) ? 1 : 0;
    QCOMPARE(rightSaid, 1);
    const QString wrongTry = QStringLiteral("Wrong try (%1): %2.").arg(words, reason);
    QString remarks;
    for (const TLessonStep *recorded : NewestCommand(program.Lesson))
        remarks += recorded->Remark + QLatin1Char('\n');
    QCOMPARE(remarks.count(wrongTry), 1);
    QVERIFY(Transcript(program.Lesson).contains(wrongTry));
}

// Show me makes every step of the rise, the Finished where the key stays
// too, each counted as shown and never as made.
void TestDiyRise::showMeMakesTheRise()
{
    TProgram program;
    QVERIFY(Prepare(program));
    // A short seed leaves the strip room for the whole score.
    program.Seeds->Use(42);
    program.Diy->Box()->setChecked(true);
    StepRecorder recorder(program);
    Learner learner(program, [&](int, const TMoveCheck &) { QTest::keyClick(KeyTarget(program), Qt::Key_S); });

    QVERIFY(RiseFixture::Run(program, 53, 1));

    QVERIFY(!learner.rescued);
    QCOMPARE(learner.steps, 3);
    QStringList said;
    for (const ShownStep &shown : recorder.steps)
        said << shown.said.section(QStringLiteral(". "), 0, 0);
    QCOMPARE(said.mid(1, 3), (QStringList{"Shown: swap 1 with 40", "Shown: swap 1 with 3", "Shown: Finished"}));
    const TDiyTally &tally = program.Diy->Score().Command();
    QCOMPARE(tally.SwapsShown, 3);
    QCOMPARE(tally.Swaps, 0);
    QVERIFY(recorder.steps[3].remark.startsWith(QStringLiteral("Shown: Finished. Score: shown: 3.")));
    QCOMPARE(program.Status->text(), QStringLiteral("seed 42  ·  Do it yourself 0 of 0 right first time, 3 shown"));
    QCOMPARE(Keys(*program.FMain.CurrentHeap), QStringLiteral("9 | 1 12 3 40 8 20 15 60 |"));
}

// While a rise's move waits every node can be clicked, each named as a
// screen reader lists them, tree by tree and row by row from the left; the
// rising node is ringed on screen and not in the picture, and the line asks
// for the move without giving it away.
void TestDiyRise::everyNodeOfferedTheRisingOneRinged()
{
    TProgram program;
    QVERIFY(Prepare(program));
    program.Diy->Box()->setChecked(true);
    QStringList keys;
    QStringList names;
    QString prompt;
    bool ringOnScreenOnly = false;
    bool placesAreCircles = true;
    Learner learner(program, [&](int step, const TMoveCheck &) {
        TDiyMarks &marks = *program.Diy->Marks();
        if (step == 0) {
            prompt = program.Narration->Sentence();
            const std::vector<TNodeCircle> &nodes = program.Diy->Nodes();
            for (std::size_t i = 0; i < marks.Places().size(); ++i) {
                names << marks.Name(i);
                keys << KeyText(nodes[i].Key);
                // The node's circle holds silver at its top, below the key.
                const QRect place = marks.Places()[i];
                if (MainWindowFixture::AreaPixel(program.FMain, place.x() + 15, place.y() + 7) != MainWindowFixture::Silver)
                    placesAreCircles = false;
            }
            // The top of the ring, 18 pixels above the rising node's centre.
            const QRect rising = marks.Places()[std::size_t(marks.Rising())];
            const QPoint top(rising.x() + 15, rising.y() + 15 - 18);
            ringOnScreenOnly = Seen(program.FMain).pixel(top) == TDiyMarks::ChosenColour
                               && MainWindowFixture::AreaPixel(program.FMain, top.x(), top.y()) == MainWindowFixture::White;
        }
        QTest::keyClick(KeyTarget(program), Qt::Key_S);
    });

    QVERIFY(RiseFixture::Run(program, 53, 5));

    QVERIFY(!learner.rescued);
    QCOMPARE(prompt, QStringLiteral("Your move: Tab to the node 5 changes places with, Enter to pick it; F once it "
                                    "is in its place; S or PageDown shows the move. Or click the node."));
    QCOMPARE(keys, (QStringList{"9", "3", "8", "40", "12", "15", "20", "5", "60"}));
    QVERIFY(placesAreCircles);
    QVERIFY(ringOnScreenOnly);
    QCOMPARE(names[0], QStringLiteral("node 9, alone in the tree of order 0"));
    QCOMPARE(names[1], QStringLiteral("node 3, the root of the tree of order 3"));
    QCOMPARE(names[3], QStringLiteral("node 40, in the tree of order 3, under 3"));
    QCOMPARE(names[7], QStringLiteral("node 5, rising, in the tree of order 3, under 40"));
}

// Looking back hides the nodes and takes no move; back at the newest step
// the same nodes are offered again, the rising one ringed, and a click on
// the parent makes the swap.
void TestDiyRise::lookingBackWhileARiseWaits()
{
    TProgram program;
    QVERIFY(Prepare(program));
    TFMain &window = program.FMain;
    program.Diy->Box()->setChecked(true);
    bool hiddenWhileBack = false;
    bool refusedWhileBack = false;
    bool offeredAgain = false;
    Learner learner(program, [&](int step, const TMoveCheck &) {
        if (step == 0) {
            const QString prompt = program.Narration->Sentence();
            const int rising = program.Diy->Marks()->Rising();
            QTest::keyClick(&window, Qt::Key_PageUp);
            hiddenWhileBack = program.History->LookingBack() && !program.Diy->Marks()->isVisible();
            program.Diy->Marks()->Press(std::size_t(NodeIndex(program, QStringLiteral("parent"))));
            QTest::mouseClick(program.Diy->FinishedButton(), Qt::LeftButton);
            refusedWhileBack = program.Diy->Check() != nullptr && program.Diy->Score().WrongTries().empty()
                               && program.Diy->Score().Command().Empty();
            QTest::keyClick(&window, Qt::Key_End);
            offeredAgain = !program.History->LookingBack() && program.Diy->Marks()->isVisible()
                           && program.Diy->Marks()->Rising() == rising && rising >= 0
                           && program.Diy->Marks()->Places().size() == std::size_t(9)
                           && program.Narration->Sentence() == prompt;
        }
        MakeRight(program);
    });

    QVERIFY(RiseFixture::Run(program, 53, 5));

    QVERIFY(!learner.rescued);
    QVERIFY(hiddenWhileBack);
    QVERIFY(refusedWhileBack);
    QVERIFY(offeredAgain);
    QCOMPARE(program.Diy->Score().Command().SwapsRight, 2);
    QCOMPARE(Keys(*window.CurrentHeap), QStringLiteral("9 | 3 12 5 40 8 20 15 60 |"));
}

QTEST_MAIN(TestDiyRise)
#include "TestDiyRise.moc"
