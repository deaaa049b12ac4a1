#include "THistoryPicture.h"

#include <QPainter>

THistoryPicture::THistoryPicture(QWidget *area)
    : QWidget(area)
{
    setObjectName(QStringLiteral("HistoryPicture"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(area->rect());
    hide();
}

void THistoryPicture::Show(const QImage &picture)
{
    picture_ = picture;
    setGeometry(parentWidget()->rect());
    show();
    raise();
    update();
}

void THistoryPicture::Clear()
{
    picture_ = QImage();
    hide();
}

void THistoryPicture::paintEvent(QPaintEvent *)
{
    // Drawn like the area's own picture: at its ratio, one device pixel to
    // one screen pixel.
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}
