#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>

class TBitmap;

inline constexpr QRgb clWhite = 0xffffffffu;
inline constexpr QRgb clBlack = 0xff000000u;
inline constexpr QRgb clSilver = 0xffc0c0c0u;

struct TBrush {
    QRgb Color = clWhite;
};

// Always solid and one logical pixel wide.
struct TPen {
    QRgb Color = clBlack;
};

// The narrow sans font every picture and widget uses, at 11 pixels.
QFont DefaultFont();

// The device pixel at which the logical coordinate starts: the nearest one,
// halves rounded up, so that both edges of a box move by the same rule and
// boxes that touch in logical pixels touch in device pixels too. It is the
// coordinate itself at ratio 1. Far-off results are held to +-2^30, where
// nothing is drawn, so that differences of two of them cannot overflow.
inline std::int32_t ToDevicePixels(std::int32_t logical, double ratio)
{
    if (ratio == 1.0)
        return logical;
    constexpr double Limit = 1 << 30;
    return std::int32_t(std::clamp(std::floor(logical * ratio + 0.5), -Limit, Limit));
}

// Draws on an image that someone else owns, with the rules of the classic
// Windows canvas: integer pixel coordinates, rectangles and ellipse boxes
// exclude their right and bottom edges, a line excludes its end point, and
// everything outside the target is clipped.
//
// Coordinates are logical pixels; the image holds ratio device pixels per
// logical one. Every operation maps its coordinates with ToDevicePixels and
// applies the rules above in device pixels: the box edges, the line's end
// point and the transparency key are device pixels, the pen is
// round(ratio) device pixels wide (at least one) and text is drawn at
// ratio times the font's size. At ratio 1 this is exactly the classic canvas.
class TCanvas {
public:
    // The ratio is the target's device pixels per logical pixel; it must be
    // a positive finite number, which the picture buffer sees to.
    explicit TCanvas(QImage &target, double ratio = 1.0);
    TCanvas(const TCanvas &) = delete;
    TCanvas &operator=(const TCanvas &) = delete;

    TBrush Brush;
    TPen Pen;
    QFont Font = DefaultFont();
    QRgb FontColor = clBlack;

    // Paints [X1, X2) x [Y1, Y2) with the brush.
    void FillRect(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2);
    // The ellipse inscribed in [X1, X2) x [Y1, Y2): a one-pixel rim in the
    // pen colour around an inside in the brush colour.
    void Ellipse(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2);
    // Puts the top-left of the text at (X, Y) on a background in the brush colour.
    void TextOut(std::int32_t X, std::int32_t Y, const QString &text);
    void MoveTo(std::int32_t X, std::int32_t Y);
    // Draws from the current position up to, but not including, (X, Y), and moves there.
    void LineTo(std::int32_t X, std::int32_t Y);
    // Copies the picture at its own size with its top-left at (X, Y). A
    // transparent picture leaves the target alone wherever its pixel has the
    // colour of its own bottom-left (device) pixel. Precondition: the picture
    // has this canvas's pixel ratio; a picture of another ratio would need
    // resampling, which breaks the per-pixel rules, so it is refused with a
    // warning and the target is left as it was.
    void Draw(std::int32_t X, std::int32_t Y, const TBitmap &picture);

    // In logical pixels, as given to MoveTo and LineTo.
    QPoint PenPos() const { return penPos_; }
    double PixelRatio() const { return ratio_; }

private:
    std::int32_t Device(std::int32_t logical) const { return ToDevicePixels(logical, ratio_); }
    QRgb *Row(std::int32_t y);
    void Plot(std::int32_t x, std::int32_t y, QRgb color);
    void Span(std::int32_t y, std::int32_t x1, std::int32_t x2, QRgb color);
    void Fill(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, QRgb color);
    void Stamp(std::int32_t x, std::int32_t y, std::int32_t endX, std::int32_t endY);

    QImage &target_;
    const double ratio_;
    // The pen's width in device pixels.
    const std::int32_t penWidth_;
    QPoint penPos_;
};
