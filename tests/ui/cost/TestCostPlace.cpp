// The cost window opened by F3 on a small screen of 1280 x 720, the size of
// many projectors: its first opening, before the window manager has told
// its frame, lies wholly on the screen, and so does every opening after it.

#include "OffscreenScreens.h"
#include "TApplication.h"
#include "TCostView.h"
#include "TCostWindow.h"
#include "TFMain.h"
#include "TProgram.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

class TestCostPlace : public QObject {
    Q_OBJECT

private slots:
    void staysOnASmallScreen();
};

void TestCostPlace::staysOnASmallScreen()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(screen.size(), QSize(1280, 720));
    TProgram program;
    program.Cost->PluginFolders = {QStringLiteral(QUORVEL_PLOT_FOLDER)};
    program.FMain.show();
    QVERIFY(QTest::qWaitForWindowActive(&program.FMain));
    for (int opening = 1; opening <= 2; ++opening) {
        QTest::keyClick(&program.FMain, Qt::Key_F3);
        TCostWindow *window = program.Cost->Window();
        QVERIFY(window);
        QTRY_VERIFY(window->isVisible());
        QVERIFY2(window->Plot(), "the plot's plugin was not loaded");
        const QRect placed = window->frameGeometry();
        QVERIFY2(screen.contains(placed), qPrintable(QStringLiteral("opening %1 placed at %2, %3, %4 x %5")
                                                        .arg(opening)
                                                        .arg(placed.x())
                                                        .arg(placed.y())
                                                        .arg(placed.width())
                                                        .arg(placed.height())));
        // Its button stays in reach.
        const QRect button(window->AddOneByOne->mapToGlobal(QPoint(0, 0)), window->AddOneByOne->size());
        QVERIFY(screen.contains(button));
        window->close();
        QTRY_VERIFY(!window->isVisible());
    }
}

int main(int argc, char *argv[])
{
    // One screen of 1280 x 720, made before the application object by the
    // offscreen platform's own configuration file.
    QTemporaryDir folder;
    if (!UseOffscreenScreens(folder, {QRect(0, 0, 1280, 720)}))
        return 2;
    TApplication application(argc, argv);
    TestCostPlace test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestCostPlace.moc"
