// The dialogs of chosen keys and of the seed on their own: the text is
// judged at every keystroke, a fault is named in the line under the field,
// and OK (and Enter) work only while the text is valid.

#include "TEntryDialog.h"
#include "TKeysDialog.h"
#include "TSeedDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdint>
#include <vector>

// Drives TKeysDialog, in both its modes, and TSeedDialog with simulated key presses and clicks,
// then reads back the text, the message, the state of OK and the parsed result. A slot ending in
// _data fills a table, and Qt Test runs the slot of the same name once for each of its rows. Type
// sends a row's text as keystrokes, so the dialog judges it on the same path as a user's typing.
// Every run makes a dialog of its own and waits for its window to be exposed before typing, so no
// text or result carries over between rows.
Q_DECLARE_METATYPE(TKeysDialog::TMode)
Q_DECLARE_METATYPE(std::vector<std::int32_t>)

namespace {

using TMode = TKeysDialog::TMode;

// Types the text into the dialog's field as the user would.
void Type(TEntryDialog &dialog, const QString &text)
{
    dialog.Field->setFocus();
    // Selecting all before Delete empties the field whatever it held. An empty text then sends no
    // further keys, so the field stays empty.
    dialog.Field->selectAll();
    QTest::keyClick(dialog.Field, Qt::Key_Delete);
    QTest::keyClicks(dialog.Field, text);
}

// Gives the numbers from 0 up, parted by blanks: Keys(3) is "0 1 2". For the 35 and 36 used here
// each number is a valid key by itself, so only the count decides the verdict.
QString Keys(int count)
{
    QStringList keys;
    for (int i = 0; i < count; ++i)
        keys << QString::number(i);
    return keys.join(QLatin1Char(' '));
}

} // namespace

class TestEntryDialogs : public QObject {
    Q_OBJECT

private slots:
    void keysValidation_data();
    void keysValidation();
    void judgedAtEveryKeystroke();
    void enterAcceptsOnlyValidText_data();
    void enterAcceptsOnlyValidText();
    void acceptedKeys();
    void seedValidation_data();
    void seedValidation();
};

void TestEntryDialogs::keysValidation_data()
{
    // A column's type must be known to Qt's meta-type system, which is why TMode is declared to it
    // above.
    QTest::addColumn<TMode>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    // A part of the line under the field: the offending token, or what is wrong.
    QTest::addColumn<QString>("says");

    // One text with the verdict of each mode side by side. "7 7" shows why both are needed: it is
    // one key too many for OneKey, yet a valid list of two, duplicates included.
    const struct {
        const char *name;
        QString text;
        bool oneKeyOk;
        QString oneKeySays;
        bool listOk;
        QString listSays;
    } rows[] = {
        {"empty", QString(), false, QStringLiteral("Type one key"), true, QStringLiteral("an empty heap")},
        {"7", QStringLiteral("7"), true, QStringLiteral("7"), true, QStringLiteral("1 key")},
        {"7 7", QStringLiteral("7 7"), false, QStringLiteral("type only one"), true, QStringLiteral("2 keys")},
        {"100", QStringLiteral("100"), false, QStringLiteral("“100”"), false, QStringLiteral("“100”")},
        {"-1", QStringLiteral("-1"), false, QStringLiteral("“-1”"), false, QStringLiteral("“-1”")},
        {"a", QStringLiteral("a"), false, QStringLiteral("“a”"), false, QStringLiteral("“a”")},
        {"1,2,,3", QStringLiteral("1,2,,3"), false, QStringLiteral("Two commas"), false, QStringLiteral("Two commas")},
        {"35 keys", Keys(35), false, QStringLiteral("35 keys: type only one"), true, QStringLiteral("35 keys")},
        {"36 keys", Keys(36), false, QStringLiteral("36 keys: type only one"), false,
         QStringLiteral("36 keys: a heap holds at most 35")},
        {"blanks and commas mixed", QStringLiteral(" 4, 8 15,16  23 ,42"), false, QStringLiteral("6 keys"), true,
         QStringLiteral("6 keys")},
        {"one key with blanks", QStringLiteral("  42 "), true, QStringLiteral("42"), true, QStringLiteral("1 key")},
    };
    // Each entry becomes two rows, one a mode; the prefix keeps their names distinct.
    for (const auto &row : rows) {
        QTest::addRow("Add key: %s", row.name) << TMode::OneKey << row.text << row.oneKeyOk << row.oneKeySays;
        QTest::addRow("from keys: %s", row.name) << TMode::KeyList << row.text << row.listOk << row.listSays;
    }
}

void TestEntryDialogs::keysValidation()
{
    QFETCH(TMode, mode);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, says);

    TKeysDialog dialog(nullptr, mode);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    Type(dialog, text);
    // The text must come back as typed, outer blanks included, as in "  42 ".
    QCOMPARE(dialog.Text(), text);
    QCOMPARE(dialog.OkButton()->isEnabled(), ok);
    QVERIFY2(dialog.Message->text().contains(says), qPrintable(dialog.Message->text()));
    // The field's accessible description has to follow the message, so that assistive tools get
    // the same verdict as the eye.
    QCOMPARE(dialog.Field->accessibleDescription(), dialog.Message->text());
}

void TestEntryDialogs::judgedAtEveryKeystroke()
{
    TKeysDialog dialog(nullptr, TMode::KeyList);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.Field->setFocus();
    const QString typed = QStringLiteral("1,2,,3");
    // One verdict for each character typed: "1" is valid, "1," is not, "1,2" is, and "1,2,",
    // "1,2,," and "1,2,,3" are not. A change to the typed text needs a change here too, since both
    // are read by the same index.
    const QList<bool> okAfter{true, false, true, false, false, false};
    QStringList seen;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        QTest::keyClick(dialog.Field, typed[i].toLatin1());
        // Text and verdict go into one string, such as "1, 0", so a failed comparison shows at
        // which keystroke they parted.
        seen << QStringLiteral("%1 %2").arg(dialog.Text()).arg(dialog.OkButton()->isEnabled());
    }
    QStringList expected;
    for (qsizetype i = 0; i < typed.size(); ++i)
        expected << QStringLiteral("%1 %2").arg(typed.left(i + 1)).arg(okAfter[i]);
    QCOMPARE(seen, expected);
    // Taking the fault out again makes the text valid.
    QTest::keyClick(dialog.Field, Qt::Key_Left);
    // The cursor now stands before the 3, so Backspace removes the second comma and nothing else.
    QTest::keyClick(dialog.Field, Qt::Key_Backspace);
    QCOMPARE(dialog.Text(), QStringLiteral("1,2,3"));
    QVERIFY(dialog.OkButton()->isEnabled());
    QCOMPARE(dialog.Message->text(), QStringLiteral("3 keys."));
}

void TestEntryDialogs::enterAcceptsOnlyValidText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");

    QTest::addRow("valid") << QStringLiteral("42") << true;
    // On the way to 420 the field holds 4 and 42, both valid, so Enter must go by the latest
    // verdict and not an earlier one.
    QTest::addRow("not a key") << QStringLiteral("420") << false;
    QTest::addRow("empty") << QString() << false;
}

void TestEntryDialogs::enterAcceptsOnlyValidText()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);

    TKeysDialog dialog(nullptr, TMode::OneKey);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    Type(dialog, text);
    QTest::keyClick(dialog.Field, Qt::Key_Return);
    QCOMPARE(dialog.isVisible(), !accepted);
    // A dialog that nobody has closed also has the result Rejected, so the visibility check above
    // is what tells that it stayed open.
    QCOMPARE(dialog.result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
    // OK cannot be clicked on a text that is not valid either.
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    QCOMPARE(dialog.isVisible(), !accepted);
}

void TestEntryDialogs::acceptedKeys()
{
    TKeysDialog dialog(nullptr, TMode::KeyList);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    Type(dialog, QStringLiteral("3, 14 15,9"));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Mixed separators part the keys, and the keys keep the order typed: 9 stays last, after 15.
    QCOMPARE(dialog.Keys(), (std::vector<std::int32_t>{3, 14, 15, 9}));
}

void TestEntryDialogs::seedValidation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("says");
    // Compared only in rows whose text is valid; in the others the 0u is not looked at.
    QTest::addColumn<std::uint32_t>("seed");

    QTest::addRow("empty") << QString() << false << QStringLiteral("Type a seed") << 0u;
    QTest::addRow("0") << QStringLiteral("0") << true << QStringLiteral("seed 0") << 0u;
    QTest::addRow("42") << QStringLiteral("42") << true << QStringLiteral("seed 42") << 42u;
    QTest::addRow("largest") << QStringLiteral("4294967295") << true << QStringLiteral("seed 4294967295")
                             << 4294967295u;
    // 4294967295 is the most that 32 unsigned bits hold. One more would wrap round to 0 if it were
    // merely cut down, so it has to be refused.
    QTest::addRow("one past the largest") << QStringLiteral("4294967296") << false << QStringLiteral("“4294967296”")
                                          << 0u;
    QTest::addRow("-1") << QStringLiteral("-1") << false << QStringLiteral("“-1”") << 0u;
    QTest::addRow("x") << QStringLiteral("x") << false << QStringLiteral("“x”") << 0u;
    // Each number is a valid seed alone; the pair must be neither joined into 42 nor cut to 4.
    QTest::addRow("two numbers") << QStringLiteral("4 2") << false << QStringLiteral("“4 2”") << 0u;
}

void TestEntryDialogs::seedValidation()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, says);
    QFETCH(std::uint32_t, seed);

    TSeedDialog dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    Type(dialog, text);
    QCOMPARE(dialog.OkButton()->isEnabled(), ok);
    QVERIFY2(dialog.Message->text().contains(says), qPrintable(dialog.Message->text()));
    if (ok)
        QCOMPARE(dialog.Seed(), seed);
}

QTEST_MAIN(TestEntryDialogs)
#include "TestEntryDialogs.moc"
