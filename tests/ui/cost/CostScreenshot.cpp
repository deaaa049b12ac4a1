// Makes the picture of the cost view for the documentation: the real
// program with everything wired to it, after "Add 1 to 35 one by one" at
// speed 0. It runs on any display, a real one, Xvfb or the offscreen
// platform; the plot's plugin is taken from the build.
//
//   quorvel-cost-screenshot [output.png]      (default: docs/cost-view.png)

#include "TApplication.h"
#include "TCanvas.h"
#include "TCostView.h"
#include "TCostWindow.h"
#include "TFMain.h"
#include "TProgram.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <functional>

namespace {

// Runs the event loop until the condition holds or the time is up.
bool WaitFor(const std::function<bool()> &condition, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/cost-view.png");
    // The same look as the program itself.
    application.setFont(DefaultFont());

    TProgram program;
    program.Cost->PluginFolders = {QStringLiteral(QUORVEL_PLOT_FOLDER)};
    program.FMain.TBSpeed->setValue(0);
    program.FMain.show();
    program.Cost->Toggle();
    TCostWindow *view = program.Cost->Window();
    if (!view || !WaitFor([view] { return view->windowHandle() && view->windowHandle()->isExposed(); }, 5000)) {
        std::fprintf(stderr, "quorvel-cost-screenshot: the cost view was never shown\n");
        return 1;
    }
    view->AddOneByOne->click();
    // Let the last repaints of the plot come through.
    WaitFor([] { return false; }, 300);
    if (!view->grab().save(output)) {
        std::fprintf(stderr, "quorvel-cost-screenshot: could not write %s\n", qPrintable(output));
        return 1;
    }
    std::printf("%s: %d x %d\n", qPrintable(output), view->width(), view->height());
    return 0;
}
