// The presentation view with a single screen, as a laptop without a
// projector has: it opens on the main window's screen, as it always did,
// "Show on screen" lists that one screen, and a choice of a screen that is
// not there (a projector of an earlier run) is passed over.

#include "MainWindowFixture.h"
#include "OffscreenScreens.h"
#include "ProgramFixture.h"
#include "TApplication.h"
#include "TFMain.h"
#include "TPresent.h"
#include "TPresentView.h"
#include "TProgram.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace MainWindowFixture;
using namespace ProgramFixture;

class TestPresentOneScreen : public QObject {
    Q_OBJECT

private slots:
    void opensOnTheOnlyScreen_data();
    void opensOnTheOnlyScreen();
};

void TestPresentOneScreen::opensOnTheOnlyScreen_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::newRow("nothing chosen") << QString();
    QTest::newRow("a projector chosen in an earlier run") << QStringLiteral("projector");
}

void TestPresentOneScreen::opensOnTheOnlyScreen()
{
    QFETCH(QString, chosen);
    QCOMPARE(QGuiApplication::screens().size(), 1);
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    program.Present->ChosenScreen = chosen;
    QVERIFY(ShowProgram(program));
    CreateHeap(program.FMain, 7);
    QTest::keyClick(&program.FMain, Qt::Key_F11);
    TPresentView *view = program.Present->View();
    QTRY_VERIFY(view->isVisible());
    QScreen *only = QGuiApplication::primaryScreen();
    QCOMPARE(view->screen(), only);
    QCOMPARE(view->geometry(), only->geometry());
    QVERIFY(view->windowState() & Qt::WindowFullScreen);
    QMenu *menu = program.Present->ScreenMenu();
    emit menu->aboutToShow();
    QCOMPARE(menu->actions().size(), 1);
    QVERIFY(menu->actions().front()->text().startsWith(only->name()));
    QVERIFY(menu->actions().front()->isChecked());
    // The choice stays for the day the projector is there again.
    QCOMPARE(program.Present->ChosenScreen, chosen);
}

int main(int argc, char *argv[])
{
    QTemporaryDir folder;
    if (!UseOffscreenScreens(folder, {QRect(0, 0, 1366, 768)}))
        return 2;
    TApplication application(argc, argv);
    qApp->setQuitOnLastWindowClosed(false);
    TestPresentOneScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestPresentOneScreen.moc"
