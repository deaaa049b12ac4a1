/*
 * Judges typed text as a smaller key for a node and words the verdict. Read rules out one case
 * after another: a key that cannot go down, empty text, a signed number, other non-digits, too
 * many digits, and last the comparison in Fault. Each exit sets Message, but only the final one
 * sets Key. Fault returns bare clauses, which Read passes through Sentence.
 */
#include "TNewKeyText.h"

#include "KeyText.h"

namespace {

// A pasted text can be long; a message names only its start.
constexpr qsizetype ShownLength = 12;

QString Shown(const QString &text)
{
    // A text of 12 characters stays whole; one of 13 shows its first 12 and an ellipsis.
    return text.size() > ShownLength ? text.left(ShownLength) + QChar(0x2026) : text;
}

QString Quoted(const QString &token)
{
    return QChar(0x201C) + Shown(token) + QChar(0x201D);
}

QString Sentence(const QString &clause)
{
    // The full stop goes on first, so sentence[0] exists even for an empty clause.
    QString sentence = clause + QLatin1Char('.');
    sentence[0] = sentence[0].toUpper();
    return sentence;
}

bool AllDigits(QStringView text)
{
    // Empty text is no number, so a lone "-" is not taken for a signed one.
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// "from 0 to 41"; for a key of 1, "from 0 to 0", which still reads as a rule.
QString Range(std::int32_t currentKey)
{
    // Needs a currentKey of at least 1, or the upper end would fall below 0; callers test
    // CannotDecrease first.
    return QStringLiteral("from 0 to %1").arg(currentKey - 1);
}

bool CannotDecrease(std::int32_t currentKey)
{
    return currentKey <= 0;
}

QString CannotDecreaseClause(std::int32_t currentKey)
{
    if (currentKey == MinusInfinity)
        return QStringLiteral("%1 is below every key: it cannot be decreased").arg(KeyText(currentKey));
    return QStringLiteral("key %1 is the smallest key there is: it cannot be decreased").arg(currentKey);
}

} // namespace

QString TNewKeyText::Fault(std::int32_t currentKey, std::int32_t newKey)
{
    // Has to come first, because the messages below quote Range.
    if (CannotDecrease(currentKey))
        return CannotDecreaseClause(currentKey);
    if (newKey == currentKey)
        return QStringLiteral("%1 is the key already: the new key must be smaller, %2")
            .arg(currentKey)
            .arg(Range(currentKey));
    if (newKey > currentKey)
        return QStringLiteral("%1 is larger than %2: a decrease makes the key smaller, %3")
            .arg(newKey)
            .arg(currentKey)
            .arg(Range(currentKey));
    return {};
}

TNewKeyText TNewKeyText::Read(const QString &text, std::int32_t currentKey)
{
    TNewKeyText result;
    if (CannotDecrease(currentKey)) {
        result.Message = Sentence(CannotDecreaseClause(currentKey));
        return result;
    }
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        result.Message = QStringLiteral("Type the new key, a whole number %1.").arg(Range(currentKey));
        return result;
    }
    const QChar first = trimmed.front();
    // Takes the typographic minus sign as well as the ASCII hyphen, as pasted text may hold
    // either.
    const bool sign = first == u'-' || first == QChar(0x2212) || first == u'+';
    if (sign && AllDigits(QStringView(trimmed).mid(1))) {
        // True when every character after the sign is a zero: "-00" has two zeros and a size of 3.
        // Such a number is not negative, so it gets the message about the sign instead.
        const bool zero = QStringView(trimmed).mid(1).count(u'0') == trimmed.size() - 1;
        result.Message = first == u'+' || zero
                             ? QStringLiteral("%1 has a sign: type the new key without one, %2.")
                                   .arg(Quoted(trimmed), Range(currentKey))
                             : QStringLiteral("%1 is negative: keys are 0 or more, so type the new key %2.")
                                   .arg(Quoted(trimmed), Range(currentKey));
        return result;
    }
    if (!AllDigits(trimmed)) {
        // Both texts go into one arg call, so a "%2" typed by the user is not filled in as a place
        // marker.
        result.Message = QStringLiteral("%1 is not a whole number: type the new key, %2.")
                             .arg(Quoted(trimmed), Range(currentKey));
        return result;
    }
    qsizetype start = 0;
    // Stops before the last character, so "007" becomes "7" and "000" becomes "0" rather than
    // nothing.
    while (start + 1 < trimmed.size() && trimmed[start] == u'0')
        ++start;
    const QString digits = trimmed.mid(start);
    // More than two digits is larger than any key, and is not added up, so
    // that a long run of digits cannot overflow.
    if (digits.size() > 2) {
        result.Message = QStringLiteral("%1 is larger than %2: a decrease makes the key smaller, %3.")
                             .arg(Shown(digits))
                             .arg(currentKey)
                             .arg(Range(currentKey));
        return result;
    }
    // One or two ASCII digits are left here, so the conversion cannot fail and gives 0 to 99.
    const std::int32_t newKey = digits.toInt();
    const QString fault = Fault(currentKey, newKey);
    if (!fault.isEmpty()) {
        result.Message = Sentence(fault);
        return result;
    }
    result.Key = newKey;
    result.Message = QStringLiteral("%1 becomes %2.").arg(currentKey).arg(newKey);
    return result;
}
