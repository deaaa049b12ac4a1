#include "TPlaceMark.h"

#include <QPainter>

namespace {

// Outside a node circle of radius 15, clear of its rim, and inside half a
// cell, so that the ring never touches a neighbour's circle.
constexpr qreal RingRadius = 18;
constexpr qreal RingPen = 3;

} // namespace

TPlaceMark::TPlaceMark(QWidget *area)
    : QWidget(area)
{
    setObjectName(QStringLiteral("PlaceMark"));
    setGeometry(0, 0, area->width(), area->height());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void TPlaceMark::Mark(std::optional<QRect> circle)
{
    circle_ = circle;
    setVisible(circle.has_value());
    if (circle) {
        raise();
        update();
    }
}

void TPlaceMark::paintEvent(QPaintEvent *)
{
    if (!circle_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgb(Colour), RingPen));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(*circle_).center(), RingRadius, RingRadius);
}
