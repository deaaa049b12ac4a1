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
    // One byte more than the limit tells a file that grew since fstat. The
    // toolkit reads the descriptor, retrying an interrupted read, so that
    // the program itself calls no unchecked C read.
    QFile reader;
    if (!reader.open(file.Get(), QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
        return std::nullopt;
    QByteArray bytes = reader.read(MaxChoicesFileSize + 1);
    if (reader.error() != QFileDevice::NoError)
        return std::nullopt;
    const qint64 size = bytes.size();
    if (size > MaxChoicesFileSize)
        return std::nullopt;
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
