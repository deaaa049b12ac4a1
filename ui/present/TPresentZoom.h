#pragma once

#include "TAreaRecord.h"

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QTransform>

// How the presentation view shows the drawing area: the part of it that
// the heap's pictures take (Shown, from the area's top-left corner, as
// TCommandExtent tells it) at Scale logical pixels of the view per logical
// pixel of the area. The picture's widget coordinates are the area's
// times Scale, the same for the picture, its marks and a glide drawn over
// it, so that a point maps through this alone.
struct TPresentZoom {
    double Scale = 1.0;
    QSize Shown{AreaWidth, AreaHeight};

    bool operator==(const TPresentZoom &) const = default;

    QPointF ToView(QPointF area) const { return area * Scale; }
    QPointF ToArea(QPointF view) const { return view / Scale; }
    QTransform Transform() const { return QTransform::fromScale(Scale, Scale); }
    // The part of the area in view, in the area's coordinates.
    QRectF ShownRect() const { return QRectF(QPointF(0, 0), QSizeF(Shown)); }
    // The picture's size in the view's logical pixels.
    QSize ViewSize() const;

    // The largest scale at which shown fits room, keeping its shape.
    static double Fitting(QSize shown, QSize room);
};
