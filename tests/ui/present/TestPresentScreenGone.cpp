// The presentation view on a projector that is plugged in and out while
// the view is open: the toolkit is told of a screen as a platform tells it
// (a screen added, then removed and deleted), beside the offscreen
// platform's one laptop screen. The view opens on the projector, leaves
// it for the laptop when it goes, and takes it again when it comes back.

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
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <qpa/qplatformscreen.h>
#include <qpa/qwindowsysteminterface.h>

using namespace MainWindowFixture;
using namespace ProgramFixture;

namespace {

// A second screen right of the laptop's, as a projector gives one.
class TProjector : public QPlatformScreen {
public:
    QRect geometry() const override { return QRect(1280, 0, 1920, 1080); }
    int depth() const override { return 32; }
    QImage::Format format() const override { return QImage::Format_RGB32; }
    QString name() const override { return QStringLiteral("projector"); }
};

QScreen *Named(const QString &name)
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}

} // namespace

class TestPresentScreenGone : public QObject {
    Q_OBJECT

private slots:
    void followsAProjectorPluggedInAndOut();
};

void TestPresentScreenGone::followsAProjectorPluggedInAndOut()
{
    QScreen *laptop = QGuiApplication::primaryScreen();
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    QVERIFY(ShowProgram(program));
    CreateHeap(program.FMain, 7);
    // Owned by the toolkit once added, which deletes it as it is removed.
    auto *projector = new TProjector;
    QWindowSystemInterface::handleScreenAdded(projector);
    QTRY_VERIFY(Named(QStringLiteral("projector")));
    program.Present->Open();
    TPresentView *view = program.Present->View();
    QTRY_VERIFY(view->isVisible());
    QCOMPARE(view->screen()->name(), QStringLiteral("projector"));
    QCOMPARE(view->geometry(), QRect(1280, 0, 1920, 1080));

    QWindowSystemInterface::handleScreenRemoved(projector);
    QCOMPARE(QGuiApplication::screens().size(), 1);
    QTRY_COMPARE(view->screen(), laptop);
    QTRY_COMPARE(view->geometry(), laptop->geometry());
    QTRY_VERIFY(view->isVisible());
    QVERIFY(view->windowState() & Qt::WindowFullScreen);

    auto *again = new TProjector;
    QWindowSystemInterface::handleScreenAdded(again);
    QTRY_COMPARE(view->screen()->name(), QStringLiteral("projector"));
    QTRY_COMPARE(view->geometry(), QRect(1280, 0, 1920, 1080));
    program.Present->Leave();
    QWindowSystemInterface::handleScreenRemoved(again);
}

int main(int argc, char *argv[])
{
    QTemporaryDir folder;
    if (!UseOffscreenScreens(folder, {QRect(0, 0, 1280, 720)}))
        return 2;
    TApplication application(argc, argv);
    qApp->setQuitOnLastWindowClosed(false);
    TestPresentScreenGone test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestPresentScreenGone.moc"
