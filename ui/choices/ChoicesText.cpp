#include "ChoicesText.h"

#include <QStringDecoder>
#include <QStringList>

#include <algorithm>

namespace {

const QLatin1String General("General");

bool IsControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

// A value as the program writes it: bare when it is made of these
// characters only, else between quotes with \ and " escaped.
bool IsBare(const QString &value)
{
    for (const QChar c : value) {
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                           || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                           || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                           || QStringView(u"/._-+~").contains(c);
        if (!plain)
            return false;
    }
    return true;
}

std::optional<QString> Unquoted(QStringView inner)
{
    QString value;
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar c = inner[i];
        if (c == QLatin1Char('"'))
            return std::nullopt;
        if (c != QLatin1Char('\\')) {
            value += c;
            continue;
        }
        if (i + 1 == inner.size())
            return std::nullopt;
        const QChar escaped = inner[++i];
        if (escaped != QLatin1Char('\\') && escaped != QLatin1Char('"'))
            return std::nullopt;
        value += escaped;
    }
    return value;
}

// The value of one setting line, or none when it is in a form the program
// does not write: the toolkit's own encodings start with @, a bare comma
// makes a list, and an escape other than \\ and \" stands for a character
// no kept value holds.
std::optional<QString> Value(QStringView text)
{
    if (text.startsWith(QLatin1Char('"'))) {
        if (text.size() < 2 || !text.endsWith(QLatin1Char('"')))
            return std::nullopt;
        return Unquoted(text.sliced(1, text.size() - 2));
    }
    if (text.startsWith(QLatin1Char('@')) || text.contains(QLatin1Char(',')) || text.contains(QLatin1Char(';')))
        return std::nullopt;
    return Unquoted(text);
}

QString Written(const QString &value)
{
    if (IsBare(value))
        return value;
    QString quoted = QStringLiteral("\"");
    for (const QChar c : value) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

} // namespace

std::optional<TChoiceValues> ParseChoices(const QByteArray &text)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder(text);
    if (decoder.hasError())
        return std::nullopt;
    TChoiceValues values;
    QString group;
    for (QStringView line : QStringView(decoded).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        for (const QChar c : line) {
            if (IsControl(c) && c != QLatin1Char('\t'))
                return std::nullopt;
        }
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']')) || line.size() < 3)
                return std::nullopt;
            const QStringView name = line.sliced(1, line.size() - 2).trimmed();
            if (name.isEmpty() || name.contains(QLatin1Char('[')) || name.contains(QLatin1Char(']')))
                return std::nullopt;
            group = name == General ? QString() : name.toString() + QLatin1Char('/');
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // A line with no name before its "=" names nothing a program keeps.
        if (equals < 0 || line.first(equals).trimmed().isEmpty())
            return std::nullopt;
        const QString key = group + line.first(equals).trimmed().toString();
        // The last line for a key is the one that counts, as for the toolkit.
        values.remove(key);
        if (const std::optional<QString> value = Value(line.sliced(equals + 1).trimmed()))
            values.insert(key, *value);
    }
    return values;
}

QByteArray ChoicesText(const TChoiceValues &values)
{
    // Group by group, General first, as the toolkit orders them.
    QMap<QString, QStringList> groups;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (std::any_of(it.value().cbegin(), it.value().cend(), IsControl))
            continue;
        const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
        const QString group = slash < 0 ? QString() : it.key().first(slash);
        const QString name = slash < 0 ? it.key() : it.key().sliced(slash + 1);
        groups[group].append(name + QLatin1Char('=') + Written(it.value()));
    }
    QString text;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QLatin1Char('[') + (it.key().isEmpty() ? QString(General) : it.key()) + QStringLiteral("]\n");
        for (const QString &line : it.value())
            text += line + QLatin1Char('\n');
    }
    return text.toUtf8();
}
