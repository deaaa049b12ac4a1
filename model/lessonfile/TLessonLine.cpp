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
    // Equal lengths keep word[i] in range below. Only the token is folded, so the word must be
    // given in small letters: the token ADD matches the word add, but not the other way round.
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
    // Without this an empty token would pass as all digits, as the loop would find nothing wrong.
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
    // Stops before the last digit, so that 000 becomes 0 and not an empty text; 007 becomes 7.
    while (first + 1 < digits.size() && digits[first] == u'0')
        ++first;
    return digits.mid(first);
}

QStringList Words(const QString &text)
{
    QStringList words;
    qsizetype i = 0;
    while (i < text.size()) {
        // Runs of blanks are skipped here, so no word is empty, and a text that is not all blanks
        // gives at least one.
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
    // Peek, Key and Count read words_[next_] without a bounds check, so a caller must find AtEnd()
    // false first.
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
        // The range is tested by length once the zeros are gone: 042 is the key 42, while 100 has
        // three digits and is refused. This also keeps toInt from overflowing.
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
        // Only the length is tested here: 999999 passes and 1000000 does not.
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
        // The caller's phrase is worded to follow the command, so add 5 6 gives: add takes one
        // key, but “6” follows. One call fills all three places, so a percent sign in the word is
        // not taken for another place.
        reason = QStringLiteral("%1 %2, but %3 follows").arg(command_, what, Quoted(words_[next_]));
        return false;
    }

private:
    QStringList words_;
    QString command_;
    // Word 0 is the command itself, which Read has already matched.
    qsizetype next_ = 1;
};

// The sentence of a say line: everything after the word, trimmed.
QString SentenceAfterWord(const QString &trimmed)
{
    qsizetype i = 0;
    while (i < trimmed.size() && !trimmed[i].isSpace())
        ++i;
    // Cutting the line, rather than joining its words, keeps the blanks inside the sentence as
    // they were typed.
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
    // The word random counts only in first place: in create 3 random it is read as a key and
    // refused.
    if (IsWord(words.Peek(), QLatin1StringView("random"))) {
        command.Random = true;
        words.Skip();
        if (words.AtEnd())
            return QStringLiteral("%1 random needs the number of elements, from 0 to %2").arg(word).arg(MaxElements);
        // Whichever test fails has set the reason. A failed Count must stop here, as it leaves its
        // word in place and End would overwrite the reason.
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
        // The result can be ignored, as End leaves the reason empty when nothing follows.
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

// manual, predict and diy: a switch that is on or off.
QString ReadSwitch(TWords &words, TLessonCommand &command)
{
    const QString word = TLessonCommand::Word(command.Kind);
    QString reason;
    if (words.AtEnd())
        return QStringLiteral("%1 needs on or off after it").arg(word);
    if (IsWord(words.Peek(), QLatin1StringView("on")))
        command.On = true;
    else if (!IsWord(words.Peek(), QLatin1StringView("off")))
        return QStringLiteral("%1 takes on or off, not %2").arg(word, Quoted(words.Peek()));
    words.Skip();
    words.End(QStringLiteral("takes only on or off"), reason);
    return reason;
}

// The optional "at N" of a decrease or a delete, which names the N-th place
// of the key in picture order; whether the heap has that many places is
// the reader's to check.
QString ReadPlace(TWords &words, TLessonCommand &command)
{
    if (words.AtEnd() || !IsWord(words.Peek(), QLatin1StringView("at")))
        return {};
    words.Skip();
    const QString word = TLessonCommand::Word(command.Kind);
    if (words.AtEnd())
        return QStringLiteral("%1 %2 at needs the number of a place of %2, from 1, as in “%1 %2 at 2”")
            .arg(word)
            .arg(command.Key);
    const QString &token = words.Peek();
    if (!AllDigits(token))
        return QStringLiteral("%1 is not a place; places of a key are counted from 1, as the picture shows them")
            .arg(Quoted(token));
    const QString digits = WithoutLeadingZeros(token);
    if (digits == QLatin1String("0"))
        return QStringLiteral("at 0 names no place; places of a key are counted from 1");
    if (digits.size() > 2 || digits.toInt() > MaxElements)
        return QStringLiteral("at %1 names no place; a heap holds at most %2 places of a key")
            .arg(digits.size() > ShownLength ? digits.left(ShownLength) + QChar(0x2026) : digits)
            .arg(MaxElements);
    command.Place = digits.toInt();
    words.Skip();
    return {};
}

// speed SECONDS: 0 to 5 with at most one decimal, as the slider's tenths.
QString ReadSpeed(TWords &words, TLessonCommand &command)
{
    const QString allowed = QStringLiteral("the seconds of a pause from 0 to 5, with at most one decimal, as in "
                                           "“speed 1.5”");
    QString reason;
    if (words.AtEnd())
        return QStringLiteral("speed needs ") + allowed;
    const QString &token = words.Peek();
    const qsizetype dot = token.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? token : token.left(dot);
    const QString tenth = dot < 0 ? QString() : token.mid(dot + 1);
    const bool form = AllDigits(whole) && (dot < 0 || (tenth.size() == 1 && AllDigits(tenth)));
    const QString wholeDigits = form ? WithoutLeadingZeros(whole) : QString();
    if (!form || wholeDigits.size() > 1 || wholeDigits.toInt() * 10 + (dot < 0 ? 0 : tenth.toInt()) > 50)
        return QStringLiteral("%1 is not a speed; write ").arg(Quoted(token)) + allowed;
    command.Tenths = wholeDigits.toInt() * 10 + (dot < 0 ? 0 : tenth.toInt());
    words.Skip();
    words.End(QStringLiteral("takes one number of seconds"), reason);
    return reason;
}

// The position of the first whole word "because" (ASCII letters in any
// case, blanks around it), or -1.
qsizetype BecausePosition(const QString &text)
{
    const QLatin1StringView because("because");
    for (qsizetype i = 0; i + because.size() <= text.size(); ++i) {
        if ((i > 0 && !text[i - 1].isSpace()) || !IsWord(text.mid(i, because.size()), because))
            continue;
        const qsizetype end = i + because.size();
        if (end == text.size() || text[end].isSpace())
            return i;
    }
    return -1;
}

// ask QUESTION | CHOICE | CHOICE* | ... [because REASON]: the question, then
// the choices, each after a bar, the right one ending in a star; the last
// choice may be followed by "because" and the reason shown with the verdict.
QString ReadAsk(const QString &trimmed, TLessonCommand &command)
{
    const QString form = QStringLiteral("as in “ask How many trees? | 2 | 3* | 4”");
    const QString rest = SentenceAfterWord(trimmed);
    QStringList parts = rest.split(QLatin1Char('|'));
    command.Sentence = parts.front().trimmed();
    if (command.Sentence.isEmpty())
        return QStringLiteral("ask needs a question before its choices, ") + form;
    parts.removeFirst();
    if (!parts.isEmpty()) {
        QString &last = parts.back();
        const qsizetype because = BecausePosition(last);
        if (because >= 0) {
            command.Because = last.mid(because + 7).trimmed();
            last = last.left(because);
            if (command.Because.isEmpty())
                return QStringLiteral("because needs a reason after it, or leave it out");
        }
    }
    if (parts.size() < 2 || parts.size() > 7)
        return QStringLiteral("ask needs 2 to 7 choices, each after a |, and has %1; ").arg(parts.size()) + form;
    QStringList right;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString choice = parts[i].trimmed();
        if (choice.endsWith(QLatin1Char('*'))) {
            choice.chop(1);
            choice = choice.trimmed();
            command.Right = std::int32_t(i);
            right << QString::number(i + 1);
        }
        if (choice.isEmpty())
            return QStringLiteral("choice %1 of the ask is empty; write some text after each |").arg(i + 1);
        for (qsizetype j = 0; j < qsizetype(command.Choices.size()); ++j) {
            if (command.Choices[std::size_t(j)] == choice)
                return QStringLiteral("choices %1 and %2 of the ask read alike; each choice must differ")
                    .arg(j + 1)
                    .arg(i + 1);
        }
        command.Choices.push_back(choice);
    }
    if (right.isEmpty())
        return QStringLiteral("ask needs its right choice marked with a * at its end, as in “| 3*”");
    if (right.size() > 1)
        return QStringLiteral("ask marks %1 choices right (%2); mark only one with a *")
            .arg(right.size())
            .arg(right.join(QStringLiteral(", ")));
    return {};
}

QString ReadDecrease(TWords &words, TLessonCommand &command)
{
    const QString form = QStringLiteral("decrease needs a key, to and the new key, as in “decrease 42 to 7”");
    QString reason;
    if (words.AtEnd())
        return form;
    if (!words.Key(command.Key, reason))
        return reason;
    reason = ReadPlace(words, command);
    if (!reason.isEmpty())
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
    if (!words.Key(command.Key, reason))
        return reason;
    reason = ReadPlace(words, command);
    if (!reason.isEmpty())
        return reason;
    words.End(QStringLiteral("takes one key"), reason);
    return reason;
}

// note and title: the text after the word, as say's sentence.
QString ReadText(const QString &trimmed, TLessonCommand &command)
{
    command.Sentence = SentenceAfterWord(trimmed);
    if (!command.Sentence.isEmpty())
        return {};
    return command.Kind == TKind::Say ? QStringLiteral("say needs a sentence after it")
                                      : QStringLiteral("%1 needs some text after it").arg(TLessonCommand::Word(command.Kind));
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
                             TKind::Say, TKind::Decrease, TKind::Delete, TKind::Pause, TKind::Ask, TKind::Note,
                             TKind::Title, TKind::Speed, TKind::Predict, TKind::Diy}) {
        if (IsWord(first, QLatin1StringView(TLessonCommand::Word(kind).toLatin1()))) {
            command.Kind = kind;
            known = true;
            break;
        }
    }
    if (!known) {
        line.Reason = QStringLiteral("%1 is not a command; a line starts with create, unify, add, extract, "
                                     "decrease, delete, seed, manual, say, pause, ask, note, title, speed, predict or diy")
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
    case TKind::Predict:
    case TKind::Diy:
        line.Reason = ReadSwitch(rest, command);
        break;
    case TKind::Say:
    case TKind::Note:
    case TKind::Title:
        line.Reason = ReadText(trimmed, command);
        break;
    case TKind::Decrease:
        line.Reason = ReadDecrease(rest, command);
        break;
    case TKind::Delete:
        line.Reason = ReadDelete(rest, command);
        break;
    case TKind::Pause:
        rest.End(QStringLiteral("takes nothing after it"), line.Reason);
        break;
    case TKind::Ask:
        line.Reason = ReadAsk(trimmed, command);
        break;
    case TKind::Speed:
        line.Reason = ReadSpeed(rest, command);
        break;
    }
    if (line.Reason.isEmpty())
        line.Command = std::move(command);
    return line;
}
