/*
 * Turns a TBinaryState into the digits, short texts and spoken sentences that present a heap
 * command as binary addition. The functions keep nothing between calls and work only from the
 * state passed in, so the order of calls does not matter. Target gives the number aimed at,
 * Pending checks whether the root list already reads as that number, and Result and Spoken choose
 * their wording by the answer. Binary numerals come from TNarration, so they look the same here as
 * in the step narration.
 */
#include "TBinaryText.h"

#include "TNarration.h"

#include <QStringList>

#include <algorithm>
#include <cstddef>

namespace TBinaryText {

namespace {

// Only 1 takes the singular, so 0 reads "0 comparisons".
QString Counted(std::int32_t n, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

QString List(const QStringList &words)
{
    // Returning early for zero or one word keeps first() from being asked for a negative length
    // and leaves out the "and"; three words give "a, b and c".
    if (words.size() <= 1)
        return words.join(QString());
    return words.first(words.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + words.last();
}

QString Comparisons(std::int32_t n)
{
    return Counted(n, "comparison", "comparisons");
}

// Decrease key and Delete node move keys by swaps, which the view counts.
bool Rises(const TBinaryState &state)
{
    return state.Command == TCommandKind::DecreaseKey || state.Command == TCommandKind::Delete;
}

} // namespace

// TreesOfOrder runs upwards from order 0 while digits are written highest first, so order i lands
// at orders - 1 - i: {0, 1, 0, 2} becomes 0 0 2 0 1 0. Orders the state does not hold stay 0, and
// a state with more than LeastDigits orders lengthens the row.
std::vector<std::int32_t> Digits(const TBinaryState &state)
{
    const std::size_t orders = std::max<std::size_t>(state.TreesOfOrder.size(), LeastDigits);
    std::vector<std::int32_t> digits(orders, 0);
    for (std::size_t order = 0; order < state.TreesOfOrder.size(); ++order)
        digits[orders - 1 - order] = state.TreesOfOrder[order];
    return digits;
}

bool IsCarry(std::int32_t trees)
{
    return trees >= 2;
}

std::int32_t Target(const TBinaryState &state)
{
    // In a union Count stays at the first heap's size until the merge, so the sum is used; after
    // an extraction the sum equals the reduced Count.
    return state.Adding ? state.First + state.Second : state.Count;
}

bool Pending(const TBinaryState &state)
{
    // Before the merge the digits are the first number's alone.
    if (state.Count != Target(state))
        return true;
    // Reaching the target count is not enough: after merging 3 and 5 the count is already 8, but
    // two trees of order 0 still wait for a link.
    return std::any_of(state.TreesOfOrder.begin(), state.TreesOfOrder.end(), IsCarry);
}

QString Sum(const TBinaryState &state)
{
    if (!state.Adding)
        return QString();
    return QStringLiteral("%1 + %2").arg(state.First).arg(state.Second);
}

QString SumInBinary(const TBinaryState &state)
{
    if (!state.Adding)
        return QString();
    return TNarration::Binary(state.First) + QStringLiteral(" + ") + TNarration::Binary(state.Second);
}

QString Result(const TBinaryState &state)
{
    const std::int32_t target = Target(state);
    return QStringLiteral("%1 %2 (%3)")
        .arg(Pending(state) ? QStringLiteral("makes") : QStringLiteral("="), TNarration::Binary(target))
        .arg(target);
}

QString Tally(const TBinaryState &state)
{
    return TallyLinks(state) + QStringLiteral(" \u00b7 ") + TallyComparisons(state);
}

QString TallyLinks(const TBinaryState &state)
{
    return state.Adding ? QStringLiteral("links %1 of %2 (one per carry)").arg(state.Links).arg(state.Carries)
                        : QStringLiteral("links %1").arg(state.Links);
}

QString TallyComparisons(const TBinaryState &state)
{
    if (Rises(state))
        return QStringLiteral("swaps %1 \u00b7 %2").arg(state.Swaps).arg(Comparisons(state.Comparisons));
    return Comparisons(state.Comparisons);
}

QString SpokenDigits(const TBinaryState &state)
{
    QStringList digits;
    for (const std::int32_t digit : Digits(state))
        digits.append(QString::number(digit));
    // Digits yields at least LeastDigits entries, so the highest order named is 5 or more.
    return QStringLiteral("The digits for orders %1 to 0 are %2.").arg(digits.size() - 1).arg(digits.join(QLatin1Char(' ')));
}

QString Spoken(const TBinaryState &state)
{
    QStringList sentences;
    const std::int32_t target = Target(state);
    if (state.Adding)
        sentences.append(QStringLiteral("Adding %1 + %2, in binary %3 + %4, makes %5.")
                             .arg(state.First)
                             .arg(state.Second)
                             .arg(TNarration::Binary(state.First), TNarration::Binary(state.Second),
                                  Counted(state.Carries, "carry", "carries")));

    QStringList trees;
    QStringList carries;
    // Runs upwards from order 0, so trees and carries are named lowest order first, the reverse of
    // the digits.
    for (std::size_t order = 0; order < state.TreesOfOrder.size(); ++order) {
        const std::int32_t count = state.TreesOfOrder[order];
        if (count > 0)
            trees.append(QStringLiteral("%1 of order %2").arg(count).arg(order));
        if (IsCarry(count))
            carries.append(QString::number(order));
    }
    sentences.append(trees.isEmpty() ? QStringLiteral("No trees now.")
                                     : QStringLiteral("Trees now: %1.").arg(List(trees)));
    sentences.append(SpokenDigits(state));
    if (carries.size() == 1)
        sentences.append(QStringLiteral("A carry is still to be made at order %1.").arg(carries.front()));
    else if (carries.size() > 1)
        sentences.append(QStringLiteral("Carries are still to be made at orders %1.").arg(List(carries)));

    // The brackets let both arguments fill whichever sentence was chosen; without them they would
    // apply to the second one alone.
    sentences.append((Pending(state) ? QStringLiteral("When the addition is done the list reads %1, which is %2.")
                                     : QStringLiteral("The list reads %1 in binary, which is %2."))
                         .arg(TNarration::Binary(target))
                         .arg(target));
    if (state.Adding)
        sentences.append(QStringLiteral("Links so far: %1 of %2, one per carry; %3.")
                             .arg(state.Links)
                             .arg(state.Carries)
                             .arg(Counted(state.Comparisons, "key comparison", "key comparisons")));
    else
        sentences.append(QStringLiteral("Links: %1; %2.")
                             .arg(state.Links)
                             .arg(Counted(state.Comparisons, "key comparison", "key comparisons")));
    if (Rises(state))
        sentences.append(QStringLiteral("Swaps so far: %1, each the rising key and its parent changing places.")
                             .arg(state.Swaps));
    if (!state.LinkOrders.empty()) {
        // Links are appended as they are made, so the last entry is the newest; back() needs the
        // check for an empty list above.
        const std::int32_t order = state.LinkOrders.back();
        sentences.append(QStringLiteral("The newest link carried two trees of order %1 into one of order %2.")
                             .arg(order)
                             .arg(order + 1));
    }
    return sentences.join(QLatin1Char(' '));
}

} // namespace TBinaryText
