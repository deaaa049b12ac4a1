#include "TCanvas.h"

#include "TBitmap.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

QFont DefaultFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

namespace {

// The font at ratio times its size, for text drawn straight in device pixels.
QFont Scaled(const QFont &font, double ratio)
{
    QFont scaled(font);
    if (font.pixelSize() > 0)
        scaled.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * ratio))));
    else
        scaled.setPointSizeF(font.pointSizeF() * ratio);
    return scaled;
}

} // namespace

TCanvas::TCanvas(QImage &target, double ratio)
    : target_(target)
    , ratio_(ratio)
    , penWidth_(std::max<std::int32_t>(1, std::int32_t(std::lround(ratio))))
{
}

QRgb *TCanvas::Row(std::int32_t y)
{
    // bits() once per operation: scanLine() checks for sharing on every call.
    return reinterpret_cast<QRgb *>(target_.bits() + std::ptrdiff_t(y) * target_.bytesPerLine());
}

void TCanvas::Plot(std::int32_t x, std::int32_t y, QRgb color)
{
    if (x >= 0 && y >= 0 && x < target_.width() && y < target_.height())
        Row(y)[x] = color;
}

void TCanvas::Span(std::int32_t y, std::int32_t x1, std::int32_t x2, QRgb color)
{
    if (y < 0 || y >= target_.height())
        return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, std::int32_t(target_.width()));
    if (x1 < x2) {
        QRgb *row = Row(y);
        std::fill(row + x1, row + x2, color);
    }
}

void TCanvas::Fill(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, QRgb color)
{
    const std::int32_t top = std::max(y1, 0);
    const std::int32_t bottom = std::min(y2, std::int32_t(target_.height()));
    for (std::int32_t y = top; y < bottom; ++y)
        Span(y, x1, x2, color);
}

void TCanvas::FillRect(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2)
{
    Fill(Device(X1), Device(Y1), Device(X2), Device(Y2), Brush.Color);
}

void TCanvas::Ellipse(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2)
{
    if (X2 - X1 < 1 || Y2 - Y1 < 1)
        return;
    const std::int32_t x1 = Device(X1), y1 = Device(Y1), x2 = Device(X2), y2 = Device(Y2);
    if (x2 - x1 < 1 || y2 - y1 < 1)
        return;
    // The ellipse of the continuous box [x1, x2) x [y1, y2); a pixel belongs to
    // it when its centre does. Each row of the box is one span [left, right),
    // empty outside the box.
    const double cx = (x1 + x2) / 2.0;
    const double cy = (y1 + y2) / 2.0;
    const double rx = (x2 - x1) / 2.0;
    const double ry = (y2 - y1) / 2.0;
    struct TSpan {
        std::int32_t left = 0, right = 0;
    };
    const auto spanOf = [&](std::int32_t y) {
        TSpan span;
        if (y < y1 || y >= y2)
            return span;
        const double dy = (y + 0.5 - cy) / ry;
        const double half = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        span.left = std::max(std::int32_t(std::ceil(cx - half - 0.5)), x1);
        span.right = std::min(std::int32_t(std::floor(cx + half - 0.5)) + 1, x2);
        return span;
    };
    // The rim is every pixel of the ellipse with a pixel outside it within
    // the pen's width to the left, right, above or below, so it is closed and
    // as thick as the pen. Since the ellipse is convex, a pixel is inside the
    // rim when the pixels at the pen's width in those four directions are in
    // the ellipse: that leaves one interval of each row, [inLeft, inRight).
    const std::int32_t w = penWidth_;
    const std::int32_t top = std::max(y1, 0);
    const std::int32_t bottom = std::min(y2, std::int32_t(target_.height()));
    for (std::int32_t y = top; y < bottom; ++y) {
        const TSpan row = spanOf(y);
        if (row.left >= row.right)
            continue;
        const TSpan above = spanOf(y - w);
        const TSpan below = spanOf(y + w);
        const std::int32_t inLeft = std::max({row.left + w, above.left, below.left});
        const std::int32_t inRight = std::min({row.right - w, above.right, below.right});
        if (above.left >= above.right || below.left >= below.right || inLeft >= inRight) {
            Span(y, row.left, row.right, Pen.Color);
            continue;
        }
        Span(y, row.left, inLeft, Pen.Color);
        Span(y, inLeft, inRight, Brush.Color);
        Span(y, inRight, row.right, Pen.Color);
    }
}

void TCanvas::TextOut(std::int32_t X, std::int32_t Y, const QString &text)
{
    if (target_.isNull() || text.isEmpty())
        return;
    if (ratio_ == 1.0) {
        const QFontMetrics metrics(Font);
        FillRect(X, Y, X + metrics.horizontalAdvance(text), Y + metrics.height());
        QPainter painter(&target_);
        painter.setFont(Font);
        painter.setPen(QColor::fromRgb(FontColor));
        painter.drawText(X, Y + metrics.ascent(), text);
        return;
    }
    // A painter on the image itself would take its ratio and place the text
    // at fractional positions; on a view of the same pixels at ratio 1, with
    // the font scaled, the glyphs are laid out on whole device pixels like
    // everything else.
    const QFont font = Scaled(Font, ratio_);
    const QFontMetrics metrics(font);
    const std::int32_t x = Device(X), y = Device(Y);
    Fill(x, y, x + metrics.horizontalAdvance(text), y + metrics.height(), Brush.Color);
    QImage device(target_.bits(), target_.width(), target_.height(), target_.bytesPerLine(), target_.format());
    QPainter painter(&device);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(FontColor));
    painter.drawText(x, y + metrics.ascent(), text);
}

void TCanvas::MoveTo(std::int32_t X, std::int32_t Y)
{
    penPos_ = QPoint(X, Y);
}

void TCanvas::Stamp(std::int32_t x, std::int32_t y, std::int32_t endX, std::int32_t endY)
{
    const std::int32_t w = penWidth_;
    if (w == 1) {
        Plot(x, y, Pen.Color);
        return;
    }
    // The pen's square at (x, y), less the square the pen would paint at
    // the end point, which the line leaves out.
    for (std::int32_t row = y; row < y + w; ++row) {
        if (row < endY || row >= endY + w) {
            Span(row, x, x + w, Pen.Color);
        } else {
            Span(row, x, std::min(x + w, endX), Pen.Color);
            Span(row, std::max(x, endX + w), x + w, Pen.Color);
        }
    }
}

void TCanvas::LineTo(std::int32_t X, std::int32_t Y)
{
    // Bresenham's walk in device pixels from the pen position, with the
    // pen's square at each step; the end point is left out.
    const std::int32_t endX = Device(X);
    const std::int32_t endY = Device(Y);
    std::int32_t x = Device(penPos_.x());
    std::int32_t y = Device(penPos_.y());
    const std::int32_t dx = std::abs(endX - x);
    const std::int32_t dy = -std::abs(endY - y);
    const std::int32_t sx = x < endX ? 1 : -1;
    const std::int32_t sy = y < endY ? 1 : -1;
    std::int32_t error = dx + dy;
    while (x != endX || y != endY) {
        Stamp(x, y, endX, endY);
        const std::int32_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
    penPos_ = QPoint(X, Y);
}

void TCanvas::Draw(std::int32_t X, std::int32_t Y, const TBitmap &picture)
{
    if (picture.PixelRatio() != ratio_) {
        qWarning("TCanvas::Draw: a picture at pixel ratio %g refused on a canvas at %g", picture.PixelRatio(), ratio_);
        return;
    }
    const QImage &source = picture.Image();
    if (source.isNull() || target_.isNull())
        return;
    X = Device(X);
    Y = Device(Y);
    const std::int32_t fromX = std::max(0, -X);
    const std::int32_t fromY = std::max(0, -Y);
    const std::int32_t toX = std::min(std::int32_t(source.width()), std::int32_t(target_.width()) - X);
    const std::int32_t toY = std::min(std::int32_t(source.height()), std::int32_t(target_.height()) - Y);
    if (fromX >= toX || fromY >= toY)
        return;
    const std::int32_t count = toX - fromX;
    const uchar *sourceBits = source.constBits();
    const std::ptrdiff_t sourceStride = source.bytesPerLine();
    uchar *targetBits = target_.bits();
    const std::ptrdiff_t targetStride = target_.bytesPerLine();
    auto sourceRow = [&](std::int32_t y) { return reinterpret_cast<const QRgb *>(sourceBits + y * sourceStride) + fromX; };
    auto targetRow = [&](std::int32_t y) { return reinterpret_cast<QRgb *>(targetBits + (Y + y) * targetStride) + X + fromX; };
    if (!picture.Transparent) {
        for (std::int32_t y = fromY; y < toY; ++y)
            std::copy_n(sourceRow(y), count, targetRow(y));
        return;
    }
    const QRgb key = picture.DevicePixel(0, source.height() - 1);
    for (std::int32_t y = fromY; y < toY; ++y) {
        const QRgb *from = sourceRow(y);
        QRgb *to = targetRow(y);
        // A select rather than a branch, so that the compiler can work on
        // whole vectors of the scan line at once.
        for (std::int32_t i = 0; i < count; ++i)
            to[i] = from[i] == key ? to[i] : from[i];
    }
}
