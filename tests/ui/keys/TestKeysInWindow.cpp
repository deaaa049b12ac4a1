// Chosen keys in the whole program: "Add key…" runs the animated union of
// "Add element" with the key typed, with the same pauses, limit and
// narration; "Create heap from keys…" shows at once the heap that adding
// the keys one by one builds; and both are refused, without opening their
// dialog, while a command runs (Add key also before the first heap).

#include "RecordText.h"
#include "EntryDialogDriver.h"
#include "MainWindowFixture.h"
#include "TAreaMenu.h"
#include "TChosenKeys.h"
#include "TFMain.h"
#include "THeapRecord.h"
#include "TKeyActions.h"
#include "TNarrationLine.h"
#include "TProgram.h"
#include "TStepGate.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <type_traits>
#include <variant>
#include <vector>

using namespace MainWindowFixture;
using EntryDialogDriver::TAnswer;
using EntryDialogDriver::TPress;

Q_DECLARE_METATYPE(std::vector<std::int32_t>)

namespace {

QString KindOf(const TStepEvent &event)
{
    return std::visit(
        [](const auto &step) -> QString {
            using T = std::decay_t<decltype(step)>;
            if constexpr (std::is_same_v<T, TCreatedEvent>)
                return QStringLiteral("created");
            else if constexpr (std::is_same_v<T, TSecondHeapEvent>)
                return QStringLiteral("second heap");
            else if constexpr (std::is_same_v<T, TMergedEvent>)
                return QStringLiteral("merged");
            else if constexpr (std::is_same_v<T, TLinkedEvent>)
                return QStringLiteral("linked");
            else if constexpr (std::is_same_v<T, TFinishedEvent>)
                return QStringLiteral("finished");
            else
                return QStringLiteral("other");
        },
        event);
}

// What one command showed: its steps, their sentences, and how many gates it
// passed.
struct TCommandSeen {
    QStringList kinds;
    QStringList narrations;
    QList<TCommandKind> commands;
    int gates = 0;
    QString heap;
    QString secondCount;
};

bool ShowMain(TProgram &program)
{
    program.FMain.show();
    return QTest::qWaitForWindowActive(&program.FMain);
}

// Runs a command and reports the steps the lesson recorded for it.
TCommandSeen Watch(TProgram &program, const std::function<void()> &command)
{
    TCommandSeen seen;
    QSignalSpy gates(program.FMain.Gate, &TStepGate::Entered);
    const std::size_t before = program.Lesson.Steps().size();
    command();
    seen.gates = int(gates.count());
    const auto &steps = program.Lesson.Steps();
    for (std::size_t i = before; i < steps.size(); ++i) {
        seen.kinds << KindOf(steps[i].Event);
        seen.narrations << steps[i].Narration;
        seen.commands << steps[i].Command;
    }
    if (program.FMain.CurrentHeap)
        seen.heap = RecordText(THeapRecord::Of(*program.FMain.CurrentHeap));
    seen.secondCount = program.FMain.ENodeN2->text();
    return seen;
}

// The drawing area's pixels as they stand now, or a null image before the
// area was first drawn on.
QImage AreaPicture(const TFMain &window)
{
    const TBitmap *picture = window.IVisual->Picture();
    return picture ? picture->Image().copy() : QImage();
}

// The first pixel, row by row, where the two pictures differ, or an empty
// text when they are the same size with the same pixels.
QString FirstDifference(const QImage &actual, const QImage &expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width()).arg(actual.height()).arg(expected.width()).arg(expected.height());
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("pixel (%1, %2): %3, expected %4")
                    .arg(x).arg(y).arg(Hex(actual.pixel(x, y)), Hex(expected.pixel(x, y)));
        }
    }
    return {};
}

std::vector<std::int32_t> Ascending(int count)
{
    std::vector<std::int32_t> keys;
    for (int key = 0; key < count; ++key)
        keys.push_back(key);
    return keys;
}

} // namespace

class TestKeysInWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void addKeyPausesLikeAddElement_data();
    void addKeyPausesLikeAddElement();
    void addKeyHoldsAtEveryStepInManualMode();

    void createFromKeysShowsAtOnce_data();
    void createFromKeysShowsAtOnce();
    void createFromKeysEqualsAddingOneByOne_data();
    void createFromKeysEqualsAddingOneByOne();
    void lastListIsOfferedAgain();

    void refusedCommandsOpenNoDialog_data();
    void refusedCommandsOpenNoDialog();
    void menuShowsWhatIsRefused();
    void addKeyBeforeTheFirstHeapSaysWhy();
};

void TestKeysInWindow::initTestCase()
{
    qApp->setQuitOnLastWindowClosed(false);
}

void TestKeysInWindow::addKeyPausesLikeAddElement_data()
{
    QTest::addColumn<std::vector<std::int32_t>>("heapKeys");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("gates");
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<QString>("heapAfter");

    const QStringList twoLinks{QStringLiteral("second heap"), QStringLiteral("merged"), QStringLiteral("linked"),
                               QStringLiteral("linked"), QStringLiteral("finished")};
    // [0/8, 1/3 over 5]: 1 is linked with 8, then 3 over 5 with 1 over 8.
    QTest::addRow("two links") << std::vector<std::int32_t>{5, 3, 8} << 1 << 4 << twoLinks
                               << QStringLiteral("2:[1 8 3 5]");
    QTest::addRow("into an empty heap") << std::vector<std::int32_t>{} << 42 << 2
                                        << QStringList{QStringLiteral("second heap"), QStringLiteral("merged"),
                                                       QStringLiteral("finished")}
                                        << QStringLiteral("0:[42]");
    // A full heap takes nothing: the count becomes 0 and no link is made.
    QTest::addRow("full heap") << Ascending(35) << 7 << 2
                               << QStringList{QStringLiteral("second heap"), QStringLiteral("merged"),
                                              QStringLiteral("finished")}
                               << QStringLiteral("0:[34] 1:[32 33] 5:[0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 "
                                                 "20 21 22 23 24 25 26 27 28 29 30 31]");
}

// Add key through its menu action and dialog, against Add element with the
// same key drawn: the same steps, sentences, pauses and heap; only the
// command's name differs.
void TestKeysInWindow::addKeyPausesLikeAddElement()
{
    QFETCH(std::vector<std::int32_t>, heapKeys);
    QFETCH(int, key);
    QFETCH(int, gates);
    QFETCH(QStringList, kinds);
    QFETCH(QString, heapAfter);

    TCommandSeen byKey;
    {
        TProgram program;
        QVERIFY(ShowMain(program));
        program.FMain.TBSpeed->setValue(0);
        TChosenKeys::Create(program.FMain, heapKeys);
        TAnswer answer(QString::number(key), TPress::Ok);
        byKey = Watch(program, [&] { program.Keys->AddKey->trigger(); });
        QCOMPARE(answer.Shown(), 1);
        QCOMPARE(answer.Title(), QStringLiteral("Add key"));
        QVERIFY(!program.FMain.CommandRunning());
        QCOMPARE(program.Narration->Sentence(), byKey.narrations.back());
    }
    TCommandSeen byElement;
    {
        InjectedKeys keys({key});
        TProgram program;
        QVERIFY(ShowMain(program));
        program.FMain.TBSpeed->setValue(0);
        TChosenKeys::Create(program.FMain, heapKeys);
        byElement = Watch(program, [&] { QTest::mouseClick(program.FMain.BAdd, Qt::LeftButton); });
    }

    QCOMPARE(byKey.kinds, kinds);
    QCOMPARE(byKey.gates, gates);
    QCOMPARE(byKey.heap, heapAfter);
    QCOMPARE(byKey.commands, QList<TCommandKind>(kinds.size(), TCommandKind::AddKey));
    QCOMPARE(byElement.commands, QList<TCommandKind>(kinds.size(), TCommandKind::Add));
    QCOMPARE(byKey.kinds, byElement.kinds);
    QCOMPARE(byKey.gates, byElement.gates);
    QCOMPARE(byKey.narrations, byElement.narrations);
    QCOMPARE(byKey.heap, byElement.heap);
    QCOMPARE(byKey.secondCount, byElement.secondCount);
    if (heapKeys.size() < 35)
        QVERIFY2(byKey.narrations.front().startsWith(QStringLiteral("Adding key %1: ").arg(key)),
                 qPrintable(byKey.narrations.front()));
    else
        QVERIFY2(byKey.narrations.front().startsWith(QStringLiteral("The heap is full")),
                 qPrintable(byKey.narrations.front()));
}

// K opens the dialog; in manual mode the command then holds at every pause
// with the step's sentence and picture shown, like Add element.
void TestKeysInWindow::addKeyHoldsAtEveryStepInManualMode()
{
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowMain(program));
    TChosenKeys::Create(window, {5, 3, 8});
    window.CBManual->setChecked(true);

    QStringList heldWith;
    QTimer nextStep;
    nextStep.setInterval(5);
    QObject::connect(&nextStep, &QTimer::timeout, [&] {
        if (!window.Gate->AwaitingStep || !window.CommandRunning())
            return;
        // Once per hold: the sentence and the area's first root cell as they
        // stand while the command waits.
        heldWith << program.Narration->Sentence();
        if (heldWith.size() == 1) {
            // The second heap, key 1, stands right of the first heap's
            // picture (3 cells and its blank column).
            const int second = HeapOrigin + HeapCells({0, 1}) * Cell;
            heldWith.back() += QStringLiteral(" | second heap %1").arg(Hex(AreaPixel(window, second + Radius, HeapOrigin + 7)));
        }
        QTest::mouseClick(window.BName, Qt::LeftButton);
    });
    nextStep.start();
    TAnswer answer(QStringLiteral("1"), TPress::Ok);
    window.setFocus();
    QTest::keyClick(&window, Qt::Key_K);
    QTRY_VERIFY(!window.CommandRunning());
    QCOMPARE(answer.Shown(), 1);
    QCOMPARE(heldWith.size(), 4);
    QVERIFY2(heldWith[0].startsWith(QStringLiteral("Adding key 1: ")), qPrintable(heldWith[0]));
    QVERIFY2(heldWith[0].endsWith(QStringLiteral("| second heap %1").arg(Hex(Silver))), qPrintable(heldWith[0]));
    QCOMPARE(RecordText(THeapRecord::Of(*window.CurrentHeap)), QStringLiteral("2:[1 8 3 5]"));
}

void TestKeysInWindow::createFromKeysShowsAtOnce_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("heap");
    QTest::addColumn<QList<int>>("degrees");

    QTest::addRow("blanks and commas") << QStringLiteral("5, 3 8 1") << QStringLiteral("2:[1 8 3 5]") << QList<int>{2};
    QTest::addRow("no keys: an empty heap") << QString() << QString() << QList<int>{};
    QTest::addRow("eleven keys") << QStringLiteral("3,14,15,92,65,35,89,79,32,38,46")
                                 << QStringLiteral("0:[46] 1:[32 38] 3:[3 14 15 92 35 65 79 89]")
                                 << QList<int>{0, 1, 3};
}

void TestKeysInWindow::createFromKeysShowsAtOnce()
{
    QFETCH(QString, typed);
    QFETCH(QString, heap);
    QFETCH(QList<int>, degrees);

    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowMain(program));
    // A pause would show as a gate; Create heap from keys has none, even
    // at the slowest speed.
    window.TBSpeed->setValue(50);
    TAnswer answer(typed, TPress::Ok);
    const TCommandSeen seen = Watch(program, [&] { program.Keys->CreateFromKeys->trigger(); });

    QCOMPARE(answer.Shown(), 1);
    QCOMPARE(answer.Title(), QStringLiteral("Create heap from keys"));
    QCOMPARE(seen.gates, 0);
    QCOMPARE(seen.kinds, QStringList{QStringLiteral("created")});
    QCOMPARE(seen.commands, QList<TCommandKind>{TCommandKind::CreateFromKeys});
    QCOMPARE(seen.heap, heap);
    const QString said = program.Narration->Sentence();
    QVERIFY2(said.startsWith(QStringLiteral("Built a heap from your keys by adding them one by one: "))
                 || said.startsWith(QStringLiteral("Built a heap from your key by adding them one by one: ")),
             qPrintable(said));
    QCOMPARE(said, seen.narrations.back());
    QVERIFY(window.BUnion->isEnabled());
    QVERIFY(window.BAdd->isEnabled());
    QVERIFY(window.BDelmin->isEnabled());
    // Shown like Create heap: the lead-in and the root row at (15, 15).
    QCOMPARE(AreaPixel(window, 8, 2 * Radius), Black);
    const QString rootRow = CheckRootRow(window, HeapOrigin, degrees, HeapCells(degrees) + 1);
    QVERIFY2(rootRow.isEmpty(), qPrintable(rootRow));
}

void TestKeysInWindow::createFromKeysEqualsAddingOneByOne_data()
{
    QTest::addColumn<std::vector<std::int32_t>>("keys");

    QTest::addRow("three") << std::vector<std::int32_t>{5, 3, 8};
    QTest::addRow("ties") << std::vector<std::int32_t>{7, 7, 2, 7, 2, 2, 7};
    QTest::addRow("descending 20") << std::vector<std::int32_t>{19, 18, 17, 16, 15, 14, 13, 12, 11, 10,
                                                                9,  8,  7,  6,  5,  4,  3,  2,  1,  0};
    QTest::addRow("35") << Ascending(35);
}

// The window's own one-key unions, after an empty heap made from no keys,
// build the very heap Create heap from keys shows, and the same picture:
// the whole drawing area ends pixel for pixel as Create heap from keys
// leaves it. Both ways draw the lead-in (Create heap from keys itself, and
// the Create of the empty heap, which no later union draws over), and both
// end by clearing the area from (15, 15) before the heap's picture is
// copied there, so no union's second heap may be left over right of it.
// Each way runs in a program of its own, whose area it is the first to draw
// on, so that neither can hide what the other drew outside the heap.
void TestKeysInWindow::createFromKeysEqualsAddingOneByOne()
{
    QFETCH(std::vector<std::int32_t>, keys);

    THeapRecord atOnce;
    QSize pictureAtOnce;
    QImage areaAtOnce;
    {
        TProgram program;
        TFMain &window = program.FMain;
        QVERIFY(ShowMain(program));
        QVERIFY(!window.IVisual->Picture());
        TChosenKeys::Create(window, keys);
        atOnce = THeapRecord::Of(*window.CurrentHeap);
        pictureAtOnce = QSize(window.CurrentHeap->Picture.Width(), window.CurrentHeap->Picture.Height());
        areaAtOnce = AreaPicture(window);
        QCOMPARE(AreaPixel(window, 8, 2 * Radius), Black);
    }

    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowMain(program));
    window.TBSpeed->setValue(0);
    QVERIFY(!window.IVisual->Picture());
    TChosenKeys::Create(window, {});
    for (const std::int32_t key : keys)
        TChosenKeys::Add(window, key);
    QCOMPARE(RecordText(THeapRecord::Of(*window.CurrentHeap)), RecordText(atOnce));
    QCOMPARE(window.CurrentHeap->Count, std::int32_t(keys.size()));
    QCOMPARE(QSize(window.CurrentHeap->Picture.Width(), window.CurrentHeap->Picture.Height()), pictureAtOnce);
    const QString difference = FirstDifference(AreaPicture(window), areaAtOnce);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestKeysInWindow::lastListIsOfferedAgain()
{
    TProgram program;
    QVERIFY(ShowMain(program));
    {
        TAnswer answer(QStringLiteral("4 2 9"), TPress::Ok);
        program.Keys->CreateFromKeys->trigger();
        QCOMPARE(answer.Shown(), 1);
    }
    // Enter takes the offered list as it is.
    TAnswer again(QString(), TPress::Enter);
    program.Keys->CreateFromKeys->trigger();
    QCOMPARE(again.Shown(), 1);
    QCOMPARE(again.Offered(), QStringLiteral("4 2 9"));
    QCOMPARE(RecordText(THeapRecord::Of(*program.FMain.CurrentHeap)), QStringLiteral("0:[9] 1:[2 4]"));
}

void TestKeysInWindow::refusedCommandsOpenNoDialog_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("heapFirst");
    QTest::addColumn<bool>("duringCommand");
    QTest::addColumn<bool>("opens");

    QTest::addRow("Add key before the first heap") << QStringLiteral("add key") << false << false << false;
    QTest::addRow("K before the first heap") << QStringLiteral("K") << false << false << false;
    QTest::addRow("Create from keys before the first heap") << QStringLiteral("from keys") << false << false << true;
    QTest::addRow("Add key once a heap exists") << QStringLiteral("add key") << true << false << true;
    QTest::addRow("Add key during a union") << QStringLiteral("add key") << true << true << false;
    QTest::addRow("K during a union") << QStringLiteral("K") << true << true << false;
    QTest::addRow("Create from keys during a union") << QStringLiteral("from keys") << true << true << false;
}

void TestKeysInWindow::refusedCommandsOpenNoDialog()
{
    QFETCH(QString, how);
    QFETCH(bool, heapFirst);
    QFETCH(bool, duringCommand);
    QFETCH(bool, opens);

    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowMain(program));
    if (heapFirst)
        TChosenKeys::Create(window, {10, 20, 30});
    const THeap *heapBefore = window.CurrentHeap.get();
    const auto attempt = [&] {
        if (how == u"K") {
            window.activateWindow();
            window.setFocus();
            QTest::keyClick(&window, Qt::Key_K);
        } else {
            (how == u"add key" ? program.Keys->AddKey : program.Keys->CreateFromKeys)->trigger();
        }
    };
    // Cancelled at once whenever a dialog does appear.
    TAnswer answer(QString(), TPress::Cancel);
    if (!duringCommand) {
        attempt();
    } else {
        window.CBManual->setChecked(true);
        bool tried = false;
        QTimer hold;
        hold.setInterval(5);
        QObject::connect(&hold, &QTimer::timeout, [&] {
            if (tried || !window.Gate->AwaitingStep || !window.CommandRunning())
                return;
            tried = true;
            attempt();
            window.CBManual->setChecked(false);
        });
        hold.start();
        window.TBSpeed->setValue(0);
        QTest::mouseClick(window.BUnion, Qt::LeftButton);
        QTRY_VERIFY(!window.CommandRunning());
        QVERIFY(tried);
    }
    QCOMPARE(answer.Shown(), opens ? 1 : 0);
    QVERIFY(!answer.TimedOut());
    if (!duringCommand)
        QCOMPARE(window.CurrentHeap.get(), heapBefore);
}

// K before the first heap is refused, and the line says why instead of
// leaving the key without an answer; refused during a command, it says
// nothing, as every refused command does.
void TestKeysInWindow::addKeyBeforeTheFirstHeapSaysWhy()
{
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowMain(program));
    const QString hint = program.Narration->Sentence();
    TAnswer answer(QString(), TPress::Cancel);
    window.activateWindow();
    window.setFocus();
    QTest::keyClick(&window, Qt::Key_K);
    QCOMPARE(answer.Shown(), 0);
    QVERIFY(window.CurrentHeap == nullptr);
    const QString said = program.Narration->Sentence();
    QVERIFY2(said != hint && said.contains(QStringLiteral("Create heap")), qPrintable(said));
    QCOMPARE(QAccessible::queryAccessibleInterface(program.Narration)->text(QAccessible::Name), said);
}

// The open menu greys what would be refused; once it is closed the actions
// are enabled again, so that their key still reaches the refusal.
void TestKeysInWindow::menuShowsWhatIsRefused()
{
    TProgram program;
    QVERIFY(ShowMain(program));
    QMenu *menu = program.AreaMenu->Menu();
    QVERIFY(menu->actions().contains(program.Keys->AddKey));
    QVERIFY(menu->actions().contains(program.Keys->CreateFromKeys));

    menu->popup(program.FMain.mapToGlobal(QPoint(100, 100)));
    QVERIFY(!program.Keys->AddKey->isEnabled());
    QVERIFY(program.Keys->CreateFromKeys->isEnabled());
    menu->hide();
    QVERIFY(program.Keys->AddKey->isEnabled());

    TChosenKeys::Create(program.FMain, {1});
    menu->popup(program.FMain.mapToGlobal(QPoint(100, 100)));
    QVERIFY(program.Keys->AddKey->isEnabled());
    QVERIFY(program.Keys->CreateFromKeys->isEnabled());
    menu->hide();
}

QTEST_MAIN(TestKeysInWindow)
#include "TestKeysInWindow.moc"
