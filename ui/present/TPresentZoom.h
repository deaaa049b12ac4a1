#pragma once

#include "TAreaRecord.h"

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QTransform>

// How the presentation view shows the drawing area: the part of it that
// the heap's pictures take (Shown, in the area's coordinates, as
// TCommandExtent tells it) at Scale logical pixels of the view per logical
// pixel of the area, Shown's top-left at the picture's top-left. A point of
// the area is at ToView of it in the picture: the area at the scale,
// moved up and left by Offset(), which is a whole number of pixels, so that
// the picture shows the very pixels of the area drawn at the scale. The
// picture, its marks and a glide over it all map through this alone.
struct TPresentZoom {
    double Scale = 1.0;
    QRect Shown{0, 0, AreaWidth, AreaHeight};

    bool operator==(const TPresentZoom &) const = default;

    // Where the area's top-left corner is, from the picture's, negated.
    QPoint Offset() const;
    QPointF ToView(QPointF area) const { return area * Scale - QPointF(Offset()); }
    QPointF ToArea(QPointF view) const { return (view + QPointF(Offset())) / Scale; }
    QTransform Transform() const;
    // The picture's size in the view's logical pixels.
    QSize ViewSize() const;

    // The largest scale at which shown fits room, keeping its shape.
    static double Fitting(QSize shown, QSize room);
};
