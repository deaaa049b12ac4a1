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

QRgb TBitmap::Pixel(std::int32_t x, std::int32_t y) const
{
    return reinterpret_cast<const QRgb *>(image_.constScanLine(y))[x];
}

void TBitmap::Resize(std::int32_t width, std::int32_t height)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    if (width_ == 0 || height_ == 0) {
        image_ = QImage();
        return;
    }
    QImage resized(width_, height_, QImage::Format_RGB32);
    resized.fill(canvas_.Brush.Color);
    if (!image_.isNull()) {
        const std::int32_t keepWidth = std::min(width_, std::int32_t(image_.width()));
        const std::int32_t keepHeight = std::min(height_, std::int32_t(image_.height()));
        for (std::int32_t y = 0; y < keepHeight; ++y)
            std::copy_n(reinterpret_cast<const QRgb *>(image_.constScanLine(y)), keepWidth,
                        reinterpret_cast<QRgb *>(resized.scanLine(y)));
    }
    image_ = std::move(resized);
}
