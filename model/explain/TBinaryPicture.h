#pragma once

#include "TCommandTally.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

class QPainter;

// The binary view of a command's state laid out in one row: the sum being
// added, one box per order (highest on the left) holding the number of
// trees of that order, the number the digits stand for, and the links and
// comparisons so far. Between two boxes an arrow marks each carry the
// command has made, from order i to order i + 1; the newest one stands out.
// The layout is made once per state, so that drawing and the tests read
// the very same rectangles.
class TBinaryPicture {
public:
    struct TBox {
        std::int32_t Order = 0;
        std::int32_t Trees = 0;
        QRect Rect;
    };
    struct TCarry {
        // The carry turned two trees of this order into one of the next.
        std::int32_t Order = 0;
        bool Newest = false;
        QRect Rect;
    };

    // The box colours: no tree, one tree (the digit is lit), two or three
    // trees (a carry still to be made).
    static constexpr QRgb EmptyFill = 0xffffffffu;
    static constexpr QRgb LitFill = 0xffffd54au;
    static constexpr QRgb CarryFill = 0xffe0502au;
    static constexpr QRgb NewestCarry = 0xffe0502au;
    static constexpr QRgb EarlierCarry = 0xff8c8c8cu;

    TBinaryPicture(const TBinaryState &state, const QFont &font, QSize size);

    void Draw(QPainter &painter, QColor text) const;

    const std::vector<TBox> &Boxes() const { return boxes_; }
    const std::vector<TCarry> &Carries() const { return carries_; }
    const QString &Sum() const { return sum_; }
    const QString &Result() const { return result_; }
    // The tally as drawn: cut with an ellipsis if the row has no room for all of it.
    const QString &Tally() const { return tally_; }
    // Where the last drawn text ends; the row fits when it is within the width.
    std::int32_t Right() const { return tallyRect_.right() + 1; }

private:
    QFont font_;
    QFont bold_;
    QString sum_;
    QRect sumRect_;
    std::vector<TBox> boxes_;
    std::vector<TCarry> carries_;
    QString result_;
    QRect resultRect_;
    QString tally_;
    QRect tallyRect_;
};
