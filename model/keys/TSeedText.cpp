/*
 * Parse reads a seed digit by digit, and Error calls it first, so a text gets a sentence exactly
 * when it does not parse. Both trim the blanks themselves.
 */
#include "TSeedText.h"

#include <limits>

namespace {

constexpr qsizetype ShownLength = 12;

} // namespace

std::optional<std::uint32_t> TSeedText::Parse(const QString &text)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        // Checked at every digit, so that a long run cannot overflow.
        if (value > std::numeric_limits<std::uint32_t>::max())
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

QString TSeedText::Error(const QString &text)
{
    if (Parse(text))
        return {};
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Type a seed from 0 to 4294967295.");
    // A text of 13 characters shows its first 12 and an ellipsis, which keeps the sentence short.
    const QString shown = trimmed.size() > ShownLength ? trimmed.left(ShownLength) + QChar(0x2026) : trimmed;
    return QStringLiteral("%1 is not a seed from 0 to 4294967295.").arg(QChar(0x201C) + shown + QChar(0x201D));
}
