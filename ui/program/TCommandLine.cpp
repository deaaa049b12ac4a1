#include "TCommandLine.h"

#include "TSeedText.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace {

const QString Version = QStringLiteral("Quorvel 1.0");

TCommandLine Failure(const QString &message, const QCommandLineParser &parser)
{
    TCommandLine line;
    line.Run = false;
    line.ExitCode = TCommandLine::UsageError;
    line.Errors = QStringLiteral("Quorvel: ") + message + QLatin1Char('\n') + parser.helpText();
    return line;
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
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(seed);

    // parse(), not process(): process() ends the program itself, with
    // status 1 on an error, before the caller could say why.
    if (!parser.parse(arguments))
        return Failure(parser.errorText(), parser);
    TCommandLine line;
    if (parser.isSet(help)) {
        line.Run = false;
        line.Output = parser.helpText();
        return line;
    }
    if (parser.isSet(version)) {
        line.Run = false;
        line.Output = Version + QLatin1Char('\n');
        return line;
    }
    if (!parser.positionalArguments().isEmpty())
        return Failure(QStringLiteral("unexpected argument \"%1\".").arg(parser.positionalArguments().front()), parser);
    if (parser.isSet(seed)) {
        // Given more than once, the last one counts, as with most programs.
        const QString text = parser.value(seed);
        line.Seed = TSeedText::Parse(text);
        if (!line.Seed && text.trimmed().isEmpty())
            return Failure(QStringLiteral("--seed needs a number from 0 to 4294967295."), parser);
        if (!line.Seed)
            return Failure(QStringLiteral("--seed: ") + TSeedText::Error(text), parser);
    }
    return line;
}
