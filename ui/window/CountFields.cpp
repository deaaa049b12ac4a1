#include "CountFields.h"

#include "Settings.h"

#include <QLineEdit>
#include <QString>

namespace {

// A count field holds at most this many characters.
constexpr qsizetype MaxCountLength = 2;

bool IsDigit(QChar c)
{
    // Only the ASCII digits are digits here: a digit of another script, a
    // full-width digit or half of a surrogate pair is as foreign to a count
    // as a letter is.
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// The length of the text in characters the user sees as one each: a
// surrogate pair counts once, so that cutting the text never leaves half of
// a pair behind.
qsizetype VisibleLength(const QString &text)
{
    qsizetype length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        ++length;
    }
    return length;
}

// The first count characters of the text, with a surrogate pair kept whole.
QString VisibleLeft(const QString &text, qsizetype count)
{
    qsizetype end = 0;
    for (qsizetype seen = 0; seen < count && end < text.size(); ++seen) {
        if (text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate())
            ++end;
        ++end;
    }
    return text.left(end);
}

} // namespace

void CheckCountText(QLineEdit *field)
{
    // Every step reads the text afresh, because the correction of an earlier
    // step has already been run through the whole check again by the field's
    // change handler. A step only sets a text that differs from the one it
    // read, so a valid text is never set again and its cursor stays put.
    if (VisibleLength(field->text()) > MaxCountLength)
        field->setText(VisibleLeft(field->text(), MaxCountLength));

    // A surrogate half is never a digit, so a text that passes these two
    // steps consists of plain ASCII digits, one unit each.
    if (!field->text().isEmpty() && !IsDigit(field->text().at(0)))
        field->setText(QStringLiteral("0"));

    if (field->text().size() >= 2 && !IsDigit(field->text().at(1)))
        field->setText(QStringLiteral("0"));

    if (!field->text().isEmpty() && CountValue(field->text()) > MaxElements)
        field->setText(QString::number(MaxElements));
}

std::int32_t CountValue(const QString &text)
{
    // Only a plain run of ASCII digits is read; anything else, including a
    // sign, counts as 0 so that a command never builds a negative count.
    // The bound keeps the sum from overflowing on a long run of digits.
    constexpr std::int32_t Bound = 100'000'000;
    if (text.isEmpty())
        return 0;
    std::int32_t value = 0;
    for (const QChar c : text) {
        if (!IsDigit(c))
            return 0;
        value = value * 10 + (c.unicode() - u'0');
        if (value >= Bound)
            return 0;
    }
    return value;
}
