#pragma once

#include "TCanvas.h"

#include <QImage>
#include <cstdint>

// A picture buffer. It is empty until both sides are set, then white;
// resizing keeps the old pixels at the top-left and paints new area with
// the canvas's brush. The canvas keeps its state across a resize.
class TBitmap {
public:
    TBitmap();
    TBitmap(const TBitmap &) = delete;
    TBitmap &operator=(const TBitmap &) = delete;

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    void SetWidth(std::int32_t width);
    void SetHeight(std::int32_t height);

    // When set, Draw skips every pixel of the key colour (see TCanvas::Draw).
    bool Transparent = false;

    TCanvas &Canvas() { return canvas_; }
    const QImage &Image() const { return image_; }
    QRgb Pixel(std::int32_t x, std::int32_t y) const;

private:
    void Resize(std::int32_t width, std::int32_t height);

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    QImage image_;
    TCanvas canvas_;
};
