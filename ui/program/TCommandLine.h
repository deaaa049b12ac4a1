#pragma once

#include "TLessonScript.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// What the program's command line asks for: --help, --version, --check
// FILE… (each lesson checked and the result printed, see
// TLessonCheckReport, with status 0 when all are sound and 2 otherwise;
// beside --help or --version, those win), or a run,
// with --seed N (0 to 4294967295) for the session's seed and a lesson FILE
// to run once the window is shown. A run without arguments is the program as
// it always starts. An unknown option, a bad value or a stray argument ends
// the program with status 2 before any window exists, with a one-line
// message and the usage on standard error; a lesson file that cannot be run
// ends it the same way, with the one line that names the file, the line and
// the reason, which is also shown in an error box where there is a display
// (a lesson opened from a file manager has no terminal). An error wins over --help and --version, which end with
// status 0 only when the rest of the line is sound.
struct TCommandLine {
    // Whether the program goes on to open its windows; when not, Output goes
    // to standard output, Errors to standard error, and ExitCode is the
    // program's status.
    bool Run = true;
    int ExitCode = 0;
    QString Output;
    QString Errors;
    // For a lesson file that cannot be run, the same sentence as Errors
    // without the program's name, for the error box; empty otherwise.
    QString ErrorBox;
    std::optional<std::uint32_t> Seed;
    // The lesson FILE, read whole and without fault, and its path as given;
    // none without one.
    std::optional<TLessonScript> Lesson;
    QString LessonFile;
    // --web-page OUT: the lesson is run without a window and written to OUT
    // as a web page (see TWebPageExport), which needs a lesson FILE; empty
    // otherwise. A faulty lesson then has no error box: a script asked.
    QString WebPage;

    static constexpr int UsageError = 2;

    // Reads the arguments, the program's name first, either as main()
    // receives them or as QCoreApplication::arguments() gives them. The
    // toolkit's own options (-platform, -style, -reverse and the others the
    // application object takes out) are passed over, with their values, so
    // that the whole line can be read before the application object exists,
    // which needs a display.
    static TCommandLine Parse(const QStringList &arguments);

    // The arguments of main() as text, as the application object would
    // convert them.
    static QStringList Arguments(int argc, const char *const argv[]);

    // Prints Output and Errors and returns ExitCode.
    int Answer() const;
};
