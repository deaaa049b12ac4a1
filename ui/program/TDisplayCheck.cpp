#include "TDisplayCheck.h"

QString TDisplayCheck::Missing(const QStringList &arguments, const QProcessEnvironment &environment)
{
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (!environment.value(QString::fromLatin1(name)).isEmpty())
            return {};
    }
    // Qt reads its options with one dash or two, the value as the next
    // argument; a -platform with no value is Qt's own error to report.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QStringLiteral("-platform") || arguments[i] == QStringLiteral("--platform"))
            return {};
    }
    return QStringLiteral("Quorvel: there is no display to open the window on: neither DISPLAY nor "
                          "WAYLAND_DISPLAY is set.\n"
                          "Start it from a desktop session, or in a virtual X server: xvfb-run %1\n")
        .arg(arguments.isEmpty() ? QStringLiteral("Quorvel") : arguments.first());
}
