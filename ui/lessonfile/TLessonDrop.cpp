/*
 * Filters the events of one widget and turns a file drag into a call of the open callback. Each
 * drag step and the drop ask the accepts callback afresh once a usable file is found. An accepted
 * drop only queues the opening, which asks once more when it runs.
 */
#include "TLessonDrop.h"

#include "ErrorBox.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <utility>

TLessonDrop::TLessonDrop(QWidget &area, std::function<bool()> accepts, std::function<void(const QString &)> open)
    : QObject(&area)
    , area_(area)
    , accepts_(std::move(accepts))
    , open_(std::move(open))
{
    area.setAcceptDrops(true);
    area.installEventFilter(this);
}

QString TLessonDrop::DroppedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return {};
    return urls.front().toLocalFile();
}

bool TLessonDrop::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &area_)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (!DroppedFile(drag->mimeData()).isEmpty() && accepts_())
            drag->acceptProposedAction();
        else
            drag->ignore();
        // A refused drag is consumed too, so the widget's own handler cannot accept it.
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QString path = DroppedFile(drop->mimeData());
        // Checked again: a command may have started since the file entered.
        if (path.isEmpty() || !accepts_()) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // With this as context, the queued call is dropped if the object is destroyed first.
        QTimer::singleShot(0, this, Guarded([this, path] {
            if (accepts_())
                open_(path);
        }));
        return true;
    }
    default:
        return false;
    }
}
