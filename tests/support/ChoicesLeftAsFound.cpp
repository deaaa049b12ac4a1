// Linked with FreshSettings.cpp into every test program, tool and benchmark:
// the program writes its choices as they change, so a test function that
// ticked Predict would leave it ticked for the next one in the same process.
// A main window that a test puts away without closing it, as most tests do,
// therefore leaves the settings file as the window found it when it was
// made; a main window that was closed, as a user ends a run, leaves what it
// wrote, so that a test can close one program and see the next take the
// choices up. A program killed, or started by a test as a process of its
// own, keeps its writes as the real program does.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QStandardPaths>

#include <map>
#include <optional>

#include <sys/stat.h>

namespace {

QString SettingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/quorvel/quorvel.conf");
}

// Larger files are ones a test made to be refused, and are left alone.
constexpr qint64 MostKept = 1024 * 1024;

// The file as a window found it: missing or its bytes, when it can be put
// back; else something a test made there (a folder, a pipe, a huge file)
// that is left alone.
struct TFound {
    bool CanPutBack = false;
    std::optional<QByteArray> Bytes;
};

TFound Look()
{
    const QByteArray name = QFile::encodeName(SettingsFile());
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0)
        return {true, std::nullopt};
    if (!S_ISREG(status.st_mode) || status.st_size > MostKept)
        return {false, std::nullopt};
    QFile file(SettingsFile());
    if (!file.open(QIODevice::ReadOnly))
        return {false, std::nullopt};
    return {true, file.readAll()};
}

void PutBack(const TFound &found)
{
    if (!found.CanPutBack || !Look().CanPutBack)
        return;
    if (!found.Bytes) {
        QFile::remove(SettingsFile());
        return;
    }
    QFile file(SettingsFile());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(*found.Bytes);
}

class TWindowWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A main window gets children while it is made, before its
        // choices are read; a close is what a user does at the end.
        if (event->type() != QEvent::ChildAdded && event->type() != QEvent::Close)
            return false;
        if (!watched->isWidgetType() || watched->objectName() != QLatin1String("FMain"))
            return false;
        const auto seen = windows_.find(watched);
        if (event->type() == QEvent::Close) {
            if (seen != windows_.end())
                seen->second.Closed = true;
            return false;
        }
        if (seen != windows_.end())
            return false;
        windows_.emplace(watched, TWindow{Look(), false});
        connect(watched, &QObject::destroyed, this, [this, watched] {
            const auto window = windows_.find(watched);
            if (!window->second.Closed)
                PutBack(window->second.Found);
            windows_.erase(window);
        });
        return false;
    }

private:
    struct TWindow {
        TFound Found;
        bool Closed;
    };
    std::map<QObject *, TWindow> windows_;
};

void WatchWindows()
{
    QCoreApplication::instance()->installEventFilter(new TWindowWatch(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchWindows)
