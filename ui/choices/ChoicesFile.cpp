#include "ChoicesFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class TDescriptor {
public:
    explicit TDescriptor(int fd)
        : fd_(fd)
    {
    }
    ~TDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    TDescriptor(const TDescriptor &) = delete;
    TDescriptor &operator=(const TDescriptor &) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

bool IsRegularFile(const QByteArray &path, bool followLink)
{
    struct stat status {};
    if ((followLink ? ::stat(path.constData(), &status) : ::lstat(path.constData(), &status)) != 0)
        return false;
    return S_ISREG(status.st_mode) || (!followLink && S_ISLNK(status.st_mode) && IsRegularFile(path, true));
}

} // namespace

std::optional<QByteArray> ReadChoicesFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // Without O_NONBLOCK, opening a named pipe waits for a writer for ever.
    const TDescriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0)
        return std::nullopt;
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > MaxChoicesFileSize)
        return std::nullopt;
    // One byte more than the limit tells a file that grew since fstat.
    QByteArray bytes(MaxChoicesFileSize + 1, Qt::Uninitialized);
    qint64 size = 0;
    while (size < bytes.size()) {
        const ssize_t got = ::read(file.Get(), bytes.data() + size, std::size_t(bytes.size() - size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        size += got;
    }
    if (size > MaxChoicesFileSize)
        return std::nullopt;
    bytes.truncate(size);
    return bytes;
}

bool WriteChoicesFile(const QString &path, const QByteArray &contents)
{
    const QByteArray name = QFile::encodeName(path);
    // The save file follows a link to its target; a link that leads nowhere
    // would make the file wherever it points.
    struct stat status {};
    const bool exists = ::lstat(name.constData(), &status) == 0;
    if (exists ? !IsRegularFile(name, false) : errno != ENOENT)
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(contents) != contents.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
