#include "TKeyList.h"

#include "TRandomSource.h"

#include <QStringList>

namespace {

// A pasted token can be long; the message names only its start.
constexpr qsizetype ShownTokenLength = 12;

bool IsBlank(QChar c)
{
    return c.isSpace();
}

QString Quoted(const QString &token)
{
    const QString shown = token.size() > ShownTokenLength ? token.left(ShownTokenLength) + QChar(0x2026) : token;
    return QChar(0x201C) + shown + QChar(0x201D);
}

// The key a token stands for, or -1. Only ASCII digits count: a sign, a
// letter or a digit of another script is no key. Leading zeros are allowed,
// as in the count fields.
std::int32_t KeyOf(const QString &token)
{
    std::int32_t value = 0;
    for (const QChar c : token) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
        // Past the largest key nothing can bring it back, and stopping here
        // keeps a long run of digits from overflowing.
        if (value >= TRandomSource::KeyBound)
            return -1;
    }
    return token.isEmpty() ? -1 : value;
}

} // namespace

TKeyList TKeyList::Parse(const QString &text, std::int32_t maxKeys)
{
    TKeyList list;
    std::int32_t count = 0;
    // Tokens seen since the last comma, and whether a comma came before them.
    std::int32_t tokensInEntry = 0;
    bool afterComma = false;
    qsizetype i = 0;
    const qsizetype size = text.size();
    while (i < size) {
        const QChar c = text[i];
        if (IsBlank(c)) {
            ++i;
            continue;
        }
        if (c == u',') {
            if (tokensInEntry == 0 && list.Error.isEmpty())
                list.Error = afterComma ? QStringLiteral("Two commas with no key between them.")
                                        : QStringLiteral("A comma with no key before it.");
            afterComma = true;
            tokensInEntry = 0;
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < size && text[end] != u',' && !IsBlank(text[end]))
            ++end;
        const QString token = text.mid(i, end - i);
        i = end;
        ++tokensInEntry;
        const std::int32_t key = KeyOf(token);
        if (key < 0) {
            if (list.Error.isEmpty())
                list.Error = QStringLiteral("%1 is not a key from 0 to %2.")
                                 .arg(Quoted(token))
                                 .arg(TRandomSource::KeyBound - 1);
            continue;
        }
        ++count;
        list.Keys.push_back(key);
    }
    if (afterComma && tokensInEntry == 0 && list.Error.isEmpty())
        list.Error = QStringLiteral("A comma with no key after it.");
    if (list.Error.isEmpty() && count > maxKeys) {
        list.Error = maxKeys == 1 ? QStringLiteral("%1 keys: type only one.").arg(count)
                                  : QStringLiteral("%1 keys: a heap holds at most %2.").arg(count).arg(maxKeys);
    }
    return list;
}

QString TKeyList::Text(const std::vector<std::int32_t> &keys)
{
    QStringList parts;
    for (const std::int32_t key : keys)
        parts << QString::number(key);
    return parts.join(QLatin1Char(' '));
}
