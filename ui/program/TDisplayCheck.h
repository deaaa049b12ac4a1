#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Whether the toolkit will find somewhere to open a window. Without a
// display, a platform variable or a -platform option, making the
// application object aborts the process with a core dump and a page about
// platform plugins; the program answers with one line instead.
struct TDisplayCheck {
    // The message for standard error when nothing names a display, else a
    // null text. The arguments are main()'s, the program's name first.
    static QString Missing(const QStringList &arguments, const QProcessEnvironment &environment);

    // The status the program ends with then: a failure, not a misuse of
    // the options.
    static constexpr int ExitCode = 1;
};
