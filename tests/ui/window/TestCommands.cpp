// The heap commands Unify, Add element and Extract minimum, run through the
// real main window: how often they pause, what the drawing area shows at
// every pause compared with the heap at that moment, the union's count limit,
// and that the command panel refuses all input while a command runs.

#include "MainWindowFixture.h"
#include "TFMain.h"
#include "TImage.h"
#include "TStepGate.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QMimeData>
#include <QDropEvent>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <bit>
#include <functional>

using namespace MainWindowFixture;

namespace {

// Drags a text onto the widget and lets it go, as dropping text from
// another program does.
void DropText(QWidget *target, const QString &text)
{
    QMimeData data;
    data.setText(text);
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}


// Keys the random source hands out for a heap of n elements: one per element
// and one per tree record that a link replaces.
int KeysForHeap(int n)
{
    return 2 * n - std::popcount(unsigned(n));
}

// Runs a check on entry to every gate and keeps the first fault it reports,
// so that a fault at one pause is not lost among the later ones.
class PauseWatcher {
public:
    using Check = std::function<QString(int pause)>;

    PauseWatcher(TFMain &window, Check check)
        : check_(std::move(check))
    {
        QObject::connect(window.Gate, &TStepGate::Entered, window.Gate, [this] {
            const QString fault = check_(pauses_);
            if (fault_.isEmpty() && !fault.isEmpty())
                fault_ = QStringLiteral("pause %1: %2").arg(pauses_).arg(fault);
            ++pauses_;
        });
    }

    int Pauses() const { return pauses_; }
    QString Fault() const { return fault_; }

private:
    Check check_;
    int pauses_ = 0;
    QString fault_;
};

QList<int> Sorted(QList<int> values)
{
    std::sort(values.begin(), values.end());
    return values;
}

QString Describe(const QList<int> &values)
{
    QStringList parts;
    for (int value : values)
        parts.append(QString::number(value));
    return QLatin1Char('[') + parts.join(QLatin1Char(' ')) + QLatin1Char(']');
}

// The whole top row of the drawing area from x = 15: the roots of the heap
// on display, and blank past its last column.
QString CheckShownHeap(const TFMain &window)
{
    return CheckRootRow(window, HeapOrigin, Degrees(*window.CurrentHeap), 19);
}

} // namespace

class TestCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void unify_data();
    void unify();
    void addElement_data();
    void addElement();
    void extractMinimum_data();
    void extractMinimum();
    void extractTheLastElement();
    void extractWhenTwoRootsHoldTheMinimum();

    void commandPanelRefusesInputDuringACommand_data();
    void commandPanelRefusesInputDuringACommand();
    void focusOnThePressedButtonMovesToTheWindow();
    void pacingPanelWorksDuringACommand();
};

void TestCommands::initTestCase()
{
    qApp->setQuitOnLastWindowClosed(false);
}

void TestCommands::cleanup()
{
    TRandomSource::Inject({});
}

void TestCommands::unify_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("used");

    QTest::newRow("30 and 10: the field is limited to 5") << 30 << "10" << "5";
    QTest::newRow("35 and 10: the field is limited to 0") << 35 << "10" << "0";
    QTest::newRow("25 and 10 fill the heap exactly") << 25 << "10" << "10";
    QTest::newRow("10 and 10") << 10 << "10" << "10";
    QTest::newRow("31 and 1 carry through every order") << 31 << "1" << "1";
    QTest::newRow("17 and 17, equal orders") << 17 << "17" << "17";
    QTest::newRow("0 and 35") << 0 << "35" << "35";
    QTest::newRow("7 and 0: nothing to add") << 7 << "0" << "0";
    QTest::newRow("0 and 0") << 0 << "0" << "0";
    QTest::newRow("\"05\" is read as 5") << 12 << "05" << "05";
}

void TestCommands::unify()
{
    QFETCH(int, before);
    QFETCH(QString, field);
    QFETCH(QString, used);
    const int added = used.toInt();
    const int after = before + added;

    InjectedKeys keys(SpreadKeys(400));
    TFMain window;
    window.TBSpeed->setValue(0);
    CreateHeap(window, before);
    const auto treesBefore = TreeIdentities(*window.CurrentHeap);
    const THeap *heap = window.CurrentHeap.get();
    const qsizetype drawnBefore = keys.Drawn();
    const int firstWidth = window.CurrentHeap->Picture.Width();
    window.ENodeN2->setText(field);

    const QList<int> merged = Sorted(DegreesOfCount(before) + DegreesOfCount(added));
    const int links = LinksToConsolidate(merged.size(), after);
    PauseWatcher watcher(window, [&](int pause) -> QString {
        if (!window.CommandRunning())
            return QStringLiteral("no command running");
        if (window.CurrentHeap.get() != heap)
            return QStringLiteral("the heap on display was replaced");
        if (pause == 0) {
            // The second heap is built from the limited count, and drawn to
            // the right of the first without clearing it.
            if (window.ENodeN2->text() != used)
                return QStringLiteral("field holds \"%1\"").arg(window.ENodeN2->text());
            if (keys.Drawn() - drawnBefore != KeysForHeap(added))
                return QStringLiteral("%1 keys drawn for the second heap").arg(keys.Drawn() - drawnBefore);
            if (window.CurrentHeap->Count != before)
                return QStringLiteral("merged too early");
            const QString first = CheckRootRow(window, HeapOrigin, DegreesOfCount(before), HeapCells(DegreesOfCount(before)));
            if (!first.isEmpty())
                return QStringLiteral("first heap: ") + first;
            const QString second = CheckRootRow(window, HeapOrigin + firstWidth, DegreesOfCount(added), 19);
            return second.isEmpty() ? QString() : QStringLiteral("second heap: ") + second;
        }
        if (window.CurrentHeap->Count != after)
            return QStringLiteral("Count %1").arg(window.CurrentHeap->Count);
        // After the merge every pause follows one more link.
        const QList<int> degrees = Degrees(*window.CurrentHeap);
        if (pause == 1 && degrees != merged)
            return QStringLiteral("merged list %1, expected %2").arg(Describe(degrees), Describe(merged));
        if (degrees.size() != merged.size() - (pause - 1))
            return QStringLiteral("%1 trees").arg(degrees.size());
        return CheckShownHeap(window);
    });

    QTest::mouseClick(window.BUnion, Qt::LeftButton);

    QVERIFY2(watcher.Fault().isEmpty(), qPrintable(watcher.Fault()));
    QCOMPARE(watcher.Pauses(), 2 + links);
    QCOMPARE(window.ENodeN2->text(), used);
    QCOMPARE(window.CurrentHeap.get(), heap);
    QCOMPARE(window.CurrentHeap->Count, after);
    QCOMPARE(Degrees(*window.CurrentHeap), DegreesOfCount(after));
    const QString shown = CheckShownHeap(window);
    QVERIFY2(shown.isEmpty(), qPrintable(shown));
    if (added == 0)
        QVERIFY(TreeIdentities(*window.CurrentHeap) == treesBefore);
    QVERIFY(!window.CommandRunning());
    QVERIFY(window.BUnion->isEnabled());
}

void TestCommands::addElement_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("field");
    QTest::newRow("to an empty heap") << 0 << "1";
    QTest::newRow("to one element") << 1 << "1";
    QTest::newRow("to 7: three links") << 7 << "1";
    QTest::newRow("to 34") << 34 << "1";
    QTest::newRow("to a full heap of 35: nothing is added") << 35 << "0";
}

void TestCommands::addElement()
{
    QFETCH(int, before);
    QFETCH(QString, field);
    const int after = qMin(before + 1, 35);

    InjectedKeys keys(SpreadKeys(400));
    TFMain window;
    window.TBSpeed->setValue(0);
    CreateHeap(window, before);
    const auto treesBefore = TreeIdentities(*window.CurrentHeap);
    window.ENodeN2->setText(QStringLiteral("23"));
    const int links = LinksToConsolidate(std::popcount(unsigned(before)) + (after - before), after);
    PauseWatcher watcher(window, [&](int pause) -> QString {
        if (pause == 0)
            return window.ENodeN2->text() == field ? QString() : QStringLiteral("field \"%1\"").arg(window.ENodeN2->text());
        return CheckShownHeap(window);
    });

    QTest::mouseClick(window.BAdd, Qt::LeftButton);

    QVERIFY2(watcher.Fault().isEmpty(), qPrintable(watcher.Fault()));
    QCOMPARE(watcher.Pauses(), 2 + links);
    QCOMPARE(window.ENodeN2->text(), field);
    QCOMPARE(window.CurrentHeap->Count, after);
    QCOMPARE(Degrees(*window.CurrentHeap), DegreesOfCount(after));
    if (after == before)
        QVERIFY(TreeIdentities(*window.CurrentHeap) == treesBefore);
}

void TestCommands::extractMinimum_data()
{
    QTest::addColumn<int>("count");
    for (int count : {2, 3, 7, 8, 10, 21, 32, 35})
        QTest::newRow(qPrintable(QStringLiteral("%1 elements").arg(count))) << count;
}

void TestCommands::extractMinimum()
{
    QFETCH(int, count);

    InjectedKeys keys(SpreadKeys(400));
    TFMain window;
    window.TBSpeed->setValue(0);
    CreateHeap(window, count);

    // The first tree with the smallest root loses its root; its children,
    // one of every order below its own, join the list.
    const auto &trees = window.CurrentHeap->Trees();
    std::size_t smallest = 0;
    for (std::size_t i = 1; i < trees.size(); ++i) {
        if (trees[i]->Root()->Key < trees[smallest]->Root()->Key)
            smallest = i;
    }
    const int degree = trees[smallest]->Degree();
    const int listAfterExtraction = int(trees.size()) - 1 + degree;
    const int links = LinksToConsolidate(listAfterExtraction, count - 1);

    PauseWatcher watcher(window, [&](int pause) -> QString {
        if (window.CurrentHeap->Count != count - 1)
            return QStringLiteral("Count %1").arg(window.CurrentHeap->Count);
        const int expectedTrees = listAfterExtraction - qMin(pause, links);
        if (window.CurrentHeap->Trees().size() != std::size_t(expectedTrees))
            return QStringLiteral("%1 trees, expected %2").arg(window.CurrentHeap->Trees().size()).arg(expectedTrees);
        return CheckShownHeap(window);
    });

    QTest::mouseClick(window.BDelmin, Qt::LeftButton);

    QVERIFY2(watcher.Fault().isEmpty(), qPrintable(watcher.Fault()));
    QCOMPARE(watcher.Pauses(), 2 + links);
    QCOMPARE(window.CurrentHeap->Count, count - 1);
    QCOMPARE(Degrees(*window.CurrentHeap), DegreesOfCount(count - 1));
    QVERIFY(window.BDelmin->isEnabled());
}

void TestCommands::extractTheLastElement()
{
    InjectedKeys keys(SpreadKeys());
    TFMain window;
    window.TBSpeed->setValue(0);
    CreateHeap(window, 1);
    QSignalSpy entered(window.Gate, &TStepGate::Entered);

    QTest::mouseClick(window.BDelmin, Qt::LeftButton);
    QCOMPARE(entered.size(), 2);
    QCOMPARE(window.CurrentHeap->Count, 0);
    QVERIFY(window.CurrentHeap->Trees().empty());
    // A blank picture: no root anywhere on the row, no line, nothing below.
    const QString shown = CheckRootRow(window, HeapOrigin, {}, 19);
    QVERIFY2(shown.isEmpty(), qPrintable(shown));
    QCOMPARE(Hex(AreaPixel(window, 15, 30)), Hex(White));
    QCOMPARE(Hex(AreaPixel(window, 40, 60)), Hex(White));
    QCOMPARE(Hex(AreaPixel(window, 10, 30)), Hex(Black));
    QVERIFY(window.BDelmin->isEnabled());

    // With nothing left a further press does nothing at all.
    const THeap *heap = window.CurrentHeap.get();
    QTest::mouseClick(window.BDelmin, Qt::LeftButton);
    QCOMPARE(entered.size(), 2);
    QCOMPARE(window.CurrentHeap.get(), heap);
    QCOMPARE(window.CurrentHeap->Count, 0);
    QVERIFY(window.BDelmin->isEnabled());
}

void TestCommands::extractWhenTwoRootsHoldTheMinimum()
{
    // Every key is 3, so both roots of a 5-element heap (orders 0 and 2)
    // hold the minimum; the earlier one, the single node, must go.
    InjectedKeys keys({3});
    TFMain window;
    window.TBSpeed->setValue(0);
    CreateHeap(window, 5);
    QCOMPARE(Degrees(*window.CurrentHeap), QList<int>({0, 2}));
    const TBinomTree *later = window.CurrentHeap->Trees()[1].get();
    QSignalSpy entered(window.Gate, &TStepGate::Entered);

    QTest::mouseClick(window.BDelmin, Qt::LeftButton);
    // Removing the order-2 tree instead would leave [0, 0, 1] and two links.
    QCOMPARE(entered.size(), 2);
    QCOMPARE(window.CurrentHeap->Trees().size(), std::size_t(1));
    QCOMPARE(window.CurrentHeap->Trees()[0].get(), later);
    QCOMPARE(window.CurrentHeap->Count, 4);
}

void TestCommands::commandPanelRefusesInputDuringACommand_data()
{
    QTest::addColumn<QString>("command");
    // What is tried at every pause besides clicks and keys on every control.
    QTest::addColumn<QString>("also");
    QTest::newRow("during Unify") << "BUnion" << "";
    QTest::newRow("during Add element") << "BAdd" << "";
    QTest::newRow("during Extract minimum") << "BDelmin" << "";
    QTest::newRow("during Unify, text dropped onto both count fields") << "BUnion" << "drop";
    QTest::newRow("during Extract minimum, the mouse over the panel's buttons") << "BDelmin" << "hover";
}

void TestCommands::commandPanelRefusesInputDuringACommand()
{
    QFETCH(QString, command);
    QFETCH(QString, also);

    InjectedKeys keys(SpreadKeys(400));
    TFMain window;
    window.TBSpeed->setValue(0);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    CreateHeap(window, 13);
    window.ENodeN1->setText(QStringLiteral("20"));
    // Add element puts "1" into the field; with it there already, the panel
    // looks the same before and during every command.
    window.ENodeN2->setText(QStringLiteral("1"));
    // The pressed button loses the focus to the window during the command;
    // start from there so that the two pictures of the panel compare.
    window.setFocus(Qt::OtherFocusReason);
    QImage panelBefore = window.Panel1->grab().toImage();

    QSignalSpy entered(window.Gate, &TStepGate::Entered);
    bool inside = false;
    bool nested = false;
    int tried = 0;
    QString fault;
    QImage panelDuring;
    QList<QWidget *> controls{window.BRandomHeap, window.BUnion, window.BDelmin,
                              window.BAdd,        window.ENodeN1, window.ENodeN2};
    connect(window.Gate, &TStepGate::Entered, &window, [&] {
        if (inside) {
            nested = true;
            return;
        }
        inside = true;
        const THeap *heap = window.CurrentHeap.get();
        const int count = window.CurrentHeap->Count;
        const auto trees = TreeIdentities(*window.CurrentHeap);
        const QString text1 = window.ENodeN1->text();
        const QString text2 = window.ENodeN2->text();
        for (QWidget *control : controls)
            QTest::mouseClick(control, Qt::LeftButton);
        QTest::keyClicks(window.ENodeN1, QStringLiteral("5"));
        QTest::keyClick(window.ENodeN1, Qt::Key_Backspace);
        QTest::keyClicks(window.ENodeN2, QStringLiteral("7"));
        QTest::keyClick(window.ENodeN2, Qt::Key_Delete);
        QTest::mouseDClick(window.ENodeN2, Qt::LeftButton);
        if (also == u"drop") {
            DropText(window.ENodeN1, QStringLiteral("5"));
            DropText(window.ENodeN2, QStringLiteral("5"));
        } else if (also == u"hover") {
            // Moved over each button as a real mouse is, through the window.
            for (QWidget *control : {window.BRandomHeap, window.BUnion, window.BAdd, window.BDelmin}) {
                QTest::mouseMove(control, control->rect().center());
                // The style lights a control that is marked as under the mouse.
                if (control->underMouse() && fault.isEmpty())
                    fault = control->objectName() + QStringLiteral(" is lit under the mouse");
            }
        }
        ++tried;
        if (fault.isEmpty()) {
            if (window.CurrentHeap.get() != heap || window.CurrentHeap->Count != count
                || TreeIdentities(*window.CurrentHeap) != trees)
                fault = QStringLiteral("the heap changed");
            else if (window.ENodeN1->text() != text1 || window.ENodeN2->text() != text2)
                fault = QStringLiteral("a field changed: \"%1\" \"%2\"").arg(window.ENodeN1->text(), window.ENodeN2->text());
            for (QWidget *control : controls) {
                if (!control->isEnabled() && fault.isEmpty())
                    fault = control->objectName() + QStringLiteral(" was disabled");
                if (control->hasFocus() && fault.isEmpty())
                    fault = control->objectName() + QStringLiteral(" took the focus");
            }
            if (!window.Panel1->isEnabled() && fault.isEmpty())
                fault = QStringLiteral("Panel1 was disabled");
        }
        if (panelDuring.isNull())
            panelDuring = window.Panel1->grab().toImage();
        inside = false;
    });

    auto *button = window.findChild<QPushButton *>(command);
    QVERIFY(button);
    const int countBefore = window.CurrentHeap->Count;
    QTest::mouseClick(button, Qt::LeftButton);

    QVERIFY(tried >= 2);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QVERIFY(!nested);
    QCOMPARE(entered.size(), tried);
    QVERIFY(window.CurrentHeap->Count != countBefore);
    // The controls kept their look: the panel drawn during the command is
    // the panel drawn before it.
    QCOMPARE(panelDuring, panelBefore);

    // Once the command is over the panel takes input again.
    window.ENodeN1->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(window.ENodeN1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(window.ENodeN1, QStringLiteral("7"));
    QCOMPARE(window.ENodeN1->text(), QStringLiteral("7"));
}

void TestCommands::focusOnThePressedButtonMovesToTheWindow()
{
    InjectedKeys keys(SpreadKeys(400));
    TFMain window;
    window.TBSpeed->setValue(0);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    CreateHeap(window, 6);
    window.BUnion->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), window.BUnion);

    QWidget *focusDuring = nullptr;
    QSignalSpy entered(window.Gate, &TStepGate::Entered);
    connect(window.Gate, &TStepGate::Entered, &window, [&] {
        if (!focusDuring)
            focusDuring = QApplication::focusWidget();
    });
    QTest::mouseClick(window.BUnion, Qt::LeftButton);
    QVERIFY(entered.size() >= 2);
    QCOMPARE(focusDuring, &window);
    // It is not given back when the panel takes input again.
    QCOMPARE(QApplication::focusWidget(), &window);
    // Tab still reaches the panel's controls afterwards.
    QTest::keyClick(&window, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != &window);
}

void TestCommands::pacingPanelWorksDuringACommand()
{
    InjectedKeys keys(SpreadKeys(400));
    TFMain window;
    window.TBSpeed->setValue(0);
    window.CBManual->setChecked(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    CreateHeap(window, 7);
    window.ENodeN2->setText(QStringLiteral("1"));
    const int links = 3;

    // Gate 0 is released by "Next step" after the slider is moved with the
    // keyboard; gate 1 by unticking Manual with the mouse. The rest pass at
    // the slider's position.
    int pause = 0;
    int speedAtGate1 = -1;
    connect(window.Gate, &TStepGate::Entered, &window, [&] {
        const int now = pause++;
        if (now == 0) {
            QTimer::singleShot(10, &window, [&] {
                // Down moves the handle down, towards the longer pauses.
                QTest::keyClick(window.TBSpeed, Qt::Key_Down);
                QTest::keyClick(window.TBSpeed, Qt::Key_Down);
                QTest::mouseClick(window.BName, Qt::LeftButton);
            });
        } else if (now == 1) {
            speedAtGate1 = window.TBSpeed->value();
            window.TBSpeed->setValue(0);
            QTimer::singleShot(10, &window, [&] {
                QTest::mouseClick(window.CBManual, Qt::LeftButton, {}, QPoint(8, 8));
            });
        }
    });
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(window.BAdd, Qt::LeftButton);
    QCOMPARE(pause, 2 + links);
    QCOMPARE(speedAtGate1, 2);
    QVERIFY(!window.CBManual->isChecked());
    QCOMPARE(window.CurrentHeap->Count, 8);
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
}

QTEST_MAIN(TestCommands)
#include "TestCommands.moc"
