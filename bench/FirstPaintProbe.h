#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QMessageBox>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <sys/resource.h>

// Watches every event of the application for the first paint of the window
// with the given object name. Once that frame is finished (the repaint of the
// window and its children and the flush all happen in one pass of the event
// loop), it prints the wall-clock time and the peak resident memory so far,
// and ends the program. The caller takes the wall-clock time just before it
// starts the process, so the difference is the whole start-up, loading of the
// libraries included. It also says whether the charting library is mapped
// into the process by then (charts_mapped 1 or 0): the program must load it
// only when the cost view first opens.
//
// A start-up that never paints that window, such as the program's waiting
// on an error box when it cannot read its help file, ends after
// QUORVEL_PROBE_TIMEOUT_S seconds (30 unless set) with a message on standard
// error and status 3, instead of waiting for a click that never comes.
class TFirstPaintProbe : public QObject {
public:
    static constexpr int TimedOut = 3;

    explicit TFirstPaintProbe(const char *windowName)
        : windowName_(QLatin1String(windowName))
    {
        bool given = false;
        const int seconds = qEnvironmentVariableIntValue("QUORVEL_PROBE_TIMEOUT_S", &given);
        const int limit = given && seconds > 0 ? seconds : 30;
        // A timer keeps running in the nested event loop of a modal box.
        QTimer::singleShot(limit * 1000, this, [this, limit] { GiveUp(limit); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType()
            && watched->objectName() == windowName_ && static_cast<QWidget *>(watched)->isWindow()) {
            seen_ = true;
            QTimer::singleShot(0, this, [] {
                timespec now{};
                clock_gettime(CLOCK_REALTIME, &now);
                rusage usage{};
                getrusage(RUSAGE_SELF, &usage);
                QFile maps(QStringLiteral("/proc/self/maps"));
                const bool charts = maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Charts");
                std::printf("first_paint_ns %lld\npeak_rss_kib %ld\ncharts_mapped %d\n",
                            static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, usage.ru_maxrss,
                            charts ? 1 : 0);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    void GiveUp(int seconds) const
    {
        if (seen_)
            return;
        QString waiting;
        if (const auto *box = qobject_cast<const QMessageBox *>(QApplication::activeModalWidget()))
            waiting = QStringLiteral(" An error box waits: \"%1\".").arg(box->text());
        std::fprintf(stderr, "%s: no first paint of window %s within %d s.%s\n",
                     qPrintable(QCoreApplication::applicationName()), qPrintable(windowName_), seconds,
                     qPrintable(waiting));
        std::fflush(stderr);
        // Ends at once: a quit would only end the box's loop, and the
        // start-up would go on behind it.
        std::_Exit(TimedOut);
    }

    QString windowName_;
    bool seen_ = false;
};
