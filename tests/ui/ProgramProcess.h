#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What a program run as a process of its own gave: whether it ended in
// time, its exit status (-1 when it crashed or was killed) and its output.
struct TProcessRun {
    bool finished = false;
    int status = -1;
    QString out;
    QString err;
};

enum class TDisplay {
    // The offscreen platform, where a window can be made but is not seen.
    Offscreen,
    // As from a terminal with no display at all: no platform chosen, no
    // DISPLAY and no WAYLAND_DISPLAY, where no window could be opened.
    None,
};

// Runs program with arguments in a runtime folder of its own, which also
// keeps the toolkit's warning about a missing one out of standard error,
// and in workingFolder where one is given. A run that has not ended after
// timeoutMs is killed and counts as not finished.
inline TProcessRun RunProcess(const QString &program, const QStringList &arguments, const QString &runtime,
                              TDisplay display, const QString &workingFolder = {}, int timeoutMs = 20000)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (display == TDisplay::None) {
        for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(QString::fromLatin1(name));
    } else {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    process.setProcessEnvironment(environment);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    TProcessRun run;
    run.finished = process.waitForFinished(timeoutMs);
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}
