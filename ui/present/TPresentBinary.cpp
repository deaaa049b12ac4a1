#include "TPresentBinary.h"

#include "TBinaryText.h"
#include "TCanvas.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

TPresentBinary::TPresentBinary(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PresentBinary"));
    setAccessibleName(QStringLiteral("Binary view"));
    SetScale(1.0);
}

void TPresentBinary::Show(const TBinaryState &state)
{
    state_ = state;
    picture_.reset();
    setAccessibleDescription(TBinaryText::Spoken(state_));
    update();
}

void TPresentBinary::SetScale(double scale)
{
    scale_ = scale;
    setFixedSize(int(std::floor(StripWidth * scale)), int(std::floor(StripHeight * scale)));
    update();
}

void TPresentBinary::paintEvent(QPaintEvent *)
{
    // Laid out for the strip's own font and size, as in the main window,
    // so that nothing is cut or placed differently; each part is drawn at
    // the scale.
    if (!picture_)
        picture_.emplace(state_, DefaultFont(), QSize(StripWidth, StripHeight));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double s = scale_;
    const auto scaled = [s](const QRect &rect) {
        return QRectF(rect.x() * s, rect.y() * s, rect.width() * s, rect.height() * s);
    };
    // A digit's font whose digits are no taller than the room, and the
    // baseline that sets them at its bottom (labels) or in its middle (boxes).
    const auto fitted = [](double room, bool bold) {
        QFont font = DefaultFont();
        font.setBold(bold);
        font.setPixelSize(std::max(1, int(room)));
        const double digit = QFontMetricsF(font).tightBoundingRect(QStringLiteral("0")).height();
        if (digit > 0)
            font.setPixelSize(std::max(1, int(std::floor(font.pixelSize() * room / digit))));
        return font;
    };
    const auto drawDigits = [&painter](const QRectF &room, const QString &text, const QFont &font, bool bottom) {
        painter.setFont(font);
        const QRectF tight = QFontMetricsF(font).tightBoundingRect(text);
        const double x = room.center().x() - tight.width() / 2 - tight.left();
        const double y = bottom ? room.bottom() - tight.bottom() : room.center().y() - tight.center().y();
        painter.drawText(QPointF(x, y), text);
    };

    const QColor text = QColor::fromRgb(Text);
    // The sum, the result and the tally in the strip's own fonts, the
    // painter scaled, so that each runs exactly as wide as the layout made
    // room for; "ORDER" is sized to its room as the orders' digits are.
    painter.save();
    painter.scale(s, s);
    QFont small = DefaultFont();
    small.setPixelSize(9);
    for (const TBinaryPicture::TText &line : picture_->Texts()) {
        if (line.Text == QLatin1String("ORDER"))
            continue;
        painter.setPen(text);
        const bool tally = line.Rect.height() < TBinaryPicture::Rows;
        painter.setFont(tally ? small : DefaultFont());
        painter.drawText(line.Rect, Qt::AlignLeft | Qt::AlignVCenter, line.Text);
    }
    painter.restore();
    for (const TBinaryPicture::TText &line : picture_->Texts()) {
        if (line.Text != QLatin1String("ORDER"))
            continue;
        painter.setPen(text);
        const QRectF room = scaled(line.Rect);
        // Capitals as tall as the orders' digits, clear of the boxes.
        drawDigits(room.adjusted(0, 0, 0, -std::max(1.0, s)), line.Text, fitted(room.height() - std::max(1.0, s), true),
                   true);
    }
    const double gap = std::max(1.0, s);
    for (const TBinaryPicture::TBox &box : picture_->Boxes()) {
        painter.setPen(text);
        const QRectF label = scaled(box.LabelRect);
        const QRectF labelRoom(label.left() - s, label.top(), label.width() + 2 * s, label.height() - gap);
        drawDigits(labelRoom, box.Label, fitted(labelRoom.height(), true), true);
        const bool carry = TBinaryText::IsCarry(box.Trees);
        const QRgb fill = box.Trees == 0 ? Background : carry ? CarryFill : LitFill;
        const QRectF rect = scaled(box.Rect);
        const double pen = std::max(1.0, s * 0.8);
        painter.setPen(QPen(box.Trees == 0 ? QColor::fromRgb(EmptyBorder) : QColor::fromRgb(fill).darker(160), pen));
        painter.setBrush(QColor::fromRgb(fill));
        painter.drawRect(rect.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2));
        painter.setPen(QColor::fromRgb(box.Trees == 0 ? EmptyDigit : carry ? CarryDigit : LitDigit));
        const QRectF inside = rect.adjusted(2 * pen, 2 * pen, -2 * pen, -2 * pen);
        drawDigits(inside, QString::number(box.Trees), fitted(inside.height() * 0.8, carry), false);
    }
    painter.setBrush(Qt::NoBrush);
    for (const TBinaryPicture::TCarry &carry : picture_->Carries()) {
        painter.setPen(QPen(QColor::fromRgb(carry.Newest ? NewestCarry : EarlierCarry), (carry.Newest ? 2 : 1) * s));
        const QRectF room = scaled(carry.Rect);
        const double y = room.center().y();
        const double left = room.left() + s;
        const double right = room.right() - s;
        const double head = 4 * s;
        painter.drawLine(QPointF(right, y), QPointF(left, y));
        painter.drawLine(QPointF(left, y), QPointF(left + head, y - head));
        painter.drawLine(QPointF(left, y), QPointF(left + head, y + head));
    }
}
