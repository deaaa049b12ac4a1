#include "TBitmap.h"

#include "Settings.h"

#include <algorithm>
#include <cmath>

namespace {

double Sane(double ratio)
{
    return std::isfinite(ratio) && ratio > 0 ? ratio : 1.0;
}

} // namespace

TBitmap::TBitmap()
    : TBitmap(DevicePixelRatio)
{
}

TBitmap::TBitmap(double pixelRatio)
    : ratio_(Sane(pixelRatio))
    , canvas_(image_, ratio_)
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
    if (ratio_ == 1.0)
        return DevicePixel(x, y);
    // Below ratio 1 a logical pixel may start where the buffer ends.
    return DevicePixel(std::min(ToDevicePixels(x, ratio_), std::int32_t(image_.width()) - 1),
                       std::min(ToDevicePixels(y, ratio_), std::int32_t(image_.height()) - 1));
}

QRgb TBitmap::DevicePixel(std::int32_t x, std::int32_t y) const
{
    return reinterpret_cast<const QRgb *>(image_.constScanLine(y))[x];
}

void TBitmap::Resize(std::int32_t width, std::int32_t height)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // Everything below is in device pixels.
    const std::int32_t deviceWidth = ToDevicePixels(width_, ratio_);
    const std::int32_t deviceHeight = ToDevicePixels(height_, ratio_);
    if (deviceWidth <= 0 || deviceHeight <= 0) {
        image_ = QImage();
        return;
    }
    QImage resized(deviceWidth, deviceHeight, QImage::Format_RGB32);
    // A buffer too large for memory (a huge ratio) leaves the picture empty.
    if (resized.isNull()) {
        image_ = QImage();
        return;
    }
    resized.setDevicePixelRatio(ratio_);
    const QRgb brush = canvas_.Brush.Color;
    const std::int32_t keepWidth = image_.isNull() ? 0 : std::min(deviceWidth, std::int32_t(image_.width()));
    const std::int32_t keepHeight = image_.isNull() ? 0 : std::min(deviceHeight, std::int32_t(image_.height()));
    // Each pixel is written once: the kept part of an old row, or the brush.
    for (std::int32_t y = 0; y < deviceHeight; ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(resized.scanLine(y));
        std::int32_t x = 0;
        if (y < keepHeight) {
            std::copy_n(reinterpret_cast<const QRgb *>(image_.constScanLine(y)), keepWidth, row);
            x = keepWidth;
        }
        std::fill(row + x, row + deviceWidth, brush);
    }
    image_ = std::move(resized);
}
