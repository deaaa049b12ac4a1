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

// The binary view of a command's state laid out in one strip of Rows
// pixels: the sum being added, in decimal and in binary ("11 + 7 = 1011 +
// 111"); one box per order (highest on the left) with its order written
// above it and the number of trees of that order inside, so that the boxes
// read the sum's digits once every carry is made; the number the digits
// stand for; and the links and comparisons so far in two rows of small
// print. Between two boxes an arrow marks each carry the command has made,
// from order i to order i + 1; the newest one stands out. The layout is
// made once per state, so that drawing and the tests read the very same
// rectangles.
class TBinaryPicture {
public:
    // The height the layout is made for; a taller strip centres it.
    static constexpr std::int32_t Rows = 18;

    struct TBox {
        std::int32_t Order = 0;
        std::int32_t Trees = 0;
        QRect Rect;
        // The order, written above the box.
        QString Label;
        QRect LabelRect;
    };
    struct TCarry {
        // The carry turned two trees of this order into one of the next.
        std::int32_t Order = 0;
        bool Newest = false;
        // The gap between the two boxes, which the arrow spans.
        QRect Rect;
    };
    // A text as drawn and the room it was given.
    struct TText {
        QString Text;
        QRect Rect;
    };

    // The box colours: no tree, one tree (the digit is lit), two or three
    // trees (a carry still to be made).
    static constexpr QRgb EmptyFill = 0xffffffffu;
    static constexpr QRgb LitFill = 0xffffd54au;
    static constexpr QRgb CarryFill = 0xffe0502au;
    static constexpr QRgb NewestCarry = 0xffe0502au;
    static constexpr QRgb EarlierCarry = 0xff767676u;

    TBinaryPicture(const TBinaryState &state, const QFont &font, QSize size);

    void Draw(QPainter &painter, QColor text) const;

    const std::vector<TBox> &Boxes() const { return boxes_; }
    const std::vector<TCarry> &Carries() const { return carries_; }
    // "3 + 5" while two numbers are being added, otherwise empty.
    const QString &Sum() const { return sum_.Text; }
    // The same two numbers in binary, "11 + 101", drawn after the sum and "=".
    const QString &SumInBinary() const { return binary_.Text; }
    const QString &Result() const { return result_.Text; }
    // The tally as drawn, its two rows joined as in one line: cut with an
    // ellipsis if the strip has no room for all of it.
    const QString &Tally() const { return tally_; }
    // Every text drawn, in drawing order: the sum, "=", the sum in binary
    // (those three while adding), the word "ORDER" before the labels, the
    // result and the tally's two rows. The boxes' labels are in Boxes().
    std::vector<TText> Texts() const;
    // Where the last drawn text ends; the row fits when it is within the width.
    std::int32_t Right() const;

private:
    QFont font_;
    QFont bold_;
    // The small print of the order labels and the tally.
    QFont small_;
    QFont label_;
    TText sum_;
    TText equals_;
    TText binary_;
    TText orders_;
    std::vector<TBox> boxes_;
    std::vector<TCarry> carries_;
    TText result_;
    TText links_;
    TText comparisons_;
    QString tally_;
};
