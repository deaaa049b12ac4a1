#include "TChoices.h"

#include "ErrorBox.h"
#include "StoredValue.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QSettings>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace {

QString Key(const QString &group, const char *name)
{
    return group + QLatin1Char('/') + QLatin1String(name);
}

} // namespace

TChoices::TChoices(QWidget &mainWindow)
    : QObject(&mainWindow)
    , mainWindow_(mainWindow)
    , reset_(new QAction(QStringLiteral("Reset choices"), this))
{
    reset_->setObjectName(QStringLiteral("ResetChoicesAction"));
    connect(reset_, &QAction::triggered, this, Guarded([this] { Reset(); }));
    const std::unique_ptr<QSettings> settings = Open();
    // A file that cannot be read or parsed as a whole is not trusted in part.
    if (settings->status() == QSettings::NoError) {
        for (const QString &key : settings->allKeys()) {
            // A line with no name before its "=" names nothing the program keeps.
            if (!key.isEmpty())
                stored_.insert(key, settings->value(key));
        }
    }
    mainWindow.installEventFilter(this);
}

TChoices::~TChoices() = default;

std::unique_ptr<QSettings> TChoices::Open()
{
    return std::make_unique<QSettings>(QStringLiteral("quorvel"), QStringLiteral("quorvel"));
}

void TChoices::KeepFlag(const QString &key, bool byDefault, std::function<bool()> get, std::function<void(bool)> set)
{
    if (const std::optional<bool> stored = StoredFlag(stored_.value(key)))
        set(*stored);
    kept_.push_back({[key, get](QSettings &settings) { settings.setValue(key, get()); },
                     [byDefault, set] { set(byDefault); }});
}

void TChoices::KeepFolder(const QString &key, const QString &byDefault, std::function<QString()> get,
                          std::function<void(const QString &)> set)
{
    if (const std::optional<QString> stored = StoredFolder(stored_.value(key)))
        set(*stored);
    kept_.push_back({[key, get](QSettings &settings) { settings.setValue(key, get()); },
                     [byDefault, set] { set(byDefault); }});
}

void TChoices::KeepWindow(const QString &key, QWidget &window, std::function<void(QPoint)> openAt)
{
    const QString open = Key(key, "Open");
    const QString left = Key(key, "Left");
    const QString top = Key(key, "Top");
    const std::optional<int> x = StoredCoordinate(stored_.value(left));
    const std::optional<int> y = StoredCoordinate(stored_.value(top));
    if (StoredFlag(stored_.value(open)).value_or(false) && x && y)
        reopen_.push_back([openAt, place = QPoint(*x, *y)] { openAt(place); });
    QWidget *shown = &window;
    kept_.push_back({[shown, open, left, top](QSettings &settings) {
                         const bool isOpen = shown->isVisible();
                         settings.setValue(open, isOpen);
                         // A closed window opens beside the main window again, as ever.
                         if (isOpen) {
                             settings.setValue(left, shown->pos().x());
                             settings.setValue(top, shown->pos().y());
                         } else {
                             settings.remove(left);
                             settings.remove(top);
                         }
                     },
                     [shown] { shown->close(); }});
}

void TChoices::Save()
{
    std::unique_ptr<QSettings> settings = Open();
    // A file of nonsense would be passed over again in every run: the
    // choices of this one take its place.
    if (settings->status() == QSettings::FormatError) {
        const QString file = settings->fileName();
        settings.reset();
        QFile::remove(file);
        settings = Open();
    }
    // An unreadable file is left as it is; it may be a folder or belong to
    // someone else, and the next run passes over it again.
    if (settings->status() != QSettings::NoError)
        return;
    for (const TKept &kept : kept_)
        kept.Write(*settings);
}

void TChoices::Reset()
{
    {
        const std::unique_ptr<QSettings> settings = Open();
        settings->clear();
    }
    stored_.clear();
    reopen_.clear();
    for (const TKept &kept : kept_)
        kept.ToDefault();
}

bool TChoices::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &mainWindow_)
        return false;
    switch (event->type()) {
    case QEvent::Paint:
        // Queued from the first paint, so that the main window's first frame,
        // painted and flushed in the same pass, comes before them.
        if (!reopen_.empty()) {
            QTimer::singleShot(0, this, Guarded([this] {
                const std::vector<std::function<void()>> reopen = std::exchange(reopen_, {});
                for (const std::function<void()> &open : reopen)
                    open();
            }));
        }
        break;
    case QEvent::Close:
        closing_ = true;
        break;
    case QEvent::Hide:
        // A window hidden after a close was asked for ends the run; a close
        // put off by a running command hides the window only when it is
        // carried out.
        if (closing_ && !event->spontaneous()) {
            closing_ = false;
            Save();
        }
        break;
    default:
        break;
    }
    return false;
}
