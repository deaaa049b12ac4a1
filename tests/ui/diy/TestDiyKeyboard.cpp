// Do it yourself from the keyboard and a screen reader's side: after every
// move the focus is on a live object and never on a check box while the
// command runs (the heap picture between moves, the roots again at the
// next offer, with the keyboard's ring on a root when the move before was
// made from the keys), and back on the control that had it once the
// command is over; roots renamed by a link carry their new names, the
// ringed root is selected, every verdict reaches the narration line once, PageDown is Show
// me, and the words of the prompts, the names and the strip.

#include "AccessibleFocus.h"
#include "DiyDriver.h"
#include "KeyText.h"
#include "THistoryView.h"
#include "TDiyTexts.h"
#include "TStatusLabel.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <climits>

using namespace DiyDriver;

namespace {

const QStringList UnionMoves{"42 under 8", "17 under 8", "12 under 8", "Finished"};

} // namespace

class TestDiyKeyboard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void focusAfterEachMove_data();
    void focusAfterEachMove();
    void renamedRootsAndTheRingedOneAreTold();
    void verdictsAreSaidOnce();
    void pageDownIsShowMe();
    void texts_data();
    void texts();
};

void TestDiyKeyboard::initTestCase()
{
    qApp->setQuitOnLastWindowClosed(false);
}

void TestDiyKeyboard::focusAfterEachMove_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("ringAtOffer");

    for (const char *setup : {"union", "extraction"}) {
        QTest::addRow("%s by keys: the ring on a root at each offer", setup) << setup << "keys" << true;
        QTest::addRow("%s by clicks", setup) << setup << "clicks" << false;
    }
}

void TestDiyKeyboard::focusAfterEachMove()
{
    QFETCH(QString, setup);
    QFETCH(QString, how);
    QFETCH(bool, ringAtOffer);

    QString focusWithoutTheMode;
    QVERIFY(!ProgramsOwnSteps(setup, &focusWithoutTheMode).empty());
    TProgram program;
    QVERIFY(Prepare(program, setup));
    TFMain &window = program.FMain;
    program.Diy->Box()->setChecked(true);
    const QStringList moves = IsExtraction(setup)
                                  ? QStringList{"remove 9", "41 under 30", "25 under 15", "Finished"}
                                  : UnionMoves;
    QStringList focusAfter;
    QList<bool> ringed;
    QObject::connect(program.Diy, &TDiy::Ended, program.Diy, [&] {
        QWidget *focus = QApplication::focusWidget();
        QAccessibleInterface *object = FocusedObject(&window);
        const bool alive = focus && focus->isVisible() && object && object->isValid() && !object->state().invisible;
        focusAfter.append(alive ? focus->objectName() : QStringLiteral("gone"));
    });
    Learner learner(program, [&](int step, const TMoveCheck &) {
        ringed.append(program.Diy->Marks()->hasFocus() && program.Diy->Marks()->Focused() >= 0);
        Make(program, moves[step], how);
    });
    // Space would tick Manual during a held pause if the focus went back there.
    window.CBManual->setFocus(Qt::OtherFocusReason);

    RunCommand(program, setup);

    QVERIFY(!learner.rescued);
    QCOMPARE(focusAfter, (QStringList{"IVisual", "IVisual", "IVisual", "IVisual"}));
    // The first offer comes before any move; after a move by the keys the ring is on a root at once.
    QCOMPARE(ringed, (QList<bool>{false, ringAtOffer, ringAtOffer, ringAtOffer}));
    // Once the command is over, where it is after the command without the mode.
    QCOMPARE(QApplication::focusWidget()->objectName(), focusWithoutTheMode);
}

void TestDiyKeyboard::renamedRootsAndTheRingedOneAreTold()
{
    // Offscreen there is no platform accessibility to send events to, so
    // the objects' names and states are read as a screen reader reads them.
    TProgram program;
    QVERIFY(Prepare(program, QStringLiteral("union")));
    program.Diy->Box()->setChecked(true);
    QList<QStringList> namesAtOffers;
    bool ringedSelected = false;
    bool othersNotSelected = true;
    Learner learner(program, [&](int step, const TMoveCheck &) {
        QAccessibleInterface *marks = QAccessible::queryAccessibleInterface(program.Diy->Marks());
        QStringList names;
        for (int i = 0; i < marks->childCount(); ++i)
            names.append(marks->child(i)->text(QAccessible::Name));
        namesAtOffers.append(names);
        if (step == 0) {
            // 42 ringed: its object is the selected one.
            KeyToRoot(program, 0);
            ringedSelected = marks->child(0)->state().selected;
            for (int i = 1; i < marks->childCount(); ++i)
                othersNotSelected = othersNotSelected && !marks->child(i)->state().selected;
            KeyToRoot(program, 1, Qt::Key_Space);
            return;
        }
        Make(program, UnionMoves[step], QStringLiteral("keys"));
    });

    RunCommand(program, QStringLiteral("union"));

    QVERIFY(!learner.rescued);
    QVERIFY(ringedSelected);
    QVERIFY(othersNotSelected);
    QCOMPARE(namesAtOffers.size(), 4);
    QCOMPARE(namesAtOffers[0], (QStringList{"root 42, order 0, tree 1 of 4", "root 8, order 0, tree 2 of 4",
                                            "root 17, order 1, tree 3 of 4", "root 12, order 2, tree 4 of 4"}));
    // The same objects, by index, under the names of the list after 42 went under 8.
    QCOMPARE(namesAtOffers[1], (QStringList{"root 8, order 1, tree 1 of 3", "root 17, order 1, tree 2 of 3",
                                            "root 12, order 2, tree 3 of 3"}));
}

void TestDiyKeyboard::verdictsAreSaidOnce()
{
    const std::vector<ShownStep> own = ProgramsOwnSteps(QStringLiteral("union"));
    QVERIFY(!own.empty());
    TProgram program;
    QVERIFY(Prepare(program, QStringLiteral("union")));
    program.Diy->Box()->setChecked(true);
    QStringList said;
    program.Narration->Said.Subscribe([&] { said.append(program.Narration->Sentence()); });
    Learner learner(program,
                    [&](int step, const TMoveCheck &) { Make(program, UnionMoves[step], QStringLiteral("keys")); });

    RunCommand(program, QStringLiteral("union"));

    QVERIFY(!learner.rescued);
    const auto countSaying = [&said](const QString &words) {
        return std::count_if(said.begin(), said.end(), [&words](const QString &s) { return s.contains(words); });
    };
    // Each verdict once, and each step's own sentence once: with its
    // verdict, not first alone and then again behind it.
    for (const char *verdict : {"Right first time: 42 under 8.", "Right first time: 17 under 8.",
                                "Right first time: 12 under 8.", "Right first time: Finished"})
        QVERIFY2(countSaying(QLatin1String(verdict)) == 1, verdict);
    for (const ShownStep &step : own)
        QVERIFY2(countSaying(step.narration) == 1, qPrintable(step.narration));
}

void TestDiyKeyboard::pageDownIsShowMe()
{
    TProgram program;
    QVERIFY(Prepare(program, QStringLiteral("extraction")));
    program.Diy->Box()->setChecked(true);
    Learner learner(program, [&](int, const TMoveCheck &) { QTest::keyClick(KeyTarget(program), Qt::Key_PageDown); });

    RunCommand(program, QStringLiteral("extraction"));

    QVERIFY(!learner.rescued);
    const TDiyTally &tally = program.Diy->Score().Command();
    QCOMPARE(tally.PicksShown, 1);
    QCOMPARE(tally.MovesShown, learner.steps - 1);
    QCOMPARE(tally.Picks + tally.Moves, 0);
    QVERIFY(!program.History->LookingBack());
}

void TestDiyKeyboard::texts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    TDiyTally twoRightOfTwo;
    twoRightOfTwo.Moves = 2;
    twoRightOfTwo.MovesRight = 2;
    TDiyTally noneRightOfTwo;
    noneRightOfTwo.Moves = 2;
    noneRightOfTwo.MovesShown = 1;
    QTest::newRow("a delete's pick names its key as drawn")
        << TDiyTexts::RootName(INT_MIN, 0, 0, 1) << QStringLiteral("root \u2212\u221e, order 0, tree 1 of 1");
    QTest::newRow("a root's name says its order")
        << TDiyTexts::RootName(28, 1, 1, 5) << QStringLiteral("root 28, order 1, tree 2 of 5");
    QTest::newRow("the ringed minus infinity") << TDiyTexts::ChosenPrompt(INT_MIN).section(QLatin1Char(' '), 0, 0)
                                               << QStringLiteral("\u2212\u221e");
    QTest::newRow("the strip names the mode and says right first time")
        << TDiyTexts::Strip(twoRightOfTwo, false) << QStringLiteral("Do it yourself 2 of 2 right first time");
    QTest::newRow("the strip with shown moves")
        << TDiyTexts::Strip(noneRightOfTwo, false) << QStringLiteral("Do it yourself 0 of 2 right first time, 1 shown");
    for (const TDiyPhase phase : {TDiyPhase::Consolidate, TDiyPhase::PickMinimum})
        QTest::addRow("the prompt at phase %d starts with the keys", int(phase))
            << TDiyTexts::Prompt(phase).section(QLatin1Char(' '), 0, 3) << QStringLiteral("Your move: Tab to");
    QTest::newRow("the rise's prompt starts with the keys")
        << TDiyTexts::RisePrompt(5).section(QLatin1Char(' '), 0, 3) << QStringLiteral("Your move: Tab to");
}

void TestDiyKeyboard::texts()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

QTEST_MAIN(TestDiyKeyboard)
#include "TestDiyKeyboard.moc"
