#include "TStartup.h"

#include "TApplication.h"
#include "TBinaryStrip.h"
#include "TCanvas.h"
#include "TCommandLine.h"
#include "ErrorBox.h"
#include "TLessonRunner.h"
#include "TProgram.h"
#include "TSeedActions.h"

#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

namespace {

// Runs an action once the window's first frame is done: the window's own
// paint event starts the frame, which is painted and flushed in the same
// pass of the event loop, so a call queued from it runs after the frame.
class TAfterFirstFrame : public QObject {
public:
    TAfterFirstFrame(QWidget &window, std::function<void()> action)
        : QObject(&window)
        , window_(&window)
        , action_(std::move(action))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ && event->type() == QEvent::Paint) {
            window_->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                action_();
                deleteLater();
            });
        }
        return false;
    }

private:
    QPointer<QWidget> window_;
    std::function<void()> action_;
};

int Run(TApplication &application, std::optional<std::uint32_t> seed, const TCommandLine *line = nullptr)
{
    application.setFont(DefaultFont());
    // Lets a desktop match the running window to the installed menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quorvel.Quorvel"));
    TProgram program;
    // The main window seeds the session from the clock when it is created;
    // a seed the user gave replaces that one before anything is drawn.
    if (seed)
        program.Seeds->Use(*seed);
    // Loading the icon brings in image and icon plugins, which would delay
    // the first frame; a desktop shows the icon a moment later instead.
    // The binary view shows nothing to count before the first heap, yet its
    // small print loads fonts of two more sizes: it comes with the next frame.
    program.Binary->hide();
    new TAfterFirstFrame(program.FMain, [&application, &program] {
        application.setWindowIcon(QIcon(QStringLiteral(":/quorvel.png")));
        program.Binary->show();
    });
    program.FMain.show();
    // The lesson's first command waits for the event loop, by which time
    // the window is on screen.
    if (line && line->Lesson)
        program.LessonRunner->Start(*line->Lesson, QFileInfo(line->LessonFile).fileName());
    return application.exec();
}

} // namespace

int RunQuorvel(TApplication &application)
{
    return Run(application, std::nullopt);
}

int RunQuorvel(TApplication &application, std::optional<std::uint32_t> seed)
{
    return Run(application, seed);
}

int RunQuorvel(TApplication &application, const QStringList &arguments)
{
    return RunQuorvel(application, TCommandLine::Parse(arguments));
}

int RunQuorvel(TApplication &application, const TCommandLine &line)
{
    if (line.Run)
        return Run(application, line.Seed, &line);
    // The terminal has the line before the box waits for its OK.
    const int status = line.Answer();
    ShowErrorBoxOf(application, line);
    return status;
}

void ShowErrorBoxOf(TApplication &application, const TCommandLine &line)
{
    if (line.ErrorBox.isEmpty())
        return;
    application.setFont(DefaultFont());
    ShowErrorBox(line.ErrorBox);
}
