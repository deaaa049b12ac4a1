#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>
#include <cstdint>

class TBitmap;

inline constexpr QRgb clWhite = 0xffffffffu;
inline constexpr QRgb clBlack = 0xff000000u;
inline constexpr QRgb clSilver = 0xffc0c0c0u;

struct TBrush {
    QRgb Color = clWhite;
};

// Always solid and one pixel wide.
struct TPen {
    QRgb Color = clBlack;
};

// The narrow sans font every picture and widget uses, at 11 pixels.
QFont DefaultFont();

// Draws on an image that someone else owns, with the rules of the classic
// Windows canvas: integer pixel coordinates, rectangles and ellipse boxes
// exclude their right and bottom edges, a line excludes its end point, and
// everything outside the target is clipped.
class TCanvas {
public:
    explicit TCanvas(QImage &target);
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
    // colour of its own bottom-left pixel.
    void Draw(std::int32_t X, std::int32_t Y, const TBitmap &picture);

    QPoint PenPos() const { return penPos_; }

private:
    QRgb *Row(std::int32_t y);
    void Plot(std::int32_t x, std::int32_t y, QRgb color);
    void Span(std::int32_t y, std::int32_t x1, std::int32_t x2, QRgb color);

    QImage &target_;
    QPoint penPos_;
};
