// Feeds any text through the count check of a field wired like the program's
// count fields: the result is always empty or one or two ASCII digits worth
// 0..MaxElements, and checking it again changes nothing. The same text then
// goes through the readers of typed keys and seeds: a list they accept holds
// only ASCII digits, blanks and commas, at most the allowed number of keys,
// each 0..99, and reads back the same from its own text; a text they refuse
// gets a reason. Last, the text goes through the readers of Decrease key's
// dialogs: a new key it accepts is a whole number below the node's key, the
// text's own digits, and a key it finds stands in the heap wherever it says.
#include "CountFields.h"
#include "Settings.h"
#include "TKeyChoice.h"
#include "TKeyList.h"
#include "TNewKeyText.h"
#include "TSeedText.h"

#include <QApplication>
#include <QLineEdit>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

QLineEdit &Field()
{
    static QLineEdit field;
    static const bool wired = [] {
        QObject::connect(&field, &QLineEdit::textChanged, &field, [] { CheckCountText(&field); });
        return true;
    }();
    Q_UNUSED(wired);
    return field;
}

void Fail(const char *what, const QString &input, const QString &result)
{
    std::fprintf(stderr, "%s: input \"%s\" gave \"%s\"\n", what, qPrintable(input), qPrintable(result));
    std::abort();
}

bool IsSeparator(QChar c)
{
    return c == u',' || c.isSpace();
}

void CheckKeyList(const QString &text, std::int32_t maxKeys)
{
    const TKeyList list = TKeyList::Parse(text, maxKeys);
    const QString keys = TKeyList::Text(list.Keys);
    if (!list.Valid()) {
        if (list.Error.isEmpty())
            Fail("key list refused without a reason", text, keys);
        return;
    }
    if (list.Keys.size() > std::size_t(maxKeys))
        Fail("more keys accepted than allowed", text, keys);
    for (const std::int32_t key : list.Keys) {
        if (key < 0 || key > 99)
            Fail("a key outside 0..99 accepted", text, keys);
    }
    for (const QChar c : text) {
        if (!IsSeparator(c) && (c < u'0' || c > u'9'))
            Fail("a list with a character that is no digit, blank or comma accepted", text, keys);
    }
    const TKeyList again = TKeyList::Parse(keys, maxKeys);
    if (!again.Valid() || again.Keys != list.Keys)
        Fail("the keys' own text reads back differently", text, keys);
}

void CheckSeed(const QString &text)
{
    const std::optional<std::uint32_t> seed = TSeedText::Parse(text);
    const QString error = TSeedText::Error(text);
    if (seed.has_value() == !error.isEmpty())
        Fail("a seed both accepted and refused, or neither", text, error);
    if (!seed)
        return;
    bool number = false;
    const qulonglong value = text.trimmed().toULongLong(&number);
    if (!number || value != *seed)
        Fail("a seed read as another number", text, QString::number(*seed));
}

void CheckNewKey(const QString &text, std::int32_t current)
{
    const TNewKeyText read = TNewKeyText::Read(text, current);
    if (read.Message.isEmpty())
        Fail("a new key judged without a sentence", text, QString::number(current));
    if (!read.Valid())
        return;
    const std::int32_t key = *read.Key;
    if (key < 0 || key >= current)
        Fail("a new key accepted that is not below the node's key", text, QString::number(key));
    bool number = false;
    const QString trimmed = text.trimmed();
    for (const QChar c : trimmed) {
        if (c < u'0' || c > u'9')
            Fail("a new key accepted from a text that is not ASCII digits", text, QString::number(key));
    }
    if (trimmed.toInt(&number) != key || !number)
        Fail("a new key read as another number", text, QString::number(key));
    const TNewKeyText again = TNewKeyText::Read(QString::number(key), current);
    if (!again.Valid() || *again.Key != key || !TNewKeyText::Fault(current, key).isEmpty())
        Fail("a new key reads back differently from its own text", text, QString::number(key));
}

void CheckKeyChoice(const QString &text)
{
    // Equal keys in several places, under one parent too.
    static const THeapRecord heap{{TTreeRecord{0, {7}}, TTreeRecord{2, {3, 7, 7, 8}}}};
    const TKeyChoice choice = TKeyChoice::Read(text, heap);
    if (choice.Message.isEmpty())
        Fail("a key to find judged without a sentence", text, QString());
    const TKeyList list = TKeyList::Parse(text, 1);
    if (choice.Valid() != (list.Valid() && list.Keys.size() == 1 && !PlacesOf(heap, list.Keys.front()).empty()))
        Fail("a key found that the heap does not hold, or not found where it does", text, choice.Message);
    QStringList descriptions;
    for (const TNodePlace &place : choice.Places) {
        const TTreeRecord &tree = heap.Trees[std::size_t(place.Tree)];
        if (tree.Keys[std::size_t(place.Node)] != place.Key || place.Key != list.Keys.front())
            Fail("a place that holds another key", text, place.Description);
        if (descriptions.contains(place.Description))
            Fail("two places described alike", text, place.Description);
        descriptions << place.Description;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses how the rest is read: as UTF-8, or as raw UTF-16
    // units, which lets lone surrogates and every plane through.
    QString text;
    if (data[0] & 1)
        text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    else
        text = QString::fromUtf16(reinterpret_cast<const char16_t *>(data + 1), qsizetype((size - 1) / 2));

    QLineEdit &field = Field();
    // Start from a text other than the input, so that setting it is a change.
    field.blockSignals(true);
    field.setText(text == QStringLiteral("x") ? QStringLiteral("y") : QStringLiteral("x"));
    field.blockSignals(false);
    field.setText(text);
    const QString result = field.text();

    const bool digits = result.size() <= 2
        && std::all_of(result.cbegin(), result.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digits)
        Fail("not one or two ASCII digits", text, result);
    if (!result.isEmpty() && result.toInt() > MaxElements)
        Fail("more than the largest count", text, result);
    CheckCountText(&field);
    if (field.text() != result)
        Fail("a second check changed the text", text, result);

    CheckKeyList(text, MaxElements);
    CheckKeyList(text, 1);
    CheckSeed(text);
    for (const std::int32_t current : {0, 1, 42, 99})
        CheckNewKey(text, current);
    CheckKeyChoice(text);
    return 0;
}
