#include "TPresentZoom.h"

#include <algorithm>
#include <cmath>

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
