// The About and Help windows opened from the main window: the main window
// refuses input while About is shown and takes it again however About is
// closed, Help shows the help file, and a window opened during an animation
// holds it until it is closed. The windows on their own are tested elsewhere.

#include "AboutU.h"
#include "HelpFileFixture.h"
#include "HelpU.h"
#include "MainWindowFixture.h"
#include "TBinomTree.h"
#include "TFMain.h"
#include "THeap.h"
#include "TProgram.h"
#include "TStepGate.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QWindow>

#include <bit>
#include <cstdint>
#include <functional>

namespace {

using HelpFileFixture::Lines;

using DialogAction = std::function<void(QDialog &)>;

// Acts on a dialog as soon as it is shown modally, and ends a showing the
// action fails to end after a while, past the dialog's own handlers, so that
// a fault fails the test instead of hanging it.
class DialogDriver {
public:
    DialogDriver(QDialog &dialog, DialogAction whenShown)
        : dialog_(dialog)
        , whenShown_(std::move(whenShown))
    {
        poll_.setInterval(10);
        QObject::connect(&poll_, &QTimer::timeout, &dialog_, [this] {
            if (acted_ || !dialog_.isVisible() || QApplication::activeModalWidget() != &dialog_)
                return;
            acted_ = true;
            poll_.stop();
            whenShown_(dialog_);
        });
        poll_.start();
        rescue_.setSingleShot(true);
        QObject::connect(&rescue_, &QTimer::timeout, &dialog_, [this] {
            if (dialog_.isVisible()) {
                rescued_ = true;
                dialog_.QDialog::done(QDialog::Rejected);
            }
        });
        rescue_.start(10000);
    }

    bool Acted() const { return acted_; }
    bool Rescued() const { return rescued_; }

private:
    QDialog &dialog_;
    DialogAction whenShown_;
    QTimer poll_;
    QTimer rescue_;
    bool acted_ = false;
    bool rescued_ = false;
};

// The first line of the shipped help file, read without the Help window.
QString FirstLineOfHelpFile()
{
    QFile file(QStringLiteral("Readme.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("(Readme.txt not found; the tests run from the source folder)");
    QString line = QString::fromLatin1(file.readLine());
    while (line.endsWith(u'\n') || line.endsWith(u'\r'))
        line.chop(1);
    return line;
}

bool ShowMain(TProgram &program)
{
    program.FMain.show();
    return QTest::qWaitForWindowActive(&program.FMain);
}

// Types a count into ENodeN1 and creates a heap with it, all by real input;
// returns the new heap's count, or -1 when the input did not get through.
std::int32_t CreateHeapByInput(TFMain &window, const QString &count)
{
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return -1;
    const THeap *before = window.CurrentHeap.get();
    QTest::mouseClick(window.ENodeN1, Qt::LeftButton);
    QTest::keyClick(window.ENodeN1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(window.ENodeN1, count);
    QTest::mouseClick(window.BRandomHeap, Qt::LeftButton);
    if (!window.CurrentHeap || window.CurrentHeap.get() == before)
        return -1;
    return window.CurrentHeap->Count;
}

} // namespace

Q_DECLARE_METATYPE(DialogAction)

namespace {

// The ways of closing a dialog that both About and Help must survive, as rows
// of the current test's DialogAction column.
void AddClosingRows()
{
    QTest::newRow("close()") << DialogAction([](QDialog &dialog) { dialog.close(); });
    QTest::newRow("close event, as the frame's close button sends") << DialogAction([](QDialog &dialog) {
        QCloseEvent event;
        QApplication::sendEvent(&dialog, &event);
    });
    QTest::newRow("window system closes the window")
        << DialogAction([](QDialog &dialog) { dialog.windowHandle()->close(); });
}

} // namespace

class TestDialogsInWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void aboutFromMainWindow_data();
    void aboutFromMainWindow();
    void aboutClickedWhileClosing();
    void helpFromMainWindow_data();
    void helpFromMainWindow();
    void dialogHoldsAnimation_data();
    void dialogHoldsAnimation();
};

void TestDialogsInWindow::initTestCase()
{
    // Every test closes its windows when it ends; that must not end the
    // event loops of the tests that follow.
    qApp->setQuitOnLastWindowClosed(false);
}

void TestDialogsInWindow::aboutFromMainWindow_data()
{
    QTest::addColumn<DialogAction>("closeAbout");

    QTest::newRow("OK clicked") << DialogAction([](QDialog &dialog) {
        QTest::mouseClick(static_cast<TFAbout &>(dialog).Button1, Qt::LeftButton);
    });
    AddClosingRows();
}

void TestDialogsInWindow::aboutFromMainWindow()
{
    QFETCH(DialogAction, closeAbout);

    MainWindowFixture::InjectedKeys keys(MainWindowFixture::SpreadKeys(2000));
    TProgram program;
    TFMain &main = program.FMain;
    QVERIFY(ShowMain(program));
    QSignalSpy creates(main.BRandomHeap, &QPushButton::clicked);

    // Opened twice: each showing must lock the main window and each closing
    // must free it again.
    for (int showing = 1; showing <= 2; ++showing) {
        bool refusedWhileOpen = false;
        bool enabledWhileOpen = true;
        const QString countBefore = main.ENodeN1->text();
        DialogDriver driver(program.About(), [&](QDialog &dialog) {
            enabledWhileOpen = main.FormEnabled();
            // Straight to the controls, past the window system's own modal
            // blocking: the main window itself must refuse them.
            const qsizetype clicksBefore = creates.count();
            QTest::mouseClick(main.ENodeN1, Qt::LeftButton);
            QTest::keyClicks(main.ENodeN1, QStringLiteral("7"));
            QTest::mouseClick(main.BRandomHeap, Qt::LeftButton);
            refusedWhileOpen = creates.count() == clicksBefore && main.ENodeN1->text() == countBefore;
            closeAbout(dialog);
        });
        QTest::mouseClick(main.BAbout, Qt::LeftButton);

        QVERIFY2(driver.Acted(), "About was not shown");
        QVERIFY2(!driver.Rescued(), "About did not close");
        QVERIFY(program.About().isHidden());
        QVERIFY(!enabledWhileOpen);
        QVERIFY(refusedWhileOpen);
        QVERIFY(main.FormEnabled());
        QCOMPARE(CreateHeapByInput(main, QString::number(showing * 4)), showing * 4);
    }
}

// A click on About that arrives in the same pass of the event loop as OK,
// before About's showing has returned, must neither nest a second showing
// nor leave the main window refusing input.
void TestDialogsInWindow::aboutClickedWhileClosing()
{
    MainWindowFixture::InjectedKeys keys(MainWindowFixture::SpreadKeys(2000));
    TProgram program;
    TFMain &main = program.FMain;
    QVERIFY(ShowMain(program));

    DialogDriver driver(program.About(), [&](QDialog &dialog) {
        QTest::mouseClick(static_cast<TFAbout &>(dialog).Button1, Qt::LeftButton);
        main.BAbout->click();
    });
    QTest::mouseClick(main.BAbout, Qt::LeftButton);

    QVERIFY2(driver.Acted(), "About was not shown");
    QVERIFY2(!driver.Rescued(), "About did not close");
    QVERIFY(program.About().isHidden());
    QVERIFY(main.FormEnabled());
    QCOMPARE(CreateHeapByInput(main, QStringLiteral("6")), 6);
}

void TestDialogsInWindow::helpFromMainWindow_data()
{
    QTest::addColumn<DialogAction>("closeHelp");

    AddClosingRows();
}

void TestDialogsInWindow::helpFromMainWindow()
{
    QFETCH(DialogAction, closeHelp);

    MainWindowFixture::InjectedKeys keys(MainWindowFixture::SpreadKeys(2000));
    // Creating the windows loads the help file, as at start-up.
    TProgram program;
    QVERIFY(ShowMain(program));

    QStringList shown;
    bool mainBlocked = false;
    DialogDriver driver(program.Help(), [&](QDialog &dialog) {
        shown = Lines(program.Help().HelpText);
        // The dialog takes the activation from the main window shortly after
        // it is shown; on a busy machine that can come after the first poll.
        mainBlocked = QApplication::activeModalWidget() == &dialog
                      && QTest::qWaitFor([&] { return !program.FMain.isActiveWindow(); }, 2000);
        closeHelp(dialog);
    });
    QTest::mouseClick(program.FMain.BHelp, Qt::LeftButton);

    QVERIFY2(driver.Acted(), "Help was not shown");
    QVERIFY2(!driver.Rescued(), "Help did not close");
    QVERIFY(program.Help().isHidden());
    QVERIFY(mainBlocked);
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.first(), FirstLineOfHelpFile());
    QVERIFY(shown.size() > 2);
    QVERIFY(program.FMain.FormEnabled());
    QCOMPARE(CreateHeapByInput(program.FMain, QStringLiteral("6")), 6);
}

void TestDialogsInWindow::dialogHoldsAnimation_data()
{
    QTest::addColumn<bool>("help");
    QTest::addColumn<bool>("manual");

    QTest::newRow("About during a timed pause") << false << false;
    QTest::newRow("Help during a timed pause") << true << false;
    QTest::newRow("About while a manual gate holds") << false << true;
    QTest::newRow("Help while a manual gate holds") << true << true;
}

void TestDialogsInWindow::dialogHoldsAnimation()
{
    QFETCH(bool, help);
    QFETCH(bool, manual);

    // Longer than the pause, so that an animation that went on behind the
    // dialog would reach its next gate while the dialog is open.
    constexpr int OpenMilliseconds = 1000;
    constexpr int Speed = 3;
    constexpr std::int32_t First = 7;
    constexpr std::int32_t Second = 5;

    MainWindowFixture::InjectedKeys keys(MainWindowFixture::SpreadKeys(2000));
    TProgram program;
    TFMain &main = program.FMain;
    QVERIFY(ShowMain(program));
    main.TBSpeed->setValue(0);
    main.ENodeN1->setText(QString::number(First));
    QTest::mouseClick(main.BRandomHeap, Qt::LeftButton);
    QVERIFY(main.CurrentHeap);
    main.ENodeN2->setText(QString::number(Second));
    main.TBSpeed->setValue(Speed);
    main.CBManual->setChecked(manual);

    // The union pauses after showing the second heap, after the merge, and
    // after every link; every link removes one tree.
    const int links = std::popcount(unsigned(First)) + std::popcount(unsigned(Second))
                      - std::popcount(unsigned(First + Second));
    const int expectedGates = 2 + links;

    QDialog &dialog = help ? static_cast<QDialog &>(program.Help()) : program.About();
    QPushButton *opener = help ? main.BHelp : main.BAbout;
    QElapsedTimer clock;
    clock.start();
    QList<qint64> gateTimes;
    qint64 closedAt = -1;
    int gatesWhenOpened = -1;
    int gatesWhenClosing = -1;
    bool runningWhileOpen = false;
    // In manual mode every gate needs its own press of "Next step"; the
    // first is pressed once the dialog is closed again.
    const auto nextStep = [&main] { QTest::mouseClick(main.BName, Qt::LeftButton); };

    DialogDriver driver(dialog, [&](QDialog &shown) {
        gatesWhenOpened = int(gateTimes.size());
        QTimer::singleShot(OpenMilliseconds, &shown, [&] {
            gatesWhenClosing = int(gateTimes.size());
            runningWhileOpen = main.CommandRunning();
            closedAt = clock.elapsed();
            shown.close();
            if (manual)
                QTimer::singleShot(0, &main, nextStep);
        });
    });
    connect(main.Gate, &TStepGate::Entered, &main, [&] {
        gateTimes.append(clock.elapsed());
        if (gateTimes.size() == 1)
            QTimer::singleShot(0, opener, [opener] { QTest::mouseClick(opener, Qt::LeftButton); });
        else if (manual)
            QTimer::singleShot(0, &main, nextStep);
    });
    // Frees a command that would otherwise hold for ever.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    bool watchdogFired = false;
    connect(&watchdog, &QTimer::timeout, &main, [&] {
        watchdogFired = true;
        main.CBManual->setChecked(false);
        main.TBSpeed->setValue(0);
    });
    watchdog.start(20000);

    QTest::mouseClick(main.BUnion, Qt::LeftButton);
    watchdog.stop();

    QVERIFY(!watchdogFired);
    QVERIFY2(driver.Acted(), "the dialog was not shown from the gate");
    QVERIFY2(!driver.Rescued(), "the dialog did not close");
    QCOMPARE(gatesWhenOpened, 1);
    QCOMPARE(gatesWhenClosing, 1);
    QVERIFY(runningWhileOpen);
    QCOMPARE(gateTimes.size(), expectedGates);
    // The animation carried on only after the dialog was closed; a timed
    // pause ran its rest then, a manual gate waited for its press.
    QVERIFY(gateTimes[1] >= closedAt);
    if (!manual)
        QVERIFY2(gateTimes[1] - closedAt >= (Speed - 1) * TStepGate::TickMilliseconds - 20,
                 qPrintable(QStringLiteral("next gate %1 ms after closing").arg(gateTimes[1] - closedAt)));
    QVERIFY(!main.CommandRunning());
    QVERIFY(dialog.isHidden());
    QCOMPARE(main.CurrentHeap->Count, First + Second);
    QCOMPARE(MainWindowFixture::Degrees(*main.CurrentHeap), MainWindowFixture::DegreesOfCount(main.CurrentHeap->Count));
    QVERIFY(main.FormEnabled());
    // The command panel takes input again once the command is over.
    main.TBSpeed->setValue(0);
    main.CBManual->setChecked(false);
    QCOMPARE(CreateHeapByInput(main, QStringLiteral("9")), 9);
}

QTEST_MAIN(TestDialogsInWindow)
#include "TestDialogsInWindow.moc"
