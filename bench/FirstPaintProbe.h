#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

#include <sys/resource.h>

// Watches every event of the application for the first paint of the window
// with the given object name. Once that frame is finished (the repaint of the
// window and its children and the flush all happen in one pass of the event
// loop), it prints the wall-clock time and the peak resident memory so far,
// and ends the program. The caller takes the wall-clock time just before it
// starts the process, so the difference is the whole start-up, loading of the
// libraries included.
class TFirstPaintProbe : public QObject {
public:
    explicit TFirstPaintProbe(const char *windowName)
        : windowName_(QLatin1String(windowName))
    {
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
                std::printf("first_paint_ns %lld\npeak_rss_kib %ld\n",
                            static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, usage.ru_maxrss);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    QString windowName_;
    bool seen_ = false;
};
