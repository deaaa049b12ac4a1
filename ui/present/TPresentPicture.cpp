#include "TPresentPicture.h"

#include "ErrorBox.h"
#include "TAreaDescription.h"
#include "TPixelRatioScope.h"
#include "TPresentMarks.h"
#include "Settings.h"
#include "THeap.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QEasingCurve>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace {

// The picture has no class of its own for the toolkit (it is built without
// a meta-object), so it is known by its object name; without this a screen
// reader meets it as a nameless filler.
QAccessibleInterface *MakeForPicture(const QString &className, QObject *object)
{
    if (className == QLatin1String("QWidget") && object && object->isWidgetType()
        && object->objectName() == QLatin1String("PresentPicture"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

TPresentPicture::TPresentPicture(QWidget *parent)
    : QWidget(parent)
    , zoomGlide_(new QVariantAnimation(this))
    , glideLayer_(new QWidget(this))
    , marks_(new TPresentMarks(this))
{
    static const bool installed = [] {
        QAccessible::installFactory(&MakeForPicture);
        return true;
    }();
    (void)installed;
    setObjectName(QStringLiteral("PresentPicture"));
    // Named as the main window's drawing area is, and described alike.
    setAccessibleName(QStringLiteral("Heap picture"));
    setAccessibleDescription(TAreaDescription::NoHeap());
    setAttribute(Qt::WA_OpaquePaintEvent);
    glideLayer_->setObjectName(QStringLiteral("PresentGlideLayer"));
    glideLayer_->setAttribute(Qt::WA_TransparentForMouseEvents);
    glideLayer_->setAttribute(Qt::WA_NoSystemBackground);
    glideLayer_->setFocusPolicy(Qt::NoFocus);
    SetZoom(TPresentZoom{});
    zoomGlide_->setStartValue(0.0);
    zoomGlide_->setEndValue(1.0);
    zoomGlide_->setEasingCurve(QEasingCurve::InOutCubic);
    connect(zoomGlide_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(zoomGlide_, &QVariantAnimation::finished, this, [this] { update(); });
}

void TPresentPicture::GlideZoom(const TPresentZoom &from, QPointF fromCorner, int milliseconds)
{
    zoomGlide_->stop();
    if (from == zoom_ || milliseconds <= 0 || !isVisible())
        return;
    from_ = from;
    fromCorner_ = fromCorner;
    zoomGlide_->setDuration(milliseconds);
    zoomGlide_->start();
}

double TPresentPicture::ZoomProgress() const
{
    return Zooming() ? zoomGlide_->currentValue().toDouble() : 1.0;
}

bool TPresentPicture::Zooming() const
{
    return zoomGlide_->state() == QAbstractAnimation::Running;
}

void TPresentPicture::Show(const std::optional<TAreaRecord> &area)
{
    if (area == area_ && (picture_ || !area))
        return;
    area_ = area;
    // Setting a changed description tells screen readers of it.
    setAccessibleDescription(area ? TAreaDescription::DescribeArea(*area) : TAreaDescription::NoHeap());
    if (!area) {
        Redraw();
        return;
    }
    // Drawn when painted: a glide that starts for this step covers the
    // picture at once, and its first frame is out before the picture is
    // drawn at the end of it; several steps shown before a paint are drawn once.
    update();
}

bool TPresentPicture::Covered() const
{
    for (const QObject *child : glideLayer_->children()) {
        if (child->isWidgetType()) {
            const auto *overlay = static_cast<const QWidget *>(child);
            if (overlay->isVisible() && overlay->testAttribute(Qt::WA_OpaquePaintEvent)
                && overlay->geometry().contains(glideLayer_->rect()))
                return true;
        }
    }
    return false;
}

void TPresentPicture::SetZoom(const TPresentZoom &zoom)
{
    const bool changed = zoom != zoom_;
    zoom_ = zoom;
    setFixedSize(zoom.ViewSize());
    // The glides' layer and the marks have the area's top-left corner for
    // their own, so that they draw the whole area at the scale as ever.
    const QRect whole(-zoom.Offset(), QSize(int(std::ceil(AreaWidth * zoom.Scale)), int(std::ceil(AreaHeight * zoom.Scale))));
    glideLayer_->setGeometry(whole);
    for (QObject *child : glideLayer_->children()) {
        if (child->isWidgetType())
            static_cast<QWidget *>(child)->setGeometry(glideLayer_->rect());
    }
    glideLayer_->lower();
    marks_->SetScale(zoom.Scale);
    marks_->setGeometry(whole);
    // Drawn when it is next shown or painted: a new step's picture usually
    // comes with the new zoom, and is then drawn once.
    if (changed) {
        zoomGlide_->stop();
        picture_.reset();
        drawnArea_.reset();
        update();
    }
}

QPointF TPresentPicture::ToArea(const QPointF &point) const
{
    return zoom_.ToArea(point);
}

void TPresentPicture::AddOverlay(QWidget *overlay, std::function<int()> focusedChoice)
{
    marks_->AddOverlay(overlay, std::move(focusedChoice));
}

QWidget *TPresentPicture::ShownOverlay() const
{
    return marks_->ShownOverlay();
}

void TPresentPicture::Redraw()
{
    // Drawing is the costly part, and a view that is not shown needs none:
    // it is drawn when it is shown.
    if (!area_ || !isVisible()) {
        picture_.reset();
        drawnArea_.reset();
        update();
        return;
    }
    // The drawing area's own operations (TAreaRecord::Draw) on a picture
    // that ends where the shown part does: from the same top-left corner
    // they give the same pixels, and a heap of one node at a large scale
    // needs no picture of the whole area.
    const double ratio = zoom_.Scale * devicePixelRatioF();
    const TPixelRatioScope scope(ratio);
    const std::int32_t width = zoom_.Shown.right() + 1;
    const std::int32_t height = zoom_.Shown.bottom() + 1;
    std::unique_ptr<TBitmap> part;
    // Every step of a command has its picture at the same scale and size:
    // the step before's is cleared and drawn over, as white as a new one,
    // since at a large scale making a new one (its memory paged in, once a
    // glide is over) takes a good part of the time the whole drawing does.
    if (picture_ && picture_->PixelRatio() == ratio && picture_->Width() == width && picture_->Height() == height) {
        part = std::move(picture_);
        drawnArea_.reset();
        part->Canvas().Brush.Color = clWhite;
        part->Canvas().FillRect(0, 0, width, height);
    } else {
        part = std::make_unique<TBitmap>();
        part->SetWidth(width);
        part->SetHeight(height);
    }
    TCanvas &canvas = part->Canvas();
    canvas.MoveTo(2, 2 * NodeRadius);
    canvas.LineTo(NodeRadius, 2 * NodeRadius);
    const std::unique_ptr<THeap> heap = area_->Heap.Rebuild();
    heap->Render();
    canvas.Draw(NodeRadius, NodeRadius, heap->Picture);
    if (area_->Second) {
        const std::unique_ptr<THeap> second = area_->Second->Rebuild();
        second->Render();
        canvas.Draw(heap->Picture.Width() + NodeRadius, NodeRadius, second->Picture);
    }
    picture_ = std::move(part);
    drawnArea_ = area_;
}

void TPresentPicture::paintEvent(QPaintEvent *)
{
    // On a screen of another ratio the picture is drawn again for it.
    const bool stale = area_ && (!picture_ || drawnArea_ != area_ || picture_->PixelRatio() != zoom_.Scale * devicePixelRatioF());
    // Under a glide nothing of it is seen: it is drawn once the glide is over.
    if (stale && Covered())
        return;
    if (stale)
        Redraw();
    QPainter painter(this);
    if (!picture_) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    const QImage &image = picture_->Image();
    const qreal ratio = devicePixelRatioF();
    painter.fillRect(rect(), Qt::white);
    if (Zooming()) {
        // The area's place at the zoom before and now, in this widget, taken
        // part of the way: the picture as drawn now, enlarged or reduced.
        const double t = zoomGlide_->currentValue().toDouble();
        const QPointF before = fromCorner_ - QPointF(from_.Offset());
        const QPointF now = -QPointF(zoom_.Offset());
        const double scale = from_.Scale + (zoom_.Scale - from_.Scale) * t;
        const QPointF at = before + (now - before) * t;
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate(at);
        painter.scale(scale / (zoom_.Scale * ratio), scale / (zoom_.Scale * ratio));
        painter.drawImage(QPointF(0, 0), image);
        return;
    }
    // One device pixel of the picture to one pixel of the screen.
    const QPointF at = -QPointF(zoom_.Offset());
    painter.drawImage(QRectF(at.x(), at.y(), image.width() / ratio, image.height() / ratio), image);
}

void TPresentPicture::Forward(QWidget *overlay, QMouseEvent *event)
{
    const QPointF at = ToArea(event->position());
    QMouseEvent mapped(event->type(), at, overlay->mapToGlobal(at), event->button(), event->buttons(),
                       event->modifiers());
    QCoreApplication::sendEvent(overlay, &mapped);
    // A drag's line is drawn by the mark, which is painted again here.
    marks_->MarksChanged();
}

void TPresentPicture::mousePressEvent(QMouseEvent *event)
{
    QWidget *overlay = ShownOverlay();
    if (event->button() != Qt::LeftButton || !overlay) {
        event->ignore();
        return;
    }
    event->accept();
    pressed_ = overlay;
    Forward(overlay, event);
}

void TPresentPicture::mouseMoveEvent(QMouseEvent *event)
{
    if (!pressed_ || !(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    event->accept();
    Forward(pressed_, event);
}

void TPresentPicture::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !pressed_) {
        event->ignore();
        return;
    }
    event->accept();
    // The release may end a command's wait; the overlay is not touched again after it.
    const QPointer<QWidget> overlay = std::exchange(pressed_, nullptr);
    Forward(overlay, event);
}

void TPresentPicture::contextMenuEvent(QContextMenuEvent *event)
{
    if (OnContextMenu) {
        event->accept();
        RunGuarded([&] { OnContextMenu(event->reason(), ToArea(event->pos()).toPoint(), event->globalPos()); });
    }
}
