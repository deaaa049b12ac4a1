#include "TDiyMarks.h"

#include "ErrorBox.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace {

// As Predict's rings: 2.5 pixels outside a root circle of radius 15, so
// that the circle's own rim stays visible.
constexpr qreal RingRadius = 17.5;
constexpr qreal RingPen = 3;
// The keyboard's ring goes around a ringed root without hiding it; its
// outer edge stays within half a cell of the centre, clear of a neighbour's ring.
constexpr qreal FocusRadius = 17.5;
constexpr qreal FocusAroundChosen = 20;
constexpr qreal FocusPen = 2;
constexpr qreal DragPen = 2;

QPointF Centre(const QRect &place)
{
    return QRectF(place).center();
}

} // namespace

TDiyMarks::TDiyMarks(QWidget *area)
    : TPredictMarks(area)
{
    setObjectName(QStringLiteral("DiyMarks"));
}

void TDiyMarks::Offer(std::vector<QRect> places, QStringList names, QStringList described, const QString &prompt)
{
    chosen_ = -1;
    rising_ = -1;
    pressed_ = -1;
    dragging_ = false;
    // No digit is drawn: every root can be picked, and none is named by a key.
    Ask(std::move(places), TShape::Ring, QStringList(), std::move(names), std::move(described), prompt);
}

void TDiyMarks::Withdraw()
{
    chosen_ = -1;
    rising_ = -1;
    pressed_ = -1;
    dragging_ = false;
    Clear();
}

void TDiyMarks::SetChosen(int index)
{
    const int before = std::exchange(chosen_, index >= 0 && std::size_t(index) < Places().size() ? index : -1);
    update();
    if (before == chosen_ || !QAccessible::isActive())
        return;
    // The ringed root is the selected one for a screen reader, which is
    // told of the root that loses the state and the one that gains it.
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleInterface *marks = QAccessible::queryAccessibleInterface(this);
    for (const int root : {before, chosen_}) {
        if (QAccessibleInterface *candidate = root >= 0 ? marks->child(root) : nullptr) {
            QAccessibleStateChangeEvent event(candidate, changed);
            QAccessible::updateAccessibility(&event);
        }
    }
}

bool TDiyMarks::Picked(int index) const
{
    return index >= 0 && index == chosen_;
}

void TDiyMarks::SetRising(int index)
{
    rising_ = index >= 0 && std::size_t(index) < Places().size() ? index : -1;
    update();
}

bool TDiyMarks::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && chosen_ >= 0
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        event->accept();
        return true;
    }
    return TPredictMarks::event(event);
}

void TDiyMarks::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const std::vector<QRect> &places = Places();
    const int ringed = dragging_ ? pressed_ : chosen_;
    if (rising_ >= 0 && rising_ != ringed && std::size_t(rising_) < places.size()) {
        painter.setPen(QPen(QColor::fromRgb(ChosenColour), RingPen));
        painter.drawEllipse(Centre(places[std::size_t(rising_)]), RingRadius, RingRadius);
    }
    if (ringed >= 0 && std::size_t(ringed) < places.size()) {
        painter.setPen(QPen(QColor::fromRgb(ChosenColour), RingPen));
        painter.drawEllipse(Centre(places[std::size_t(ringed)]), RingRadius, RingRadius);
        if (dragging_) {
            painter.setPen(QPen(QColor::fromRgb(ChosenColour), DragPen, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(Centre(places[std::size_t(ringed)]), QPointF(dragAt_));
        }
    }
    const int focused = Focused();
    if (focused >= 0 && std::size_t(focused) < places.size()) {
        const bool aroundRing = focused == ringed || focused == rising_;
        painter.setPen(QPen(QColor::fromRgb(FocusColour), aroundRing ? FocusPen : RingPen));
        const qreal radius = aroundRing ? FocusAroundChosen : FocusRadius;
        painter.drawEllipse(Centre(places[std::size_t(focused)]), radius, radius);
    }
}

void TDiyMarks::mousePressEvent(QMouseEvent *event)
{
    // A right click still opens the drawing area's menu.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    pressed_ = CandidateAt(event->position().toPoint());
    pressedAt_ = event->position().toPoint();
    dragging_ = false;
}

void TDiyMarks::mouseMoveEvent(QMouseEvent *event)
{
    if (pressed_ < 0 || !(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    event->accept();
    const QPoint at = event->position().toPoint();
    if (!dragging_ && (at - pressedAt_).manhattanLength() >= QApplication::startDragDistance())
        dragging_ = true;
    if (dragging_) {
        dragAt_ = at;
        update();
    }
}

void TDiyMarks::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    const int released = CandidateAt(event->position().toPoint());
    const int pressed = std::exchange(pressed_, -1);
    dragging_ = false;
    update();
    // Pressed and let go on one root is a click, however far the pointer
    // went between; from one root onto another is a drag.
    RunGuarded([&] {
        if (pressed >= 0 && released >= 0 && released != pressed) {
            if (OnDrag)
                OnDrag(std::size_t(pressed), std::size_t(released));
        } else if (pressed >= 0 && released == pressed) {
            if (OnChoice)
                OnChoice(std::size_t(released));
        } else if (OnMiss) {
            OnMiss();
        }
    });
}

void TDiyMarks::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && chosen_ >= 0) {
        event->accept();
        RunGuarded([&] {
            if (OnCancel)
                OnCancel();
        });
        return;
    }
    TPredictMarks::keyPressEvent(event);
}
