#include "TChoices.h"

#include "ChoicesFile.h"
#include "ErrorBox.h"
#include "StoredValue.h"

#include <QAction>
#include <QEvent>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

// A dragged window's place is written at most this often while it moves.
constexpr int SettleMilliseconds = 250;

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
    settle_.setSingleShot(true);
    settle_.setInterval(SettleMilliseconds);
    connect(&settle_, &QTimer::timeout, this, [this] {
        if (std::exchange(movedSince_, false))
            Changed();
    });
    // A file that cannot be read or parsed as a whole is not trusted in part.
    if (const std::optional<QByteArray> text = ReadChoicesFile(FileName())) {
        if (const std::optional<TChoiceValues> values = ParseChoices(*text)) {
            for (auto it = values->cbegin(); it != values->cend(); ++it)
                stored_.insert(it.key(), it.value());
            written_ = *text;
        }
    }
    mainWindow.installEventFilter(this);
}

TChoices::~TChoices() = default;

QString TChoices::FileName()
{
    // Where the toolkit's own settings of this name are, on this platform.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/quorvel/quorvel.conf");
}

std::unique_ptr<QSettings> TChoices::Open()
{
    return std::make_unique<QSettings>(QStringLiteral("quorvel"), QStringLiteral("quorvel"));
}

void TChoices::KeepFlag(const QString &key, bool byDefault, std::function<bool()> get, std::function<void(bool)> set)
{
    if (const std::optional<bool> stored = StoredFlag(stored_.value(key)))
        set(*stored);
    kept_.push_back({[key, get](TChoiceValues &values) {
                         values.insert(key, get() ? QStringLiteral("true") : QStringLiteral("false"));
                     },
                     [byDefault, set] { set(byDefault); }});
}

void TChoices::KeepFolder(const QString &key, const QString &byDefault, std::function<QString()> get,
                          std::function<void(const QString &)> set)
{
    if (const std::optional<QString> stored = StoredFolder(stored_.value(key)))
        set(*stored);
    kept_.push_back({[key, get](TChoiceValues &values) { values.insert(key, get()); },
                     [byDefault, set] { set(byDefault); }});
}

void TChoices::KeepText(const QString &key, const QString &byDefault, std::function<QString()> get,
                        std::function<void(const QString &)> set)
{
    const QVariant stored = stored_.value(key);
    if (stored.typeId() == QMetaType::QString) {
        const QString text = stored.toString();
        if (text.size() <= 200 && !text.contains(QLatin1Char('\n')))
            set(text);
    }
    kept_.push_back({[key, get](TChoiceValues &values) {
                         if (const QString text = get(); !text.isEmpty())
                             values.insert(key, text);
                     },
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
    kept_.push_back({[shown, open, left, top](TChoiceValues &values) {
                         const bool isOpen = shown->isVisible();
                         values.insert(open, isOpen ? QStringLiteral("true") : QStringLiteral("false"));
                         // A closed window opens beside the main window again, as ever.
                         if (isOpen) {
                             values.insert(left, QString::number(shown->pos().x()));
                             values.insert(top, QString::number(shown->pos().y()));
                         }
                     },
                     [shown] { shown->close(); }});
    windows_.push_back(shown);
    window.installEventFilter(this);
}

QByteArray TChoices::Text() const
{
    TChoiceValues values;
    for (const TKept &kept : kept_)
        kept.Write(values);
    return ChoicesText(values);
}

void TChoices::Changed()
{
    if (ended_ || resetting_)
        return;
    movedSince_ = false;
    const QByteArray text = Text();
    // A file that cannot be written (a folder or a pipe in its place, a full
    // disk) is tried again at the next change, without a word meanwhile.
    if (text != written_ && WriteChoicesFile(FileName(), text))
        written_ = text;
}

void TChoices::Moved()
{
    if (settle_.isActive()) {
        movedSince_ = true;
        return;
    }
    Changed();
    settle_.start();
}

void TChoices::Save()
{
    Changed();
}

void TChoices::Reset()
{
    resetting_ = true;
    reopen_.clear();
    for (const TKept &kept : kept_)
        kept.ToDefault();
    resetting_ = false;
    movedSince_ = false;
    // An empty file holds every default; what it held before, the program's
    // keys or any other, is gone.
    if (!ended_ && WriteChoicesFile(FileName(), QByteArray()))
        written_ = Text();
    stored_.clear();
}

bool TChoices::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &mainWindow_) {
        if (std::find(windows_.cbegin(), windows_.cend(), watched) == windows_.cend())
            return false;
        // A move before the window shows is its placing, which the show
        // writes. A spontaneous hide is the system minimizing the window,
        // which leaves it open.
        if (event->type() == QEvent::Move && static_cast<QWidget *>(watched)->isVisible())
            Moved();
        else if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && !event->spontaneous())
            Changed();
        return false;
    }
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
    case QEvent::Show:
        if (!event->spontaneous())
            ended_ = false;
        break;
    case QEvent::Close:
        closing_ = true;
        break;
    case QEvent::Hide:
        // A window hidden after a close was asked for ends the run; a close
        // put off by a running command hides the window only when it is
        // carried out. Hidden without a close, it is being destroyed (or put
        // away by a test), and its feature windows go with it, which is no
        // choice either; what they read may be gone already.
        if (!event->spontaneous()) {
            if (std::exchange(closing_, false))
                Save();
            ended_ = true;
        }
        break;
    default:
        break;
    }
    return false;
}
