#include "TCommandLine.h"

#include "Isolated.h"
#include "TLessonCheckReport.h"
#include "TLessonReader.h"
#include "TSeedText.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <cstdio>
#include <cstddef>

namespace {

const QString Version = QStringLiteral("Quorvel 1.0");

// The options that Qt 6.4's application objects take out of the arguments,
// written as Qt matches them. Qt reads them with one dash or two, takes the
// argument after an option with a value as that value whatever it looks
// like, and knows -style, -stylesheet and -qmljsdebugger also with "=".
// -geometry, -title, -icon, -display, -name and -visual are taken only on
// the X platform, which cannot be known before the application object
// exists; they are passed over everywhere, since no option of ours is
// spelt like them.
constexpr const char *ToolkitFlags[] = {"reverse", "widgetcount", "testability", "nograb", "dograb", "qdevel", "qdebug"};
constexpr const char *ToolkitOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin",   "qwindowgeometry", "geometry",
    "qwindowtitle", "title",          "qwindowicon",   "icon",     "display",         "name",
    "visual",   "session",            "style",         "stylesheet", "qmljsdebugger"};
constexpr const char *ToolkitOptionsWithEquals[] = {"style", "stylesheet", "qmljsdebugger"};

template <std::size_t N>
bool Among(const QString &name, const char *const (&names)[N])
{
    for (const char *known : names) {
        if (name == QLatin1String(known))
            return true;
    }
    return false;
}

// The arguments without the toolkit's options and their values, in the
// order Qt reads them: an option's value is taken before anything else can
// claim it, so "--seed -reverse" leaves --seed without a value, as the
// application object would.
QStringList WithoutToolkitOptions(const QStringList &arguments)
{
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // The program's name, and anything that is no option, is not Qt's.
        if (i == 0 || !argument.startsWith(u'-') || argument.size() < 2) {
            kept.append(argument);
            continue;
        }
        const QString name = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
        if (Among(name, ToolkitFlags))
            continue;
        if (Among(name, ToolkitOptionsWithValue)) {
            // A missing value at the end is dropped with its option.
            ++i;
            continue;
        }
        const qsizetype equals = name.indexOf(u'=');
        if (equals > 0 && Among(name.left(equals), ToolkitOptionsWithEquals))
            continue;
        kept.append(argument);
    }
    return kept;
}

TCommandLine Failure(const QString &message, const QString &usage)
{
    TCommandLine line;
    line.Run = false;
    line.ExitCode = TCommandLine::UsageError;
    line.Errors = QStringLiteral("Quorvel: ") + message + QLatin1Char('\n') + usage;
    return line;
}

// A lesson that cannot run is no misuse of the options: the one line says
// what is wrong with the file, and the usage would only hide it.
TCommandLine LessonFailure(TLessonError error, const QString &path)
{
    // Named as it was typed, folder and all, so that it can be found.
    error.File = path;
    TCommandLine line;
    line.Run = false;
    line.ExitCode = TCommandLine::UsageError;
    line.Errors = QStringLiteral("Quorvel: ") + error.Message() + QLatin1Char('\n');
    line.ErrorBox = error.Message();
    return line;
}

// --check FILE…: every file read whole, none run, and no window, so that
// it answers where there is no display.
TCommandLine Checked(const QStringList &files, const QString &usage)
{
    if (files.isEmpty())
        return Failure(QStringLiteral("--check needs a lesson FILE to check, or several."), usage);
    TCommandLine line;
    line.Run = false;
    for (const QString &file : files) {
        const TLessonCheckReport report = TLessonCheckReport::Of(file);
        line.Output += report.Text;
        if (!report.Ok)
            line.ExitCode = TCommandLine::UsageError;
    }
    return line;
}

void Print(std::FILE *stream, const QString &text)
{
    if (text.isEmpty())
        return;
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

TCommandLine TCommandLine::Parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Watch a binomial heap being built, united and taken apart, step by step."));
    // Own options rather than addHelpOption() and addVersionOption(): those
    // also bring --help-all, whose extra text only process() can print, and
    // a version text made from application settings this program leaves alone.
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and ends."));
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version and ends."));
    const QCommandLineOption seed(QStringList{QStringLiteral("seed")},
                                  QStringLiteral("Draws the random keys from seed N (0 to 4294967295): the same "
                                                 "seed and the same commands give the same heaps."),
                                  QStringLiteral("N"));
    const QCommandLineOption webPage(QStringList{QStringLiteral("web-page")},
                                     QStringLiteral("Runs FILE without a window and writes the lesson to OUT as one "
                                                    "web page, then ends."),
                                     QStringLiteral("OUT"));
    const QCommandLineOption check(QStringList{QStringLiteral("check")},
                                   QStringLiteral("Checks each lesson FILE given, without a window or a display, "
                                                  "and ends: prints \"FILE: 14 commands, 2 questions, ok\" (every "
                                                  "line but blanks and comments is a command, each ask line a "
                                                  "question) or each fault with its line, at most 50 a file; the "
                                                  "status is 0 when all are sound, 2 otherwise."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(seed);
    parser.addOption(check);
    parser.addOption(webPage);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("Runs the lesson in FILE (a .%1 file) once the window is shown.")
                                     .arg(QLatin1String(TLessonReader::Suffix)),
                                 QStringLiteral("[FILE]"));

    // Without an application object the parser cannot know the program's
    // name and writes a placeholder; with one, it writes the same first
    // argument as this.
    QString usage = parser.helpText();
    if (!arguments.isEmpty())
        usage.replace(QStringLiteral("<executable_name>"), arguments.first());

    // parse(), not process(): process() ends the program itself, with
    // status 1 on an error, before the caller could say why.
    if (!parser.parse(WithoutToolkitOptions(arguments)))
        return Failure(parser.errorText(), usage);
    const QStringList files = parser.positionalArguments();
    if (parser.isSet(check) && !parser.isSet(help) && !parser.isSet(version))
        return Checked(files, usage);
    if (files.size() > 1)
        return Failure(QStringLiteral("unexpected argument \"%1\".").arg(Isolated(files[1])), usage);
    if (!files.isEmpty() && files.front().isEmpty())
        return Failure(QStringLiteral("FILE is empty; name a lesson file."), usage);
    TCommandLine line;
    if (parser.isSet(seed)) {
        // Given more than once, the last one counts, as with most programs.
        const QString text = parser.value(seed);
        line.Seed = TSeedText::Parse(text);
        if (!line.Seed && text.trimmed().isEmpty())
            return Failure(QStringLiteral("--seed needs a number from 0 to 4294967295."), usage);
        if (!line.Seed)
            return Failure(QStringLiteral("--seed: ") + TSeedText::Error(text), usage);
    }
    if (parser.isSet(webPage)) {
        line.WebPage = parser.value(webPage);
        if (line.WebPage.isEmpty())
            return Failure(QStringLiteral("--web-page needs the name of the page to write."), usage);
        if (files.isEmpty())
            return Failure(QStringLiteral("--web-page needs a lesson FILE to run."), usage);
    }
    if (!files.isEmpty()) {
        // Read whole now, before any window: a faulty lesson never opens one.
        TLessonScript script = TLessonReader::ReadToRun(files.front());
        if (!script.Ok()) {
            TCommandLine failure = LessonFailure(*script.Error, files.front());
            if (!line.WebPage.isEmpty())
                failure.ErrorBox.clear();
            return failure;
        }
        line.Lesson = std::move(script);
        line.LessonFile = files.front();
    }
    if (parser.isSet(help)) {
        line.Run = false;
        line.Output = usage;
        return line;
    }
    if (parser.isSet(version)) {
        line.Run = false;
        line.Output = Version + QLatin1Char('\n');
        return line;
    }
    return line;
}

QStringList TCommandLine::Arguments(int argc, const char *const argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

int TCommandLine::Answer() const
{
    Print(stdout, Output);
    Print(stderr, Errors);
    return ExitCode;
}
