#include "TPresentMarks.h"

#include <QEvent>
#include <QPainter>

TPresentMarks::TPresentMarks(QWidget *picture)
    : QWidget(picture)
{
    setObjectName(QStringLiteral("PresentMarks"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(picture->rect());
}

void TPresentMarks::AddOverlay(QWidget *overlay)
{
    overlays_.emplace_back(overlay);
    overlay->installEventFilter(this);
    update();
}

QWidget *TPresentMarks::ShownOverlay() const
{
    for (auto it = overlays_.rbegin(); it != overlays_.rend(); ++it) {
        if (*it && !(*it)->isHidden())
            return *it;
    }
    return nullptr;
}

void TPresentMarks::SetScale(double scale)
{
    scale_ = scale;
    setGeometry(parentWidget()->rect());
    raise();
    update();
}

void TPresentMarks::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Painted as vectors at the scale, so that rings, boxes and digits stay sharp.
    painter.scale(scale_, scale_);
    rendering_ = true;
    for (const QPointer<QWidget> &overlay : overlays_) {
        if (overlay && !overlay->isHidden())
            overlay->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    rendering_ = false;
}

bool TPresentMarks::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Paint:
        if (rendering_)
            break;
        [[fallthrough]];
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        // The mark changed over the drawing area: it changes here too.
        update();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
