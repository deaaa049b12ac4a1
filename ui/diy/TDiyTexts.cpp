#include "TDiyTexts.h"

#include "KeyText.h"

#include <QStringList>

#include <cstddef>

namespace TDiyTexts {

QString Prompt(TDiyPhase phase)
{
    if (phase == TDiyPhase::PickMinimum)
        return QStringLiteral("Your move: Tab to the root Extract minimum removes, Enter to pick it; S or PageDown "
                              "shows the move. Or click the root.");
    return QStringLiteral("Your move: Tab to a root, Enter to pick it, then Tab to the root it goes under and Enter; "
                          "F when no two trees share an order; S or PageDown shows the move. Or drag a root onto "
                          "the other.");
}

QString RisePrompt(std::int32_t key)
{
    return QStringLiteral("Your move: Tab to the node %1 changes places with, Enter to pick it; F once it is in its "
                          "place; S or PageDown shows the move. Or click the node.")
        .arg(KeyText(key));
}

QString ChosenPrompt(std::int32_t key)
{
    return QStringLiteral("%1 is ringed to go under another root: Tab to that root and press Enter, or Escape to let "
                          "go. Or click that root.")
        .arg(KeyText(key));
}

QString RootName(std::int32_t key, std::int32_t order, std::int32_t position, std::int32_t roots)
{
    return QStringLiteral("root %1, order %2, tree %3 of %4").arg(KeyText(key)).arg(order).arg(position + 1).arg(roots);
}

QString RootDescription(std::int32_t key, std::int32_t order, std::int32_t position, std::int32_t roots)
{
    return RootName(key, order, position, roots);
}

QString NodeName(std::int32_t key, const QString &place, bool rising)
{
    // The rising part brings its own comma and space, so for other nodes it vanishes without
    // leaving a gap.
    return QStringLiteral("node %1, %2%3").arg(KeyText(key), rising ? QStringLiteral("rising, ") : QString(), place);
}

// The full stop is added here, so the reason has to come without one.
QString Wrong(const TMoveVerdict &verdict)
{
    return QStringLiteral("Wrong move: %1.").arg(verdict.Reason);
}

// A count of 0 or less reads "first time", 1 takes the singular, and 2 gives "after 2 wrong
// tries".
QString Right(const TMoveCheck &check, const TMove &move, std::int32_t wrongTries)
{
    const QString words = check.Words(move);
    if (wrongTries <= 0)
        return QStringLiteral("Right first time: %1.").arg(words);
    if (wrongTries == 1)
        return QStringLiteral("Right after 1 wrong try: %1.").arg(words);
    // The number is filled in before the words, so a percent sign in the words cannot be mistaken
    // for a place still to fill.
    return QStringLiteral("Right after %1 wrong tries: %2.").arg(wrongTries).arg(words);
}

QString Shown(const TMoveCheck &check, const TMove &move)
{
    // Finished can also end a rise, where a reason about tree orders would be false; that case
    // falls through to the plain sentence at the end.
    if (move.Kind == TMoveKind::Finished && check.Phase() == TDiyPhase::Consolidate)
        return QStringLiteral("Shown: Finished, as no two trees share an order.");
    if (move.Kind == TMoveKind::Pick)
        return QStringLiteral("Shown: %1, the first root with the smallest key.").arg(check.Words(move));
    return QStringLiteral("Shown: %1.").arg(check.Words(move));
}

// Kinds with a count of 0 are left out, so "0 of 0" does not appear. With 1 of 1 picks and 5 of 6
// moves right and no swaps, the text starts with the minimum and goes on with the consolidation
// moves.
QString Score(const TDiyTally &tally)
{
    QStringList parts;
    // A delete's key rises before its extraction picks, and an extraction
    // picks before it consolidates.
    if (tally.Swaps > 0)
        parts.append(QStringLiteral("swaps right first time: %1 of %2").arg(tally.SwapsRight).arg(tally.Swaps));
    if (tally.Picks > 0)
        parts.append(QStringLiteral("minimum right first time: %1 of %2").arg(tally.PicksRight).arg(tally.Picks));
    if (tally.Moves > 0)
        parts.append(
            QStringLiteral("consolidation moves right first time: %1 of %2").arg(tally.MovesRight).arg(tally.Moves));
    const std::int32_t shown = tally.PicksShown + tally.MovesShown + tally.SwapsShown;
    if (shown > 0)
        parts.append(QStringLiteral("shown: %1").arg(shown));
    if (parts.isEmpty())
        return QStringLiteral("no moves yet");
    return parts.join(QStringLiteral("; "));
}

QString Strip(const TDiyTally &tally, bool shortForm)
{
    const std::int32_t right = tally.PicksRight + tally.MovesRight + tally.SwapsRight;
    const std::int32_t made = tally.Picks + tally.Moves + tally.Swaps;
    const std::int32_t shown = tally.PicksShown + tally.MovesShown + tally.SwapsShown;
    QString text = QStringLiteral("Do it yourself %1 of %2 right first time").arg(right).arg(made);
    if (shown > 0 && !shortForm)
        text += QStringLiteral(", %1 shown").arg(shown);
    return text;
}

QString WrongTry(const QString &words, const QString &reason)
{
    // Both texts are filled in by one arg call, so a percent sign in the first cannot swallow the
    // second.
    return QStringLiteral("Wrong try (%1): %2.").arg(words, reason);
}

} // namespace TDiyTexts
