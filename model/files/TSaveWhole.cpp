#include "TSaveWhole.h"

#include "Isolated.h"

#include <QDir>
#include <QIODevice>
#include <QSaveFile>

namespace {

QString Failure(const QString &path, const QString &why)
{
    return QStringLiteral("Could not write the file \"%1\": %2").arg(Isolated(QDir::toNativeSeparators(path)), why);
}

// Collects what the writer writes and hands it to the file, unbuffered, in
// large pieces, each until all of it is taken. A file whose disk fills up
// takes only part of a write without an error; the next try then fails with
// the system's reason, which is kept for the message.
class TWholeWrites : public QIODevice {
public:
    explicit TWholeWrites(QSaveFile &file)
        : file_(file)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }
    const QString &Failure() const { return failure_; }

    // Hands the rest to the file; false once anything failed.
    bool Flush()
    {
        qint64 done = 0;
        while (failure_.isEmpty() && done < pending_.size()) {
            const qint64 written = file_.write(pending_.constData() + done, pending_.size() - done);
            if (written <= 0) {
                failure_ = file_.error() != QFileDevice::NoError ? file_.errorString()
                                                                 : QStringLiteral("the data could not be written");
                setErrorString(failure_);
            } else {
                done += written;
            }
        }
        pending_.clear();
        return failure_.isEmpty();
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }

    qint64 writeData(const char *data, qint64 size) override
    {
        pending_.append(data, size);
        if (pending_.size() >= PieceBytes && !Flush())
            return -1;
        return failure_.isEmpty() ? size : -1;
    }

private:
    static constexpr qint64 PieceBytes = 256 * 1024;

    QSaveFile &file_;
    QByteArray pending_;
    QString failure_;
};

} // namespace

QString SaveWhole(const QString &path, const std::function<bool(QIODevice &)> &write)
{
    if (path.isEmpty())
        return Failure(path, QStringLiteral("no file name was given"));
    QSaveFile file(path);
    // Unbuffered, so that a failed write reports its reason at once.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Failure(path, file.errorString());
    TWholeWrites device(file);
    const bool made = write(device);
    if (!device.Flush()) {
        file.cancelWriting();
        return Failure(path, device.Failure());
    }
    if (!made) {
        file.cancelWriting();
        return Failure(path, QStringLiteral("its contents could not be made"));
    }
    // A full disk may still show here, when the file is synced and closed;
    // commit then removes the temporary file and leaves the target alone.
    if (!file.commit())
        return Failure(path, file.errorString());
    return QString();
}
