#include "TPresentZoom.h"

#include "TCanvas.h"

#include <algorithm>
#include <cmath>

QPoint TPresentZoom::Offset() const
{
    // As the drawing's own rules place the area's pixels at the scale.
    return QPoint(ToDevicePixels(Shown.x(), Scale), ToDevicePixels(Shown.y(), Scale));
}

QTransform TPresentZoom::Transform() const
{
    const QPoint offset = Offset();
    return QTransform(Scale, 0, 0, Scale, -offset.x(), -offset.y());
}

QSize TPresentZoom::ViewSize() const
{
    return QSize(int(std::floor(Shown.width() * Scale)), int(std::floor(Shown.height() * Scale)));
}

double TPresentZoom::Fitting(QSize shown, QSize room)
{
    if (shown.isEmpty())
        return 0.1;
    // A room too small to show anything still gets a picture, if a tiny one.
    return std::max(0.1, std::min(double(room.width()) / shown.width(), double(room.height()) / shown.height()));
}
