#include "TLessonLine.h"

#include "Isolated.h"
#include "Settings.h"
#include "TRandomSource.h"
#include "TSeedText.h"

#include <QStringList>

namespace {

using TKind = TLessonCommand::TKind;

// A long token is named by its start only.
constexpr qsizetype ShownLength = 12;
// A count of more digits than this (after leading zeros) is named, not
// added up: no heap comes near it, and the sum cannot overflow.
constexpr qsizetype CountDigits = 6;

// Characters that take no room or look like nothing: a word holding one
// would read as another word, so it is named by its code instead.
bool Invisible(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_NotAssigned:
    case QChar::Other_PrivateUse:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        break;
    }
    // Variation selectors, the combining grapheme joiner and the Hangul
    // fillers change or fill nothing visible on their own.
    return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) || c == 0x034F || c == 0x115F
           || c == 0x1160 || c == 0x3164 || c == 0xFFA0;
}

QString Quoted(const QString &token)
{
    // A pair of surrogates is never cut in two.
    qsizetype cut = ShownLength;
    if (cut < token.size() && token[cut - 1].isHighSurrogate())
        ++cut;
    const QString start = token.size() > cut ? token.left(cut) : token;
    QString shown;
    for (const char32_t c : start.toUcs4()) {
        if (Invisible(c))
            shown += QStringLiteral("<U+%1>").arg(QString::number(quint32(c), 16).toUpper().rightJustified(4, u'0'));
        else
            shown += QString::fromUcs4(&c, 1);
    }
    if (token.size() > cut)
        shown += QChar(0x2026);
    return QChar(0x201C) + Isolated(shown) + QChar(0x201D);
}

// Words of the language match in ASCII letters only, so that no letter of
// another script folds into one of them.
bool IsWord(const QString &token, QLatin1StringView word)
{
    if (token.size() != word.size())
        return false;
    for (qsizetype i = 0; i < token.size(); ++i) {
        const char16_t c = token[i].unicode();
        const char16_t lower = c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
        if (lower != char16_t(word[i].unicode()))
            return false;
    }
    return true;
}

bool AllDigits(const QString &token)
{
    if (token.isEmpty())
        return false;
    for (const QChar c : token) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

QString WithoutLeadingZeros(const QString &digits)
{
    qsizetype first = 0;
    while (first + 1 < digits.size() && digits[first] == u'0')
        ++first;
    return digits.mid(first);
}

QStringList Words(const QString &text)
{
    QStringList words;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i].isSpace()) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && !text[end].isSpace())
            ++end;
        words << text.mid(i, end - i);
        i = end;
    }
    return words;
}

// Reads the words of a line after its first one and says what is wrong.
class TWords {
public:
    TWords(QStringList words, QString command)
        : words_(std::move(words))
        , command_(std::move(command))
    {
    }

    bool AtEnd() const { return next_ >= words_.size(); }
    const QString &Peek() const { return words_[next_]; }
    void Skip() { ++next_; }

    // Reads a key, or sets the reason and returns false.
    bool Key(std::int32_t &key, QString &reason)
    {
        const QString &token = words_[next_];
        if (!AllDigits(token)) {
            reason = QStringLiteral("%1 is not a key; keys are whole numbers from 0 to %2")
                         .arg(Quoted(token))
                         .arg(TRandomSource::KeyBound - 1);
            return false;
        }
        const QString digits = WithoutLeadingZeros(token);
        if (digits.size() > 2) {
            reason = QStringLiteral("the key %1 is out of range; keys are 0 to %2")
                         .arg(digits.size() > ShownLength ? digits.left(ShownLength) + QChar(0x2026) : digits)
                         .arg(TRandomSource::KeyBound - 1);
            return false;
        }
        key = digits.toInt();
        ++next_;
        return true;
    }

    // Reads a count of elements, or sets the reason and returns false.
    bool Count(std::int32_t &count, QString &reason)
    {
        const QString &token = words_[next_];
        if (!AllDigits(token)) {
            reason = QStringLiteral("%1 is not a number of elements; write a whole number from 0 to %2")
                         .arg(Quoted(token))
                         .arg(MaxElements);
            return false;
        }
        const QString digits = WithoutLeadingZeros(token);
        if (digits.size() > CountDigits) {
            reason = QStringLiteral("%1 is far more elements than a heap can hold; at most %2")
                         .arg(Quoted(digits))
                         .arg(MaxElements);
            return false;
        }
        count = digits.toInt();
        ++next_;
        return true;
    }

    // Sets the reason when a word is left over.
    bool End(const QString &what, QString &reason) const
    {
        if (AtEnd())
            return true;
        reason = QStringLiteral("%1 %2, but %3 follows").arg(command_, what, Quoted(words_[next_]));
        return false;
    }

private:
    QStringList words_;
    QString command_;
    qsizetype next_ = 1;
};

// The sentence of a say line: everything after the word, trimmed.
QString SentenceAfterWord(const QString &trimmed)
{
    qsizetype i = 0;
    while (i < trimmed.size() && !trimmed[i].isSpace())
        ++i;
    return trimmed.mid(i).trimmed();
}

QString ReadCreateOrUnify(TWords &words, TLessonCommand &command)
{
    const QString word = TLessonCommand::Word(command.Kind);
    QString reason;
    if (words.AtEnd()) {
        if (command.Kind == TKind::Create)
            return {};
        return QStringLiteral("unify needs the keys of the second heap, or random and the number of its elements");
    }
    if (IsWord(words.Peek(), QLatin1StringView("random"))) {
        command.Random = true;
        words.Skip();
        if (words.AtEnd())
            return QStringLiteral("%1 random needs the number of elements, from 0 to %2").arg(word).arg(MaxElements);
        if (!words.Count(command.Count, reason) || !words.End(QStringLiteral("random takes one number"), reason))
            return reason;
        return {};
    }
    while (!words.AtEnd()) {
        std::int32_t key = 0;
        if (!words.Key(key, reason))
            return reason;
        command.Keys.push_back(key);
    }
    return {};
}

QString ReadAdd(TWords &words, TLessonCommand &command)
{
    QString reason;
    if (words.AtEnd())
        return QStringLiteral("add needs a key from 0 to %1, or random").arg(TRandomSource::KeyBound - 1);
    if (IsWord(words.Peek(), QLatin1StringView("random"))) {
        command.Random = true;
        words.Skip();
        words.End(QStringLiteral("random takes nothing more"), reason);
        return reason;
    }
    if (!words.Key(command.Key, reason) || !words.End(QStringLiteral("takes one key"), reason))
        return reason;
    return {};
}

QString ReadSeed(TWords &words, TLessonCommand &command)
{
    QString reason;
    if (words.AtEnd())
        return QStringLiteral("seed needs a number from 0 to 4294967295");
    const std::optional<std::uint32_t> seed = TSeedText::Parse(words.Peek());
    if (!seed)
        return QStringLiteral("%1 is not a seed; seeds are whole numbers from 0 to 4294967295").arg(Quoted(words.Peek()));
    command.Seed = *seed;
    words.Skip();
    words.End(QStringLiteral("takes one number"), reason);
    return reason;
}

QString ReadManual(TWords &words, TLessonCommand &command)
{
    QString reason;
    if (words.AtEnd())
        return QStringLiteral("manual needs on or off after it");
    if (IsWord(words.Peek(), QLatin1StringView("on")))
        command.On = true;
    else if (!IsWord(words.Peek(), QLatin1StringView("off")))
        return QStringLiteral("manual takes on or off, not %1").arg(Quoted(words.Peek()));
    words.Skip();
    words.End(QStringLiteral("takes only on or off"), reason);
    return reason;
}

QString ReadDecrease(TWords &words, TLessonCommand &command)
{
    const QString form = QStringLiteral("decrease needs a key, to and the new key, as in “decrease 42 to 7”");
    QString reason;
    if (words.AtEnd())
        return form;
    if (!words.Key(command.Key, reason))
        return reason;
    if (words.AtEnd() || !IsWord(words.Peek(), QLatin1StringView("to")))
        return form;
    words.Skip();
    if (words.AtEnd())
        return form;
    if (!words.Key(command.NewKey, reason) || !words.End(QStringLiteral("takes a key, to and the new key"), reason))
        return reason;
    return {};
}

QString ReadDelete(TWords &words, TLessonCommand &command)
{
    QString reason;
    if (words.AtEnd())
        return QStringLiteral("delete needs a key from 0 to %1").arg(TRandomSource::KeyBound - 1);
    if (!words.Key(command.Key, reason) || !words.End(QStringLiteral("takes one key"), reason))
        return reason;
    return {};
}

} // namespace

TLessonLine TLessonLine::Read(const QString &text)
{
    TLessonLine line;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
        return line;

    QStringList words = Words(trimmed);
    const QString first = words.front();
    TLessonCommand command;
    bool known = false;
    for (const TKind kind : {TKind::Create, TKind::Unify, TKind::Add, TKind::Extract, TKind::Seed, TKind::Manual,
                             TKind::Say, TKind::Decrease, TKind::Delete}) {
        if (IsWord(first, QLatin1StringView(TLessonCommand::Word(kind).toLatin1()))) {
            command.Kind = kind;
            known = true;
            break;
        }
    }
    if (!known) {
        line.Reason = QStringLiteral("%1 is not a command; a line starts with create, unify, add, extract, "
                                     "decrease, delete, seed, manual or say")
                          .arg(Quoted(first));
        return line;
    }

    TWords rest(std::move(words), TLessonCommand::Word(command.Kind));
    switch (command.Kind) {
    case TKind::Create:
    case TKind::Unify:
        line.Reason = ReadCreateOrUnify(rest, command);
        break;
    case TKind::Add:
        line.Reason = ReadAdd(rest, command);
        break;
    case TKind::Extract:
        rest.End(QStringLiteral("takes nothing after it"), line.Reason);
        break;
    case TKind::Seed:
        line.Reason = ReadSeed(rest, command);
        break;
    case TKind::Manual:
        line.Reason = ReadManual(rest, command);
        break;
    case TKind::Say:
        command.Sentence = SentenceAfterWord(trimmed);
        if (command.Sentence.isEmpty())
            line.Reason = QStringLiteral("say needs a sentence after it");
        break;
    case TKind::Decrease:
        line.Reason = ReadDecrease(rest, command);
        break;
    case TKind::Delete:
        line.Reason = ReadDelete(rest, command);
        break;
    }
    if (line.Reason.isEmpty())
        line.Command = std::move(command);
    return line;
}
