#pragma once

#include "TCanvas.h"

#include <QImage>
#include <cstdint>

// A picture buffer. It is empty until both sides are set, then white;
// resizing keeps the old pixels at the top-left and paints new area with
// the canvas's brush. The canvas keeps its state across a resize.
//
// Sizes and coordinates are logical pixels. The buffer behind them holds
// PixelRatio() device pixels per logical one: Image() is
// ToDevicePixels(Width()) x ToDevicePixels(Height()) device pixels and
// carries the ratio, so that a painter shows it at its logical size. The
// ratio is fixed when the picture is made.
class TBitmap {
public:
    // A picture at the program's DevicePixelRatio in force now.
    TBitmap();
    // A picture at the given ratio; anything but a positive finite number
    // counts as 1.
    explicit TBitmap(double pixelRatio);
    TBitmap(const TBitmap &) = delete;
    TBitmap &operator=(const TBitmap &) = delete;

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    void SetWidth(std::int32_t width);
    void SetHeight(std::int32_t height);
    double PixelRatio() const { return ratio_; }

    // When set, Draw skips every pixel of the key colour (see TCanvas::Draw).
    bool Transparent = false;

    TCanvas &Canvas() { return canvas_; }
    const QImage &Image() const { return image_; }
    // The logical pixel (x, y), that is the device pixel where it starts
    // (ToDevicePixels of both coordinates); at ratio 1 the same pixel.
    // Precondition: inside the picture.
    QRgb Pixel(std::int32_t x, std::int32_t y) const;
    // The device pixel (x, y) of Image(). Precondition: inside Image().
    QRgb DevicePixel(std::int32_t x, std::int32_t y) const;

private:
    void Resize(std::int32_t width, std::int32_t height);

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    // Before the canvas, which is made with it.
    const double ratio_;
    QImage image_;
    TCanvas canvas_;
};
