/*
 * Keeps a 32-bit picture whose sides are set one at a time. Both setters go through Resize, which
 * builds a new image and moves it into the same member the canvas refers to, so that reference
 * stays valid.
 */
#include "TBitmap.h"

#include <algorithm>

TBitmap::TBitmap()
    : canvas_(image_)
{
}

void TBitmap::SetWidth(std::int32_t width)
{
    if (width != width_)
        Resize(width, height_);
}

void TBitmap::SetHeight(std::int32_t height)
{
    if (height != height_)
        Resize(width_, height);
}

// The caller must keep x and y inside a non-empty picture.
QRgb TBitmap::Pixel(std::int32_t x, std::int32_t y) const
{
    return reinterpret_cast<const QRgb *>(image_.constScanLine(y))[x];
}

void TBitmap::Resize(std::int32_t width, std::int32_t height)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // With one side zero only the sizes are remembered: width 10, then height 5, allocates 10 x 5
    // at the second call. Going back to zero drops the pixels.
    if (width_ == 0 || height_ == 0) {
        image_ = QImage();
        return;
    }
    QImage resized(width_, height_, QImage::Format_RGB32);
    const QRgb brush = canvas_.Brush.Color;
    const std::int32_t keepWidth = image_.isNull() ? 0 : std::min(width_, std::int32_t(image_.width()));
    const std::int32_t keepHeight = image_.isNull() ? 0 : std::min(height_, std::int32_t(image_.height()));
    // Each pixel is written once: the kept part of an old row, or the brush.
    for (std::int32_t y = 0; y < height_; ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(resized.scanLine(y));
        std::int32_t x = 0;
        if (y < keepHeight) {
            std::copy_n(reinterpret_cast<const QRgb *>(image_.constScanLine(y)), keepWidth, row);
            x = keepWidth;
        }
        std::fill(row + x, row + width_, brush);
    }
    image_ = std::move(resized);
}
