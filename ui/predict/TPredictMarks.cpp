#include "TPredictMarks.h"

#include "ErrorBox.h"
#include "TPredictMarksAccessible.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace {

// A ring's middle line lies 2.5 pixels outside a root circle of radius 15,
// so that its 3-pixel stroke leaves the circle's own rim visible; it ends
// 19 pixels from the centre, half a cell, and so never reaches a
// neighbouring root's ring.
constexpr qreal RingRadius = 17.5;
constexpr qreal RingPen = 3;
constexpr qreal FocusPen = 4;
constexpr int HitRadius = 19;
// The digit label above a ring stands in the blank strip above the heap.
constexpr int LabelHeight = 11;

QPoint Centre(const QRect &place)
{
    return QPoint(place.x() + place.width() / 2, place.y() + place.height() / 2);
}

} // namespace

TPredictMarks::TPredictMarks(QWidget *area)
    : QWidget(area)
{
    // Before anything asks for the marks' accessible object.
    TPredictMarksAccessible::Install();
    setObjectName(QStringLiteral("PredictMarks"));
    setGeometry(0, 0, area->width(), area->height());
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void TPredictMarks::Ask(std::vector<QRect> places, TShape shape, QStringList labels, QStringList names,
                        QStringList described, const QString &question)
{
    places_ = std::move(places);
    shape_ = shape;
    labels_ = std::move(labels);
    names_ = std::move(names);
    described_ = std::move(described);
    focused_ = -1;
    pressed_ = -1;
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(question);
    setAccessibleDescription(QString());
    raise();
    show();
    update();
    TellRenamed();
}

void TPredictMarks::TellRenamed()
{
    const QStringList told = std::exchange(namesTold_, names_);
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface *marks = QAccessible::queryAccessibleInterface(this);
    for (qsizetype i = 0; i < std::min(told.size(), names_.size()); ++i) {
        if (told[i] == names_[i])
            continue;
        if (QAccessibleInterface *candidate = marks->child(int(i))) {
            QAccessibleEvent renamed(candidate, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&renamed);
        }
    }
}

void TPredictMarks::FocusCandidate(int index)
{
    if (index >= 0 && std::size_t(index) < places_.size())
        SetFocused(index);
}

bool TPredictMarks::Picked(int) const
{
    return false;
}

void TPredictMarks::Clear()
{
    hide();
    setFocusPolicy(Qt::NoFocus);
    places_.clear();
    labels_.clear();
    names_.clear();
    described_.clear();
    focused_ = -1;
    pressed_ = -1;
}

QRect TPredictMarks::HitArea(std::size_t index) const
{
    const QRect &place = places_[index];
    if (shape_ == TShape::Box)
        return place;
    const QPoint centre = Centre(place);
    return QRect(centre.x() - HitRadius, centre.y() - HitRadius, 2 * HitRadius, 2 * HitRadius);
}

QString TPredictMarks::Label(std::size_t index) const
{
    return index < std::size_t(labels_.size()) ? labels_[qsizetype(index)] : QString();
}

QString TPredictMarks::Name(std::size_t index) const
{
    return index < std::size_t(names_.size()) ? names_[qsizetype(index)] : QString();
}

void TPredictMarks::Press(std::size_t index)
{
    if (index >= places_.size() || !isVisible())
        return;
    RunGuarded([&] {
        if (OnChoice)
            OnChoice(index);
    });
}

int TPredictMarks::CandidateAt(const QPoint &point) const
{
    for (std::size_t i = 0; i < places_.size(); ++i) {
        if (shape_ == TShape::Box) {
            if (places_[i].contains(point))
                return int(i);
            continue;
        }
        const QPoint d = point - Centre(places_[i]);
        if (d.x() * d.x() + d.y() * d.y() <= HitRadius * HitRadius)
            return int(i);
    }
    return -1;
}

void TPredictMarks::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    for (std::size_t i = 0; i < places_.size(); ++i) {
        const bool focused = int(i) == focused_;
        const QColor colour = QColor::fromRgb(focused ? FocusColour : RingColour);
        painter.setPen(QPen(colour, focused ? FocusPen : RingPen));
        painter.setBrush(Qt::NoBrush);
        const QRect &place = places_[i];
        const QString label = Label(i);
        if (shape_ == TShape::Box) {
            painter.setBrush(Qt::white);
            painter.drawRoundedRect(QRectF(place).adjusted(1, 1, -1, -1), 4, 4);
            painter.drawText(place, Qt::AlignCenter, label);
            continue;
        }
        const QPointF centre = QRectF(place).center();
        painter.drawEllipse(centre, RingRadius, RingRadius);
        if (!label.isEmpty())
            painter.drawText(QRect(int(centre.x()) - HitRadius, 0, 2 * HitRadius, LabelHeight), Qt::AlignCenter, label);
    }
}

void TPredictMarks::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    pressed_ = CandidateAt(event->position().toPoint());
    event->accept();
}

void TPredictMarks::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    // A click is a press and a release on the same candidate.
    const int released = CandidateAt(event->position().toPoint());
    const int pressed = std::exchange(pressed_, -1);
    RunGuarded([&] {
        if (released >= 0 && released == pressed) {
            if (OnChoice)
                OnChoice(std::size_t(released));
        } else if (OnMiss) {
            OnMiss();
        }
    });
}

void TPredictMarks::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        event->accept();
        RunGuarded([&] {
            if (focused_ >= 0 && OnChoice)
                OnChoice(std::size_t(focused_));
            else if (focused_ < 0 && OnMiss)
                OnMiss();
        });
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TPredictMarks::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (places_.empty())
        return;
    // Coming in by Tab lands on the first candidate, by Shift+Tab on the last.
    if (event->reason() == Qt::TabFocusReason)
        SetFocused(0);
    else if (event->reason() == Qt::BacktabFocusReason)
        SetFocused(int(places_.size()) - 1);
}

bool TPredictMarks::focusNextPrevChild(bool next)
{
    const int count = int(places_.size());
    if (count > 0) {
        if (focused_ < 0) {
            SetFocused(next ? 0 : count - 1);
            return true;
        }
        const int to = focused_ + (next ? 1 : -1);
        if (to >= 0 && to < count) {
            SetFocused(to);
            return true;
        }
    }
    // Past the last candidate Tab goes on to the window's next control, so
    // that the keyboard is never caught in the picture.
    return QWidget::focusNextPrevChild(next);
}

void TPredictMarks::SetFocused(int index)
{
    focused_ = index;
    update();
    const QString described = index >= 0 && index < described_.size() ? described_[index] : QString();
    // Setting the description tells screen readers of the change.
    setAccessibleDescription(described);
    // A screen reader follows the focus to the candidate's own object and
    // reads its name; without one listening, no object need be made.
    if (index >= 0 && hasFocus() && QAccessible::isActive()) {
        if (QAccessibleInterface *candidate = QAccessible::queryAccessibleInterface(this)->child(index)) {
            QAccessibleEvent focus(candidate, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
    }
}
