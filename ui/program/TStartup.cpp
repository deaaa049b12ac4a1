#include "TStartup.h"

#include "TApplication.h"
#include "TCanvas.h"
#include "TCommandLine.h"
#include "TProgram.h"
#include "TSeedActions.h"

#include <QGuiApplication>
#include <QIcon>

#include <cstdint>
#include <cstdio>
#include <optional>

namespace {

int Run(TApplication &application, std::optional<std::uint32_t> seed)
{
    application.setFont(DefaultFont());
    application.setWindowIcon(QIcon(QStringLiteral(":/quorvel.png")));
    // Lets a desktop match the running window to the installed menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quorvel.Quorvel"));
    TProgram program;
    // The main window seeds the session from the clock when it is created;
    // a seed the user gave replaces that one before anything is drawn.
    if (seed)
        program.Seeds->Use(*seed);
    // Shown only now that all three windows exist.
    program.FMain.show();
    return application.exec();
}

void Print(std::FILE *stream, const QString &text)
{
    if (text.isEmpty())
        return;
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

int RunQuorvel(TApplication &application)
{
    return Run(application, std::nullopt);
}

int RunQuorvel(TApplication &application, const QStringList &arguments)
{
    const TCommandLine line = TCommandLine::Parse(arguments);
    if (!line.Run) {
        Print(stdout, line.Output);
        Print(stderr, line.Errors);
        return line.ExitCode;
    }
    return Run(application, line.Seed);
}
