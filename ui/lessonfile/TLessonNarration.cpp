#include "TLessonNarration.h"

#include "Isolated.h"

#include <QFontMetrics>

namespace TLessonNarration {

namespace {

using TKind = TLessonCommand::TKind;

QString Keys(const std::vector<std::int32_t> &keys)
{
    QStringList words;
    for (const std::int32_t key : keys)
        words << QString::number(key);
    return words.join(QLatin1Char(' '));
}

QString RandomElements(std::int32_t count)
{
    // Just 1 takes the singular; 0 would read "0 random elements".
    return count == 1 ? QStringLiteral("1 random element") : QStringLiteral("%1 random elements").arg(count);
}

// The first place is the one meant without "at", and is not named.
QString PlaceText(const TLessonCommand &command)
{
    return command.Place == 1 ? QString() : QStringLiteral(" (place %1 in the picture)").arg(command.Place);
}

} // namespace

QString Describe(const TLessonCommand &command)
{
    switch (command.Kind) {
    case TKind::Create:
        if (command.Random)
            return QStringLiteral("create a heap of %1").arg(RandomElements(command.Count));
        if (command.Keys.empty())
            return QStringLiteral("create an empty heap");
        return QStringLiteral("create a heap from %1").arg(Keys(command.Keys));
    case TKind::Unify:
        if (command.Random)
            return QStringLiteral("unify with a heap of %1").arg(RandomElements(command.Count));
        return QStringLiteral("unify with %1").arg(Keys(command.Keys));
    case TKind::Add:
        return command.Random ? QStringLiteral("add a random element") : QStringLiteral("add %1").arg(command.Key);
    case TKind::Extract:
        return QStringLiteral("extract the minimum");
    case TKind::Decrease:
        return QStringLiteral("decrease %1%2 to %3").arg(command.Key).arg(PlaceText(command)).arg(command.NewKey);
    case TKind::Delete:
        return QStringLiteral("delete %1%2").arg(command.Key).arg(PlaceText(command));
    case TKind::Ask:
        return QStringLiteral("a question");
    case TKind::Seed:
    case TKind::Manual:
    case TKind::Say:
    case TKind::Pause:
    case TKind::Note:
    case TKind::Title:
    case TKind::Speed:
    case TKind::Predict:
    case TKind::Diy:
        break;
    }
    // The other lines take effect at once and are never announced; their
    // own text says what they do.
    return command.Text();
}

QString Next(const TLessonCommand &command, std::int32_t line, std::int32_t lastLine)
{
    return QStringLiteral("Next: %1, line %2 of %3.").arg(Describe(command)).arg(line).arg(lastLine);
}

QString Joined(const QStringList &sentences)
{
    QStringList ended;
    for (const QString &sentence : sentences) {
        const QChar last = sentence.isEmpty() ? QChar() : sentence.back();
        const bool hasEnd = last == u'.' || last == u'!' || last == u'?' || last == u':' || last == u'\u2026';
        ended << (hasEnd ? Isolated(sentence) : Isolated(sentence) + QLatin1Char('.'));
    }
    return ended.join(QLatin1Char(' '));
}

QString ShortLine(const QString &before, const QString &next, const QFontMetrics &metrics, int width)
{
    if (before.isEmpty())
        return next;
    const QString whole = before + QLatin1Char(' ') + next;
    if (metrics.horizontalAdvance(whole) <= width)
        return whole;
    // With a width of 300 and 180 pixels taken by the space and next, 120 remain for the start.
    // next is never cut, so when it alone is too wide, room goes negative and the result still
    // exceeds the width.
    const int room = width - metrics.horizontalAdvance(QLatin1Char(' ') + next);
    const QString cut = metrics.elidedText(before, Qt::ElideRight, room);
    // With no room left for the start, the line is only what comes next.
    if (cut.isEmpty())
        return next;
    return cut + QLatin1Char(' ') + next;
}

} // namespace TLessonNarration
