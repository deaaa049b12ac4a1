#include "TPresentMarks.h"

#include "TAreaRecord.h"
#include "TPresentMarksAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPaintEvent>

#include <algorithm>
#include <cmath>
#include <QEvent>
#include <QPainter>

TPresentMarks::TPresentMarks(QWidget *picture)
    : QWidget(picture)
{
    TPresentMarksAccessible::Install();
    setObjectName(QStringLiteral("PresentMarks"));
    // Clicks pass through to the picture underneath, and without a system background that picture
    // stays visible between the marks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(picture->rect());
}

void TPresentMarks::AddOverlay(QWidget *overlay, std::function<int()> focusedChoice)
{
    overlays_.push_back({overlay, std::move(focusedChoice)});
    overlay->installEventFilter(this);
    MarksChanged();
}

QWidget *TPresentMarks::ShownOverlay() const
{
    // Walked backwards because the last one added is on top. isHidden() looks at the overlay's own
    // flag, so a hidden ancestor does not rule it out.
    for (auto it = overlays_.rbegin(); it != overlays_.rend(); ++it) {
        if (it->widget && !it->widget->isHidden())
            return it->widget;
    }
    return nullptr;
}

int TPresentMarks::FocusedChoice() const
{
    const QWidget *shown = ShownOverlay();
    for (const TOverlay &overlay : overlays_) {
        // Without the test of shown, an entry whose widget is null would match when no overlay is
        // shown.
        if (shown && overlay.widget == shown)
            return overlay.focusedChoice ? overlay.focusedChoice() : -1;
    }
    return -1;
}

bool TPresentMarks::HasKeys() const
{
    return isVisible() && QApplication::activeWindow() == window();
}

QRect TPresentMarks::FromOverlay(const QRect &global) const
{
    const QWidget *overlay = ShownOverlay();
    if (!overlay || global.isNull())
        return QRect();
    const QRectF inArea(overlay->mapFromGlobal(global.topLeft()), global.size());
    // Rounded outwards so that the scaled mark is fully covered: at scale 1.5, a left edge of 5
    // and width of 11 span 7.5 to 24, giving left 7 and width 17.
    const QRectF here(inArea.topLeft() * scale_, inArea.size() * scale_);
    return here.toAlignedRect().translated(mapToGlobal(QPoint(0, 0)));
}

QPoint TPresentMarks::ToOverlay(const QPoint &global) const
{
    const QWidget *overlay = ShownOverlay();
    if (!overlay)
        return global;
    const QPointF inArea = QPointF(mapFromGlobal(global)) / scale_;
    return overlay->mapToGlobal(inArea.toPoint());
}

void TPresentMarks::TellFocus()
{
    QWidget *shown = ShownOverlay();
    const int choice = HasKeys() ? FocusedChoice() : -1;
    // Both mark and index are compared, since choice 0 of another mark is a different choice.
    // Losing the keys is recorded as -1, so the same choice can be told again later.
    if (shown == toldOverlay_ && choice == toldChoice_)
        return;
    toldOverlay_ = shown;
    toldChoice_ = choice;
    if (choice < 0 || !QAccessible::isActive())
        return;
    QAccessibleInterface *marks = QAccessible::queryAccessibleInterface(this);
    if (QAccessibleInterface *focused = marks ? marks->child(choice) : nullptr) {
        // Built from the interface because a choice has no QObject to name.
        QAccessibleEvent focus(focused, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

QRect TPresentMarks::Bounds() const
{
    // Drawn at 1:1 on a clear picture of the drawing area, whose size it is,
    // and measured by what it covers: every feature's marks are found
    // alike, without asking each where it paints.
    QRect bounds;
    for (const TOverlay &overlay : overlays_) {
        if (!overlay.widget || overlay.widget->isHidden())
            continue;
        QImage image(overlay.widget->size(), QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            continue;
        image.fill(Qt::transparent);
        overlay.widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        int left = image.width(), right = -1, top = image.height(), bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(line[x]) == 0)
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        if (right >= 0)
            bounds |= QRect(QPoint(left, top), QPoint(right, bottom));
    }
    return bounds;
}

void TPresentMarks::MarksChanged()
{
    cache_ = QImage();
    cached_ = QRect();
    update();
}

void TPresentMarks::SetScale(double scale)
{
    scale_ = scale;
    cache_ = QImage();
    cached_ = QRect();
    // As large as the drawing area at the scale, its top-left corner at the
    // area's, wherever the picture that holds it places that.
    resize(int(std::ceil(AreaWidth * scale)), int(std::ceil(AreaHeight * scale)));
    raise();
    update();
}

void TPresentMarks::paintEvent(QPaintEvent *event)
{
    // With no mark shown, as through most glides, nothing at all: this is
    // painted again wherever a frame under it changes.
    if (!ShownOverlay())
        return;
    // Only the part in sight: at a large zoom the whole area is far larger
    // than the screen.
    const QRect part = event->rect().intersected(rect());
    if (part.isEmpty())
        return;
    if (cache_.isNull() || cache_.devicePixelRatio() != devicePixelRatioF() || !cached_.contains(part))
        Cache(part);
    if (cache_.isNull())
        return;
    QPainter painter(this);
    painter.setClipRegion(event->region());
    const qreal ratio = cache_.devicePixelRatio();
    const QRect source = QRectF((part.topLeft() - cached_.topLeft()) * ratio, QSizeF(part.size()) * ratio).toAlignedRect();
    painter.drawImage(QRectF(part), cache_, source);
}

void TPresentMarks::Cache(const QRect &part)
{
    // The whole part in sight, so that the frames after find it drawn.
    const QRect sight = (visibleRegion().boundingRect() | part).intersected(rect());
    cached_ = QRect();
    const qreal ratio = devicePixelRatioF();
    cache_ = QImage(sight.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    if (cache_.isNull())
        return;
    cache_.setDevicePixelRatio(ratio);
    cache_.fill(Qt::transparent);
    {
        QPainter painter(&cache_);
        painter.translate(-sight.topLeft());
        // Painted as vectors at the scale, so that rings, boxes and digits stay sharp.
        painter.scale(scale_, scale_);
        rendering_ = true;
        for (const TOverlay &overlay : overlays_) {
            if (overlay.widget && !overlay.widget->isHidden())
                overlay.widget->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        }
        rendering_ = false;
    }
    Recolour(cache_);
    cached_ = sight;
}

void TPresentMarks::Recolour(QImage &marks)
{
    // A pixel of a colour to be replaced, or of that colour blended with
    // white (its digits on a white box) at any coverage, becomes the same
    // blend of the replacement, so that edges stay smooth.
    const int width = marks.width();
    const int height = marks.height();
    for (int y = 0; y < height; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(marks.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int alpha = qAlpha(line[x]);
            if (alpha == 0)
                continue;
            const QRgb plain = qUnpremultiply(line[x]);
            for (const TRecolour &recolour : Recoloured) {
                // How far from white toward the colour, by the channel that moves most.
                const double t = (255.0 - qBlue(plain)) / std::max(1, 255 - qBlue(recolour.From));
                const auto near = [t](int channel, int from) {
                    return std::abs(255.0 - t * (255 - from) - channel) <= 6;
                };
                if (t < 0.05 || t > 1.05 || !near(qRed(plain), qRed(recolour.From))
                    || !near(qGreen(plain), qGreen(recolour.From)))
                    continue;
                const auto blend = [t](int to) { return std::clamp(int(std::lround(255.0 - t * (255 - to))), 0, 255); };
                line[x] = qPremultiply(
                    qRgba(blend(qRed(recolour.To)), blend(qGreen(recolour.To)), blend(qBlue(recolour.To)), alpha));
                break;
            }
        }
    }
}

bool TPresentMarks::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Paint:
        if (rendering_)
            break;
        // The mark changed over the drawing area: it changes here too.
        MarksChanged();
        break;
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        MarksChanged();
        if (ShownChanged)
            ShownChanged();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
