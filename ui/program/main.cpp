#include "TApplication.h"
#include "TCommandLine.h"
#include "TStartup.h"

#include <QStringList>

#include <cstdio>
#include <cstring>

namespace {

// --help and --version must also work in a terminal with no display, where
// the application object could not even be made; they are answered first.
int AnswerHelpOrVersion(int argc, char *argv[])
{
    QStringList arguments;
    bool asked = false;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
        for (const char *option : {"-h", "--help", "-v", "--version"})
            asked = asked || (i > 0 && std::strcmp(argv[i], option) == 0);
    }
    if (!asked)
        return -1;
    const TCommandLine line = TCommandLine::Parse(arguments);
    // Anything else, such as the toolkit's own options, is read once the
    // application object has taken those out.
    if (line.Run || line.ExitCode != 0)
        return -1;
    // Without an application object the parser cannot know the program's name.
    QString output = line.Output;
    output.replace(QStringLiteral("<executable_name>"), arguments.first());
    std::fputs(output.toLocal8Bit().constData(), stdout);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (const int answered = AnswerHelpOrVersion(argc, argv); answered >= 0)
        return answered;
    TApplication application(argc, argv);
    return RunQuorvel(application, application.arguments());
}
