// The pseudocode window opened by F2 on a screen of 1280 x 1024, where there
// is no room for it right of the main window: it goes where it covers
// nothing of the main window, and never its drawing area.

#include "TApplication.h"
#include "OffscreenScreens.h"
#include "TFMain.h"
#include "TImage.h"
#include "TProgram.h"
#include "TPseudocodeWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

class TestPseudocodePlace : public QObject {
    Q_OBJECT

private slots:
    void coversNothingOfTheMainWindow();
};

void TestPseudocodePlace::coversNothingOfTheMainWindow()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(screen.size(), QSize(1280, 1024));
    TProgram program;
    program.FMain.show();
    QVERIFY(QTest::qWaitForWindowActive(&program.FMain));
    QTest::keyClick(&program.FMain, Qt::Key_F2);
    TPseudocodeWindow &code = *program.Pseudocode;
    QTRY_VERIFY(code.isVisible());
    const QRect main = program.FMain.frameGeometry();
    const QRect placed = code.frameGeometry();
    // Beside the window there is room only below it on this screen.
    QVERIFY2(main.right() + 1 + placed.width() > screen.right(), "the window would fit on the right");
    QVERIFY2(screen.contains(placed), qPrintable(QStringLiteral("placed at %1, %2").arg(placed.x()).arg(placed.y())));
    QVERIFY2(!placed.intersects(main), qPrintable(QStringLiteral("placed at %1, %2").arg(placed.x()).arg(placed.y())));
    const QRect area(program.FMain.IVisual->mapToGlobal(QPoint(0, 0)), program.FMain.IVisual->size());
    QVERIFY(!placed.intersects(area));
}

int main(int argc, char *argv[])
{
    // One screen of 1280 x 1024, made before the application object by the
    // offscreen platform's own configuration file.
    QTemporaryDir folder;
    if (!UseOffscreenScreens(folder, {QRect(0, 0, 1280, 1024)}))
        return 2;
    TApplication application(argc, argv);
    TestPseudocodePlace test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestPseudocodePlace.moc"
