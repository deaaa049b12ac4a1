#include "TBinaryPicture.h"

#include "TBinaryText.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstddef>

namespace {

constexpr std::int32_t BoxSide = 14;
// Room between two boxes for a carry's arrow.
constexpr std::int32_t CarryGap = 9;
constexpr std::int32_t TextGap = 7;
constexpr std::int32_t TallyGap = 14;

QRgb FillOf(std::int32_t trees)
{
    if (trees == 0)
        return TBinaryPicture::EmptyFill;
    return TBinaryText::IsCarry(trees) ? TBinaryPicture::CarryFill : TBinaryPicture::LitFill;
}

} // namespace

TBinaryPicture::TBinaryPicture(const TBinaryState &state, const QFont &font, QSize size)
    : font_(font)
    , bold_(font)
    , sum_(TBinaryText::Sum(state))
    , result_(TBinaryText::Result(state))
{
    bold_.setBold(true);
    const QFontMetrics metrics(font_);
    const std::int32_t height = size.height();
    std::int32_t x = 0;
    if (!sum_.isEmpty()) {
        sumRect_ = QRect(x, 0, metrics.horizontalAdvance(sum_), height);
        x = sumRect_.right() + 1 + TextGap;
    }

    const std::vector<std::int32_t> digits = TBinaryText::Digits(state);
    const std::int32_t top = (height - BoxSide) / 2;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const auto order = std::int32_t(digits.size() - 1 - i);
        boxes_.push_back(TBox{order, digits[i], QRect(x, top, BoxSide, BoxSide)});
        x += BoxSide + CarryGap;
    }
    x -= CarryGap;
    for (std::size_t link = 0; link < state.LinkOrders.size(); ++link) {
        const std::int32_t order = state.LinkOrders[link];
        // The gap between the box of order + 1 (left) and the box of order.
        const std::size_t right = digits.size() - 1 - std::size_t(order);
        if (order < 0 || right == 0 || right >= boxes_.size())
            continue;
        const QRect &to = boxes_[right - 1].Rect;
        carries_.push_back(TCarry{order, link + 1 == state.LinkOrders.size(),
                                  QRect(to.right() + 1, top, CarryGap, BoxSide)});
    }

    x += TextGap;
    resultRect_ = QRect(x, 0, metrics.horizontalAdvance(result_), height);
    x = resultRect_.right() + 1 + TallyGap;
    tally_ = metrics.elidedText(TBinaryText::Tally(state), Qt::ElideRight, std::max(size.width() - x, 0));
    tallyRect_ = QRect(x, 0, metrics.horizontalAdvance(tally_), height);
}

void TBinaryPicture::Draw(QPainter &painter, QColor text) const
{
    painter.save();
    // Boxes and arrows are drawn on whole pixels, so that they stay crisp in a strip this small.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font_);
    painter.setPen(text);
    if (!sum_.isEmpty())
        painter.drawText(sumRect_, Qt::AlignLeft | Qt::AlignVCenter, sum_);

    for (const TBox &box : boxes_) {
        const QColor fill = QColor::fromRgb(FillOf(box.Trees));
        painter.setPen(box.Trees == 0 ? QColor(0xa0, 0xa0, 0xa0) : fill.darker(220));
        painter.setBrush(fill);
        // A rectangle drawn with a one-pixel pen covers one pixel more to the right and below.
        painter.drawRect(box.Rect.adjusted(0, 0, -1, -1));
        painter.setFont(TBinaryText::IsCarry(box.Trees) ? bold_ : font_);
        painter.setPen(box.Trees == 0 ? QColor(0x90, 0x90, 0x90) : TBinaryText::IsCarry(box.Trees) ? Qt::white : Qt::black);
        painter.drawText(box.Rect, Qt::AlignCenter, QString::number(box.Trees));
    }

    painter.setFont(font_);
    for (const TCarry &carry : carries_) {
        // From the order's box leftwards into the next order's box.
        painter.setPen(QPen(QColor::fromRgb(carry.Newest ? NewestCarry : EarlierCarry), carry.Newest ? 2 : 1));
        const std::int32_t y = carry.Rect.center().y();
        const std::int32_t left = carry.Rect.left() + 1;
        const std::int32_t right = carry.Rect.right() - 1;
        painter.drawLine(right, y, left, y);
        painter.drawLine(left, y, left + 3, y - 3);
        painter.drawLine(left, y, left + 3, y + 3);
    }

    painter.setPen(text);
    painter.drawText(resultRect_, Qt::AlignLeft | Qt::AlignVCenter, result_);
    painter.drawText(tallyRect_, Qt::AlignLeft | Qt::AlignVCenter, tally_);
    painter.restore();
}
