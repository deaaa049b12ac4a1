#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// What the program's command line asks for: --help, --version, or a run,
// with --seed N (0 to 4294967295) for the session's seed. A run without
// arguments is the program as it always starts. An unknown option, a bad
// value or a stray argument ends the program with status 2 before any window
// exists, with a one-line message and the usage on standard error.
struct TCommandLine {
    // Whether the program goes on to open its windows; when not, Output goes
    // to standard output, Errors to standard error, and ExitCode is the
    // program's status.
    bool Run = true;
    int ExitCode = 0;
    QString Output;
    QString Errors;
    std::optional<std::uint32_t> Seed;

    static constexpr int UsageError = 2;

    // Reads the arguments as QCoreApplication::arguments() gives them, the
    // program's name first and the toolkit's own options already taken out.
    static TCommandLine Parse(const QStringList &arguments);
};
