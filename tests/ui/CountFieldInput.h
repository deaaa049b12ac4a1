#pragma once

// What the count-field tests share: typing as a keyboard does, the table of
// entered texts with what each must end as, and a guard for the limit.

#include "Settings.h"

#include <QLineEdit>
#include <QString>
#include <QTest>

#include <cstdint>
#include <vector>

namespace CountFieldInput {

// Types the text key by key: a key click for an ASCII character, and for
// any other the key press a keyboard of its script sends, with a surrogate
// pair sent as the one character it is.
inline void Type(QWidget *widget, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].unicode() < 0x80) {
            QTest::keyClicks(widget, text.mid(i, 1));
            continue;
        }
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
        i += length - 1;
    }
}

// Restores the program-wide limit after a test that changes it.
struct MaxElementsGuard {
    std::int32_t saved = MaxElements;
    ~MaxElementsGuard() { MaxElements = saved; }
};

// A text entered into a count field, and what it ends as. Typing runs the
// check after every key, pasting once on the whole text; a first key
// corrected to "0" leaves the cursor behind that 0, so a digit typed next is
// kept.
struct TCountRow {
    const char *name;
    QString entered;
    QString typed;
    std::int32_t typedCount;
    QString pasted;
    std::int32_t pastedCount;
};

inline const std::vector<TCountRow> &CountRows()
{
    static const std::vector<TCountRow> rows = {
        {"empty", QString(), QString(), 0, QString(), 0},
        {"one digit", QStringLiteral("5"), QStringLiteral("5"), 5, QStringLiteral("5"), 5},
        {"leading zero", QStringLiteral("05"), QStringLiteral("05"), 5, QStringLiteral("05"), 5},
        {"two zeros", QStringLiteral("00"), QStringLiteral("00"), 0, QStringLiteral("00"), 0},
        {"just over the limit", QStringLiteral("36"), QStringLiteral("35"), 35, QStringLiteral("35"), 35},
        {"the limit", QStringLiteral("35"), QStringLiteral("35"), 35, QStringLiteral("35"), 35},
        {"largest two digits", QStringLiteral("99"), QStringLiteral("35"), 35, QStringLiteral("35"), 35},
        {"three digits cut", QStringLiteral("123"), QStringLiteral("12"), 12, QStringLiteral("12"), 12},
        {"cut to 99, then limited", QStringLiteral("999"), QStringLiteral("35"), 35, QStringLiteral("35"), 35},
        {"cut before limiting", QStringLiteral("105"), QStringLiteral("10"), 10, QStringLiteral("10"), 10},
        {"cut to 51, then limited", QStringLiteral("510"), QStringLiteral("35"), 35, QStringLiteral("35"), 35},
        {"letter second", QStringLiteral("3a"), QStringLiteral("0"), 0, QStringLiteral("0"), 0},
        {"letter first", QStringLiteral("a3"), QStringLiteral("03"), 3, QStringLiteral("0"), 0},
        {"minus sign", QStringLiteral("-1"), QStringLiteral("01"), 1, QStringLiteral("0"), 0},
        {"blank, then 1", QStringLiteral(" 1"), QStringLiteral("01"), 1, QStringLiteral("0"), 0},
        {"1, then a blank", QStringLiteral("1 "), QStringLiteral("0"), 0, QStringLiteral("0"), 0},
        {"Latin letter", QStringLiteral("x"), QStringLiteral("0"), 0, QStringLiteral("0"), 0},
        {"accented Latin letter", QStringLiteral("\u00e9"), QStringLiteral("0"), 0, QStringLiteral("0"), 0},
        {"Cyrillic letter", QStringLiteral("\u0436"), QStringLiteral("0"), 0, QStringLiteral("0"), 0},
        {"Greek letter", QStringLiteral("\u03bb"), QStringLiteral("0"), 0, QStringLiteral("0"), 0},
        {"CJK ideograph", QStringLiteral("\u5b57"), QStringLiteral("0"), 0, QStringLiteral("0"), 0},
        {"Arabic-Indic digit", QStringLiteral("\u0663"), QStringLiteral("0"), 0, QStringLiteral("0"), 0},
        {"full-width digit", QStringLiteral("\uff15"), QStringLiteral("0"), 0, QStringLiteral("0"), 0},
        {"superscript two after a digit", QStringLiteral("1\u00b2"), QStringLiteral("0"), 0, QStringLiteral("0"), 0},
        {"character outside the BMP", QStringLiteral("\U0001F600"), QStringLiteral("0"), 0, QStringLiteral("0"), 0},
        {"digit, then a character outside the BMP", QStringLiteral("1\U0001F600"), QStringLiteral("0"), 0,
         QStringLiteral("0"), 0},
        {"two digits, then a character outside the BMP", QStringLiteral("12\U0001F600"), QStringLiteral("12"), 12,
         QStringLiteral("12"), 12},
        {"character outside the BMP, then a digit", QStringLiteral("\U0001D7D91"), QStringLiteral("01"), 1,
         QStringLiteral("0"), 0},
    };
    return rows;
}

} // namespace CountFieldInput
