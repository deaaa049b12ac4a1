#pragma once

#include "TAreaRecord.h"
#include "TBitmap.h"
#include "TPresentZoom.h"

#include <QContextMenuEvent>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVariantAnimation;
class TPresentMarks;

// The heap picture of the presentation view: the part of the drawing area
// that the heap takes (the zoom's Shown), drawn again from its record at the
// view's scale by the drawing area's own rules (the operations of
// TAreaRecord::Draw at a device pixel ratio of scale times the screen's), so
// that circles, lines and digits are as sharp as at 1:1. The
// marks that features draw over the drawing area (Predict's rings, Do it
// yourself's) are painted again over it at the same scale from their own
// widgets, and the mouse reaches them through this picture: a point here is
// mapped back to the drawing area's coordinates and handed to the topmost
// mark shown, whose own hit tests decide. A glide's frames (TGlideOverlay)
// go over the picture below the marks, as in the drawing area, on
// GlideLayer(): a child as large as the whole drawing area at the scale,
// of which the picture shows the zoom's part.
class TPresentPicture : public QWidget {
public:
    explicit TPresentPicture(QWidget *parent);

    // The drawing area as the record has it; none before the first heap,
    // which leaves the picture blank.
    void Show(const std::optional<TAreaRecord> &area);
    // The part of the drawing area shown and its scale; the widget takes
    // the shown part's size times the scale.
    void SetZoom(const TPresentZoom &zoom);
    // Once the zoom has changed: the picture glides in that time from the
    // zoom before, whose top-left corner stood at fromCorner of this
    // widget, to the zoom now, enlarging the picture as now drawn; the
    // picture drawn for the zoom now shows once it is over.
    void GlideZoom(const TPresentZoom &from, QPointF fromCorner, int milliseconds);
    bool Zooming() const;
    // How far the zoom's glide has got, eased, 0 to 1.
    double ZoomProgress() const;
    const TPresentZoom &Zoom() const { return zoom_; }
    // Logical pixels of the view per logical pixel of the drawing area.
    double Scale() const { return zoom_.Scale; }
    // The point of the drawing area under a point of this widget.
    QPointF ToArea(const QPointF &point) const;
    // The widget a glide's overlay is made on: the whole drawing area at
    // the scale, its top-left corner where the zoom puts the area's (up and
    // left of the picture's by the zoom's Offset), under the marks and
    // clipped to the picture.
    QWidget *GlideLayer() const { return glideLayer_; }

    // A widget over the drawing area (a child of it of the same size) to be
    // painted again here whenever it is shown and to take the mouse here;
    // the one added last is the topmost.
    void AddOverlay(QWidget *overlay, std::function<int()> focusedChoice = {});
    // The topmost overlay shown now, or null.
    QWidget *ShownOverlay() const;
    // The marks painted over the picture.
    TPresentMarks *Marks() const { return marks_; }

    // The area as drawn from its top-left corner to the shown part's
    // bottom-right, at Scale() times the screen's ratio; null while blank.
    // A new step is drawn when the picture is next painted, not when it is
    // shown, and while a glide's overlay covers the picture not before that
    // is over, so that the glide's first frame need not wait for it.
    const TBitmap *Drawn() const { return picture_.get(); }
    // The record Drawn() was drawn from, which may be a step before the one
    // shown while it waits to be drawn.
    const std::optional<TAreaRecord> &DrawnArea() const { return drawnArea_; }

    // A right click or the menu key: how the menu was asked for, the point
    // of the drawing area under it and the global point where it may open.
    std::function<void(QContextMenuEvent::Reason, const QPoint &, const QPoint &)> OnContextMenu;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void Redraw();
    // Whether a glide's overlay, opaque, covers the picture now.
    bool Covered() const;
    // Sends a mouse event at the same place of the drawing area to the overlay.
    void Forward(QWidget *overlay, QMouseEvent *event);

    std::optional<TAreaRecord> area_;
    std::unique_ptr<TBitmap> picture_;
    std::optional<TAreaRecord> drawnArea_;
    TPresentZoom zoom_;
    QVariantAnimation *zoomGlide_;
    TPresentZoom from_;
    QPointF fromCorner_;
    QWidget *glideLayer_;
    TPresentMarks *marks_;
    // The overlay a left press went to: the move and the release that
    // follow go there too, as a mouse grab would send them.
    QPointer<QWidget> pressed_;
};
