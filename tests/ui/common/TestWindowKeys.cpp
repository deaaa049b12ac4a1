// The main window's keys, as a keyboard or presenter-remote user presses
// them: the keys for "Next step" release a hold, Enter clicks the focused
// button, F1 opens Help and M toggles Manual, while a focused count field
// keeps its own keys and the speed slider keeps Up, Down, + and -.

#include "HelpU.h"
#include "MainWindowFixture.h"
#include "TFMain.h"
#include "TProgram.h"
#include "TStepGate.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>

using namespace MainWindowFixture;

// Drives a real main window with simulated key presses and checks what each press changed. Each
// test builds its own TProgram, shows the window and waits until it is active, because focus and
// key delivery depend on that. The two table-driven tests read their key and target control from
// rows filled in by the matching _data slot. Where a press or click blocks in a nested event loop,
// the test queues its next action on a timer beforehand, so that it runs inside that loop.
class TestWindowKeys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void keysReleaseAHold_data();
    void keysReleaseAHold();
    void focusedControlsKeepTheirKeys_data();
    void focusedControlsKeepTheirKeys();
    void f1OpensHelp();
    void mTogglesManual();
};

void TestWindowKeys::initTestCase()
{
    // The window of one case goes away before the next case begins. With Qt's default, losing the
    // last window could ask the application to quit while later cases still need its event loop.
    qApp->setQuitOnLastWindowClosed(false);
}

void TestWindowKeys::keysReleaseAHold_data()
{
    // QFETCH looks a column up by name and type, so the key is stored as a plain int here and
    // turned back into Qt::Key at the press.
    QTest::addColumn<int>("key");
    // The control that has the focus when the key is pressed.
    QTest::addColumn<QString>("focus");

    QTest::newRow("PageDown, as a presenter remote sends it") << int(Qt::Key_PageDown) << "FMain";
    QTest::newRow("Right arrow") << int(Qt::Key_Right) << "FMain";
    QTest::newRow("PageDown with the focus on Manual") << int(Qt::Key_PageDown) << "CBManual";
    // Qt gives the keypad's Enter and the main Return separate codes, so each needs its own row.
    QTest::newRow("Enter on a focused Next step") << int(Qt::Key_Enter) << "BName";
    QTest::newRow("Return on a focused Next step") << int(Qt::Key_Return) << "BName";
}

void TestWindowKeys::keysReleaseAHold()
{
    QFETCH(int, key);
    QFETCH(QString, focus);

    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &window = program.FMain;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.TBSpeed->setValue(0);
    CreateHeap(window, 3);
    window.ENodeN2->setText(QStringLiteral("5"));
    window.CBManual->setChecked(true);

    // The first hold is released by the key alone; the second by unticking
    // Manual, after which the union runs out.
    int holds = 0;
    bool heldOn = false;
    QObject::connect(window.Gate, &TStepGate::Entered, &window, [&] {
        ++holds;
        if (holds == 1) {
            // Pressed from the event loop, not inside the signal handler, so that the code
            // emitting Entered can finish first.
            QTimer::singleShot(0, &window, [&] {
                // findChild searches below the window and cannot return the window itself, hence
                // the special case for "FMain".
                QWidget *target = focus == u"FMain" ? static_cast<QWidget *>(&window) : window.findChild<QWidget *>(focus);
                target->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(target, Qt::Key(key));
            });
        } else if (holds == 2) {
            QTimer::singleShot(0, &window, [&] { window.CBManual->setChecked(false); });
        }
    });
    // Should the key not release the hold, the rescue does, and the case fails.
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, &window, [&] {
        heldOn = true;
        window.CBManual->setChecked(false);
    });
    // Must be running before the click below, which does not return while the union is held.
    rescue.start(5000);
    QTest::mouseClick(window.BUnion, Qt::LeftButton);
    rescue.stop();

    QVERIFY2(!heldOn, "the key did not release the hold");
    // A second hold proves that the key released just one step and left Manual on. Had it unticked
    // Manual, holds would have stayed at 1.
    QVERIFY(holds >= 2);
    QVERIFY(!window.CommandRunning());
    // The heap of 3 nodes joined with 5 more gives 8, so the union ran to its end.
    QCOMPARE(window.CurrentHeap->Count, 8);
}

void TestWindowKeys::focusedControlsKeepTheirKeys_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");

    QTest::newRow("Right in Create heap's field") << "ENodeN1" << int(Qt::Key_Right);
    QTest::newRow("Right in Unify's field") << "ENodeN2" << int(Qt::Key_Right);
    QTest::newRow("Enter in Create heap's field") << "ENodeN1" << int(Qt::Key_Enter);
    QTest::newRow("M in Unify's field") << "ENodeN2" << int(Qt::Key_M);
    QTest::newRow("Down on the slider") << "TBSpeed" << int(Qt::Key_Down);
    QTest::newRow("Up on the slider") << "TBSpeed" << int(Qt::Key_Up);
    QTest::newRow("+ on the slider") << "TBSpeed" << int(Qt::Key_Plus);
    QTest::newRow("- on the slider") << "TBSpeed" << int(Qt::Key_Minus);
}

void TestWindowKeys::focusedControlsKeepTheirKeys()
{
    QFETCH(QString, control);
    QFETCH(int, key);

    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &window = program.FMain;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    CreateHeap(window, 3);
    // Kept to show at the end that no key replaced the heap, as Enter would if it set off Create
    // heap.
    const THeap *heap = window.CurrentHeap.get();
    QSignalSpy nextStep(window.BName, &QPushButton::clicked);
    const bool manual = window.CBManual->isChecked();

    QWidget *target = window.findChild<QWidget *>(control);
    QVERIFY(target);
    target->setFocus(Qt::OtherFocusReason);
    if (auto *field = qobject_cast<QLineEdit *>(target)) {
        const QString text = field->text();
        // From position 0 a Right arrow has a character to pass and ends at 1; at the end of the
        // text it could not move.
        field->setCursorPosition(0);
        QTest::keyClick(field, Qt::Key(key));
        if (key == Qt::Key_Right)
            QCOMPARE(field->cursorPosition(), 1);
        if (key == Qt::Key_M)
            QCOMPARE(field->text(), QStringLiteral("0"));
        else
            QCOMPARE(field->text(), text);
    } else {
        const int before = window.TBSpeed->value();
        QTest::keyClick(target, Qt::Key(key));
        // Just a change is asked for, not a direction. The slider must therefore not start at the
        // end towards which the key moves it.
        QVERIFY(window.TBSpeed->value() != before);
    }
    QCOMPARE(nextStep.count(), 0);
    QCOMPARE(window.CBManual->isChecked(), manual);
    QCOMPARE(window.CurrentHeap.get(), heap);
    QVERIFY(target->hasFocus());
}

void TestWindowKeys::f1OpensHelp()
{
    TProgram program;
    TFMain &window = program.FMain;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.ENodeN1->setFocus(Qt::OtherFocusReason);
    QWidget *shown = nullptr;
    // Queued before the press because Help runs modally: the timer fires inside its loop, notes
    // the active modal widget and closes it, which lets keyClick return.
    QTimer::singleShot(0, &window, [&] {
        shown = QApplication::activeModalWidget();
        program.Help().close();
    });
    QTest::keyClick(window.ENodeN1, Qt::Key_F1);
    QCOMPARE(shown, static_cast<QWidget *>(&program.Help()));
    QVERIFY(!program.Help().isVisible());
}

void TestWindowKeys::mTogglesManual()
{
    TProgram program;
    TFMain &window = program.FMain;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // A button makes no use of M itself, so the key is free to reach the window. The checks below
    // also rely on Manual starting unticked.
    window.BHelp->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(window.BHelp, Qt::Key_M);
    QVERIFY(window.CBManual->isChecked());
    QTest::keyClick(window.BHelp, Qt::Key_M);
    QVERIFY(!window.CBManual->isChecked());
}

QTEST_MAIN(TestWindowKeys)
#include "TestWindowKeys.moc"
