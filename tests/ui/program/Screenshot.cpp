// Makes the picture of the main window for the documentation: the real
// program's window, with everything wired to it, showing a heap of 35
// elements, the largest the program builds. It runs on any display, a real
// one, Xvfb or the offscreen platform.
//
//   quorvel-screenshot [output.png]      (default: docs/main-window.png)

#include "TApplication.h"
#include "TCanvas.h"
#include "TFMain.h"
#include "TImage.h"
#include "TProgram.h"
#include "TSeedActions.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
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

// Notes every repaint of the drawing area.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/main-window.png");
    // The same look as the program itself.
    application.setFont(DefaultFont());
    application.setWindowIcon(QIcon(QStringLiteral(":/quorvel.png")));

    TProgram program;
    TFMain &window = program.FMain;
    // The same heap on every run, so that the picture only changes when the
    // program does.
    program.Seeds->Use(20240501u);
    window.show();
    if (!WaitFor([&window] { return window.windowHandle() && window.windowHandle()->isExposed(); }, 5000)) {
        std::fprintf(stderr, "quorvel-screenshot: the window was never shown\n");
        return 1;
    }

    PaintCounter counter(window.IVisual);
    window.ENodeN1->setText(QStringLiteral("35"));
    window.BRandomHeap->click();
    if (!WaitFor([&counter] { return counter.paints > 0; }, 5000)) {
        std::fprintf(stderr, "quorvel-screenshot: the drawing area was never repainted\n");
        return 1;
    }

    const QImage image = window.grab().toImage();
    const QFileInfo target(output);
    if (!QDir().mkpath(target.absolutePath()) || !image.save(output, "PNG")) {
        std::fprintf(stderr, "quorvel-screenshot: cannot write %s\n", qPrintable(output));
        return 1;
    }
    std::printf("%s: %d x %d on %s\n", qPrintable(output), image.width(), image.height(),
                qPrintable(QGuiApplication::platformName()));
    return 0;
}
