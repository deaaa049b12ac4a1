#pragma once

// The names of the files in a folder that anything opened while it watched,
// as the kernel reports them: a file dialog that must tell file types from
// names alone is watched with it. Listing the folder opens only the folder,
// which has no name here.

#include <QFile>
#include <QString>
#include <QStringList>

#include <sys/inotify.h>
#include <unistd.h>

class OpenedFiles {
public:
    explicit OpenedFiles(const QString &folder)
        : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (fd_ >= 0)
            watch_ = inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN);
    }
    ~OpenedFiles()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    OpenedFiles(const OpenedFiles &) = delete;
    OpenedFiles &operator=(const OpenedFiles &) = delete;

    bool Watching() const { return watch_ >= 0; }

    QStringList Names()
    {
        alignas(inotify_event) char buffer[4096];
        for (ssize_t size; (size = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < size;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->len > 0)
                    names_.append(QFile::decodeName(event->name));
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return names_;
    }

private:
    int fd_;
    int watch_ = -1;
    QStringList names_;
};
