#include "TBinaryPicture.h"

#include "TBinaryText.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstddef>

namespace {

// The strip has room for one line of the font or two of small print: the
// tally takes two rows, and each box the lower part of the strip, below
// its order.
constexpr std::int32_t SmallPixels = 9;
constexpr std::int32_t LabelPixels = 9;
// The rows of small print: both baselines sit so that brackets and
// descenders reach neither the other row nor the strip's edges.
constexpr std::int32_t RowHeight = TBinaryPicture::Rows / 2;
constexpr std::int32_t RowBaseline = 7;
// The order labels' digits end on the row above the boxes.
constexpr std::int32_t BoxTop = 6;
constexpr std::int32_t BoxWidth = 16;
constexpr std::int32_t BoxHeight = TBinaryPicture::Rows - BoxTop;
// Room between two boxes for a carry's arrow, long enough to read as one
// at 100 %.
constexpr std::int32_t CarryGap = 14;
constexpr std::int32_t ArrowHead = 4;
constexpr std::int32_t WordGap = 3;
constexpr std::int32_t AdditionGap = 8;
constexpr std::int32_t TextGap = 8;
constexpr std::int32_t TallyGap = 12;

QRgb FillOf(std::int32_t trees)
{
    if (trees == 0)
        return TBinaryPicture::EmptyFill;
    return TBinaryText::IsCarry(trees) ? TBinaryPicture::CarryFill : TBinaryPicture::LitFill;
}

QFont Sized(const QFont &font, std::int32_t pixels, bool bold)
{
    QFont sized(font);
    sized.setPixelSize(pixels);
    sized.setBold(bold);
    return sized;
}

// The baseline that centres a digit of the font in the inside of a box.
std::int32_t DigitBaseline(const QFont &font, const QRect &box)
{
    const QRect digit = QFontMetrics(font).tightBoundingRect(QStringLiteral("0"));
    const std::int32_t inside = box.height() - 2;
    return box.top() + 1 + (inside - digit.height()) / 2 - digit.top();
}

// A text of the font, from x, given the strip's whole height.
TBinaryPicture::TText Line(const QFontMetrics &metrics, const QString &text, std::int32_t x, std::int32_t top)
{
    return {text, QRect(x, top, metrics.horizontalAdvance(text), TBinaryPicture::Rows)};
}

} // namespace

TBinaryPicture::TBinaryPicture(const TBinaryState &state, const QFont &font, QSize size)
    : font_(font)
    , bold_(font)
    , small_(Sized(font, SmallPixels, false))
    , label_(Sized(font, LabelPixels, true))
{
    bold_.setBold(true);
    const QFontMetrics metrics(font_);
    const QFontMetrics small(small_);
    const QFontMetrics label(label_);
    const std::int32_t top = std::max(0, (size.height() - Rows) / 2);
    const std::int32_t space = metrics.horizontalAdvance(QLatin1Char(' '));
    std::int32_t x = 0;
    if (state.Adding) {
        sum_ = Line(metrics, TBinaryText::Sum(state), x, top);
        equals_ = Line(metrics, QStringLiteral("="), sum_.Rect.right() + 1 + space, top);
        binary_ = Line(metrics, TBinaryText::SumInBinary(state), equals_.Rect.right() + 1 + space, top);
        x = binary_.Rect.right() + 1 + AdditionGap;
    }

    // "ORDER" stands in the labels' row, before the highest order's label;
    // in capitals, which rise no higher than the digits.
    const std::vector<std::int32_t> digits = TBinaryText::Digits(state);
    orders_.Text = QStringLiteral("ORDER");
    orders_.Rect = QRect(x, top, label.horizontalAdvance(orders_.Text), BoxTop);
    // The word ends before the first box begins, not just before its label,
    // so that at a higher pixel ratio, where text runs a little wider, it
    // cannot touch the box's corner.
    x = orders_.Rect.right() + 1 + WordGap;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        TBox box;
        box.Order = std::int32_t(digits.size() - 1 - i);
        box.Trees = digits[i];
        box.Rect = QRect(x, top + BoxTop, BoxWidth, BoxHeight);
        box.Label = QString::number(box.Order);
        const std::int32_t width = label.horizontalAdvance(box.Label);
        box.LabelRect = QRect(x + (BoxWidth - width + 1) / 2, top, width, BoxTop);
        boxes_.push_back(box);
        x += BoxWidth + CarryGap;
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
                                  QRect(to.right() + 1, to.top(), CarryGap, BoxHeight)});
    }

    result_ = Line(metrics, TBinaryText::Result(state), x + TextGap, top);
    x = result_.Rect.right() + 1 + TallyGap;
    const std::int32_t room = std::max(size.width() - x, 0);
    links_.Text = small.elidedText(TBinaryText::TallyLinks(state), Qt::ElideRight, room);
    links_.Rect = QRect(x, top, small.horizontalAdvance(links_.Text), RowHeight);
    comparisons_.Text = small.elidedText(TBinaryText::TallyComparisons(state), Qt::ElideRight, room);
    comparisons_.Rect = QRect(x, top + RowHeight, small.horizontalAdvance(comparisons_.Text), RowHeight);
    tally_ = links_.Text + QStringLiteral(" \u00b7 ") + comparisons_.Text;
}

std::vector<TBinaryPicture::TText> TBinaryPicture::Texts() const
{
    std::vector<TText> texts;
    for (const TText *text : {&sum_, &equals_, &binary_, &orders_, &result_, &links_, &comparisons_})
        if (!text->Text.isEmpty())
            texts.push_back(*text);
    return texts;
}

std::int32_t TBinaryPicture::Right() const
{
    return std::max(links_.Rect.right(), comparisons_.Rect.right()) + 1;
}

void TBinaryPicture::Draw(QPainter &painter, QColor text) const
{
    painter.save();
    // Boxes and arrows are drawn on whole pixels, so that they stay crisp in a strip this small.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(text);
    painter.setFont(font_);
    for (const TText *line : {&sum_, &equals_, &binary_})
        if (!line->Text.isEmpty())
            painter.drawText(line->Rect, Qt::AlignLeft | Qt::AlignVCenter, line->Text);

    // The labels are quieter than the numbers they stand over.
    QColor quiet = text;
    quiet.setAlpha(210);
    painter.setFont(label_);
    painter.setPen(quiet);
    painter.drawText(QPoint(orders_.Rect.left(), orders_.Rect.bottom() + 1), orders_.Text);
    for (const TBox &box : boxes_) {
        painter.setFont(label_);
        painter.setPen(quiet);
        painter.drawText(QPoint(box.LabelRect.left(), box.LabelRect.bottom() + 1), box.Label);

        const QColor fill = QColor::fromRgb(FillOf(box.Trees));
        painter.setPen(box.Trees == 0 ? QColor(0xa0, 0xa0, 0xa0) : fill.darker(220));
        painter.setBrush(fill);
        // A rectangle drawn with a one-pixel pen covers one pixel more to the right and below.
        painter.drawRect(box.Rect.adjusted(0, 0, -1, -1));
        const QFont &digitFont = TBinaryText::IsCarry(box.Trees) ? bold_ : font_;
        painter.setFont(digitFont);
        painter.setPen(box.Trees == 0 ? QColor(0x90, 0x90, 0x90) : TBinaryText::IsCarry(box.Trees) ? Qt::white : Qt::black);
        const QString trees = QString::number(box.Trees);
        const std::int32_t width = QFontMetrics(digitFont).horizontalAdvance(trees);
        painter.drawText(QPoint(box.Rect.left() + (box.Rect.width() - width + 1) / 2, DigitBaseline(digitFont, box.Rect)),
                         trees);
    }

    for (const TCarry &carry : carries_) {
        // From the order's box leftwards into the next order's box.
        painter.setPen(QPen(QColor::fromRgb(carry.Newest ? NewestCarry : EarlierCarry), carry.Newest ? 2 : 1));
        const std::int32_t y = carry.Rect.center().y();
        const std::int32_t left = carry.Rect.left() + 1;
        const std::int32_t right = carry.Rect.right() - 1;
        painter.drawLine(right, y, left, y);
        painter.drawLine(left, y, left + ArrowHead, y - ArrowHead);
        painter.drawLine(left, y, left + ArrowHead, y + ArrowHead);
    }

    painter.setFont(font_);
    painter.setPen(text);
    painter.drawText(result_.Rect, Qt::AlignLeft | Qt::AlignVCenter, result_.Text);
    painter.setFont(small_);
    for (const TText *row : {&links_, &comparisons_})
        painter.drawText(QPoint(row->Rect.left(), row->Rect.top() + RowBaseline), row->Text);
    painter.restore();
}
