/*
 * Turns the counts of right, made and shown steps into two texts, a short strip and a full
 * sentence. Both collect their parts in a list, swaps before minimum before consolidation, and
 * join them at the end, so separators appear only between parts that exist. The counts are read
 * here and never changed.
 */
#include "TDiyTally.h"

#include <QStringList>

namespace {

QString StripPart(const QString &what, std::int32_t right, std::int32_t made, std::int32_t shown)
{
    // For 5 right, 6 made and 1 shown this gives "consolidation 5/6 (1 shown)".
    QString part = QStringLiteral("%1 %2/%3").arg(what).arg(right).arg(made);
    if (shown > 0)
        part += QStringLiteral(" (%1 shown)").arg(shown);
    return part;
}

QString SentencePart(const QString &what, std::int32_t right, std::int32_t made, std::int32_t shown)
{
    QString part = QStringLiteral("%1 right first time: %2 of %3").arg(what).arg(right).arg(made);
    if (shown > 0)
        part += QStringLiteral(", %1 shown").arg(shown);
    return part;
}

} // namespace

bool TDiyTally::Empty() const
{
    // The right counts are left out because a right step is also counted as made.
    return Picks + PicksShown + Moves + MovesShown + Swaps + SwapsShown == 0;
}

QString TDiyTally::Strip() const
{
    // A part whose steps were all shown still appears: no swaps made and 2 shown gives "swaps 0/0
    // (2 shown)".
    QStringList parts;
    // A delete's key rises before the extraction picks it, and an extraction
    // picks before it consolidates.
    if (Swaps + SwapsShown > 0)
        parts.append(StripPart(QStringLiteral("swaps"), SwapsRight, Swaps, SwapsShown));
    if (Picks + PicksShown > 0)
        parts.append(StripPart(QStringLiteral("minimum"), PicksRight, Picks, PicksShown));
    if (Moves + MovesShown > 0)
        parts.append(StripPart(QStringLiteral("consolidation"), MovesRight, Moves, MovesShown));
    if (parts.isEmpty())
        return QStringLiteral("right first time: no moves yet");
    return QStringLiteral("right first time: ") + parts.join(QStringLiteral(", "));
}

QString TDiyTally::Sentence() const
{
    QStringList parts;
    if (Swaps + SwapsShown > 0)
        parts.append(SentencePart(QStringLiteral("swaps"), SwapsRight, Swaps, SwapsShown));
    if (Picks + PicksShown > 0)
        parts.append(SentencePart(QStringLiteral("minimum"), PicksRight, Picks, PicksShown));
    if (Moves + MovesShown > 0)
        parts.append(SentencePart(QStringLiteral("consolidation moves"), MovesRight, Moves, MovesShown));
    if (parts.isEmpty())
        return QString();
    QString sentence = parts.join(QStringLiteral("; ")) + QLatin1Char('.');
    // The early return above guarantees a first character; later parts keep their small letter.
    sentence[0] = sentence[0].toUpper();
    return sentence;
}
