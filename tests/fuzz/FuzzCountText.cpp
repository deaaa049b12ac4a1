// Feeds any text through the count check of a field wired like the program's
// count fields: the result is always empty or one or two ASCII digits worth
// 0..MaxElements, and checking it again changes nothing.
#include "CountFields.h"
#include "Settings.h"

#include <QApplication>
#include <QLineEdit>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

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
    return 0;
}
