/*
 * Paints straight into the 32-bit rows of the target image, except for text, which goes through
 * QPainter. Filled shapes end in Span and single pixels in Plot, and these two do the clipping, so
 * the shape code can work with coordinates outside the image. A null image has no width or height,
 * so both then write nothing. Draw clips its whole rectangle once instead and copies row by row.
 */
#include "TCanvas.h"

#include "TBitmap.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <vector>

QFont DefaultFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

TCanvas::TCanvas(QImage &target)
    : target_(target)
{
}

// Callers clip y first, because the row address is computed without a check.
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
    // A span wholly outside the image comes out of the clamping empty or reversed, and std::fill
    // must not get a reversed range.
    if (x1 < x2) {
        QRgb *row = Row(y);
        std::fill(row + x1, row + x2, color);
    }
}

void TCanvas::FillRect(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2)
{
    const std::int32_t top = std::max(Y1, 0);
    const std::int32_t bottom = std::min(Y2, std::int32_t(target_.height()));
    for (std::int32_t y = top; y < bottom; ++y)
        Span(y, X1, X2, Brush.Color);
}

void TCanvas::Ellipse(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2)
{
    if (X2 - X1 < 1 || Y2 - Y1 < 1)
        return;
    // The ellipse of the continuous box [X1, X2) x [Y1, Y2); a pixel belongs to
    // it when its centre does. Each row of the box is one span [left, right).
    const double cx = (X1 + X2) / 2.0;
    const double cy = (Y1 + Y2) / 2.0;
    const double rx = (X2 - X1) / 2.0;
    const double ry = (Y2 - Y1) / 2.0;
    const std::int32_t rows = Y2 - Y1;
    std::vector<std::int32_t> left(rows), right(rows);
    for (std::int32_t r = 0; r < rows; ++r) {
        // In a 4 x 4 box at 0, row 0 has its centre at 0.5, so dy is -0.75 and half about 1.32,
        // which gives the span [1, 3). Row 1 gives half about 1.94 and the full [0, 4).
        const double dy = (Y1 + r + 0.5 - cy) / ry;
        const double half = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        left[r] = std::int32_t(std::ceil(cx - half - 0.5));
        right[r] = std::int32_t(std::floor(cx + half - 0.5)) + 1;
        left[r] = std::max(left[r], X1);
        right[r] = std::min(right[r], X2);
    }
    // The rim is every pixel of the ellipse with a horizontal or vertical
    // neighbour outside it, so it is one pixel thick and closed.
    auto inRow = [&](std::int32_t r, std::int32_t x) {
        return r >= 0 && r < rows && x >= left[r] && x < right[r];
    };
    for (std::int32_t r = 0; r < rows; ++r) {
        // A narrow box can have rows that reach no pixel centre: 2 wide and 10 tall, row 0 gets
        // left 1 and right 1.
        if (left[r] >= right[r])
            continue;
        const std::int32_t y = Y1 + r;
        Span(y, left[r], right[r], Brush.Color);
        for (std::int32_t x = left[r]; x < right[r]; ++x) {
            // The neighbours are looked up in the unclipped spans, so an ellipse cut off by the
            // image edge gets no false rim along that edge.
            if (x == left[r] || x == right[r] - 1 || !inRow(r - 1, x) || !inRow(r + 1, x))
                Plot(x, y, Pen.Color);
        }
    }
}

void TCanvas::TextOut(std::int32_t X, std::int32_t Y, const QString &text)
{
    // QPainter cannot paint on a null image.
    if (target_.isNull() || text.isEmpty())
        return;
    const QFontMetrics metrics(Font);
    // The background goes first, or it would cover the text.
    FillRect(X, Y, X + metrics.horizontalAdvance(text), Y + metrics.height());
    QPainter painter(&target_);
    painter.setFont(Font);
    painter.setPen(QColor::fromRgb(FontColor));
    // drawText takes the baseline, so the ascent is added to bring the top of the text to Y.
    painter.drawText(X, Y + metrics.ascent(), text);
}

void TCanvas::MoveTo(std::int32_t X, std::int32_t Y)
{
    penPos_ = QPoint(X, Y);
}

void TCanvas::LineTo(std::int32_t X, std::int32_t Y)
{
    // Bresenham's walk from the pen position; the end point is left out.
    std::int32_t x = penPos_.x();
    std::int32_t y = penPos_.y();
    const std::int32_t dx = std::abs(X - x);
    const std::int32_t dy = -std::abs(Y - y);
    const std::int32_t sx = x < X ? 1 : -1;
    const std::int32_t sy = y < Y ? 1 : -1;
    std::int32_t error = dx + dy;
    while (x != X || y != Y) {
        Plot(x, y, Pen.Color);
        // Both tests use the error from before either step, so one pass can move diagonally. From
        // (0, 0) to (3, 1) the error starts at 2 and the pixels are (0, 0), (1, 0) and (2, 1).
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
    const QImage &source = picture.Image();
    if (source.isNull() || target_.isNull())
        return;
    // The four bounds are in the picture's own coordinates. A picture 10 wide at X = -3 on a
    // target 5 wide gives fromX 3 and toX 8, so five columns land on target columns 0 to 4.
    const std::int32_t fromX = std::max(0, -X);
    const std::int32_t fromY = std::max(0, -Y);
    const std::int32_t toX = std::min(std::int32_t(source.width()), std::int32_t(target_.width()) - X);
    const std::int32_t toY = std::min(std::int32_t(source.height()), std::int32_t(target_.height()) - Y);
    if (fromX >= toX || fromY >= toY)
        return;
    const std::int32_t count = toX - fromX;
    const uchar *sourceBits = source.constBits();
    const std::ptrdiff_t sourceStride = source.bytesPerLine();
    // bits() may detach the image from shared data, so it is called before the loops and the
    // pointer is reused for every row.
    uchar *targetBits = target_.bits();
    const std::ptrdiff_t targetStride = target_.bytesPerLine();
    auto sourceRow = [&](std::int32_t y) { return reinterpret_cast<const QRgb *>(sourceBits + y * sourceStride) + fromX; };
    auto targetRow = [&](std::int32_t y) { return reinterpret_cast<QRgb *>(targetBits + (Y + y) * targetStride) + X + fromX; };
    if (!picture.Transparent) {
        for (std::int32_t y = fromY; y < toY; ++y)
            std::copy_n(sourceRow(y), count, targetRow(y));
        return;
    }
    // The key comes from the whole picture, even when clipping leaves its bottom-left pixel out of
    // the copy.
    const QRgb key = picture.Pixel(0, source.height() - 1);
    for (std::int32_t y = fromY; y < toY; ++y) {
        const QRgb *from = sourceRow(y);
        QRgb *to = targetRow(y);
        // A select rather than a branch, so that the compiler can work on
        // whole vectors of the scan line at once.
        for (std::int32_t i = 0; i < count; ++i)
            to[i] = from[i] == key ? to[i] : from[i];
    }
}
