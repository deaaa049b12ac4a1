#pragma once

#include "TCommandTally.h"

#include <QString>

#include <cstdint>
#include <vector>

// The words and digits of the binary view: a command's state read as binary
// counting. The root list holds one tree per 1 of the count; a union adds
// two counts digit by digit, and every link is a carry that turns two trees
// of order i into one of order i + 1.
namespace TBinaryText {

// Every count up to the largest heap, 35 = 100011, has six binary digits.
inline constexpr std::int32_t LeastDigits = 6;

// The number of trees of each order, highest order first, with at least
// LeastDigits digits. A digit of 2 or 3 is a carry still to be made.
std::vector<std::int32_t> Digits(const TBinaryState &state);

// True where an order holds more trees than one digit of a binary number can
// say, so that a link must still carry one of them on.
bool IsCarry(std::int32_t trees);

// The number the root list stands for once every carry is made: the sum
// being added, or the count.
std::int32_t Target(const TBinaryState &state);

// Whether carries are still to be made (or the two numbers still to be
// merged) before the digits read as the target.
bool Pending(const TBinaryState &state);

// "3 + 5" while two numbers are being added, otherwise empty.
QString Sum(const TBinaryState &state);

// The same two numbers in binary, "11 + 101", or empty.
QString SumInBinary(const TBinaryState &state);

// "makes 1000 (8)" while carries are pending, "= 1000 (8)" once the
// digits read as the number.
QString Result(const TBinaryState &state);

// "links 1 of 3 (one per carry) · 1 comparison", or "links 0 · 0
// comparisons" when nothing is being added: TallyLinks and
// TallyComparisons joined by a middle dot, which the view draws as two rows.
// Decrease key and Delete node count their swaps in the second row, before
// the comparisons: "links 0 · swaps 2 · 3 comparisons"; the count and the
// trees stay as they are in a decrease, and a delete adds as an extraction.
QString Tally(const TBinaryState &state);
QString TallyLinks(const TBinaryState &state);
QString TallyComparisons(const TBinaryState &state);

// The number of trees of each order as the boxes show them, highest order
// first: "The digits for orders 5 to 0 are 0 0 0 2 0 0."
QString SpokenDigits(const TBinaryState &state);

// The same as the view shows, in whole sentences for a screen reader.
QString Spoken(const TBinaryState &state);

} // namespace TBinaryText
