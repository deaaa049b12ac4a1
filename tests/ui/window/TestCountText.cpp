#include "CountFieldInput.h"
#include "CountFields.h"
#include "Settings.h"
#include "TestSeed.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace {

using CountFieldInput::MaxElementsGuard;
using CountFieldInput::Type;

// Puts "0" into a field that is left empty, as the program's fields do on
// leaving; a focus-out filter sees every way of leaving, edited or not.
class EmptyBecomesZero : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut) {
            auto *field = static_cast<QLineEdit *>(watched);
            if (field->text().isEmpty())
                field->setText(QStringLiteral("0"));
        }
        return false;
    }
};

// A window with one count field wired like the program's, and a button to
// take the focus away from it.
struct CountWindow {
    QWidget window;
    QLineEdit *field = new QLineEdit(&window);
    QPushButton *other = new QPushButton(QStringLiteral("Other"), &window);

    CountWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        other->setFocusPolicy(Qt::StrongFocus);
        QObject::connect(field, &QLineEdit::textChanged, field, [this] { CheckCountText(field); });
        field->installEventFilter(new EmptyBecomesZero(field));
    }
};

bool IsAsciiDigits(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return false;
    }
    return true;
}

} // namespace

class TestCountText : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void entering_data();
    void entering();
    void thirdCharacter_data();
    void thirdCharacter();
    void unchangedTextIsLeftAlone();
    void correctionsRunThroughTheHandler_data();
    void correctionsRunThroughTheHandler();
    void limitFollowsMaxElements();
    void countValue_data();
    void countValue();
    void randomTexts();
};

void TestCountText::initTestCase()
{
    MaxElements = DesignedMaxElements;
}

void TestCountText::entering_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("focusedText");
    QTest::addColumn<std::int32_t>("count");

    for (const CountFieldInput::TCountRow &row : CountFieldInput::CountRows()) {
        QTest::addRow("typed: %s", row.name) << row.entered << false << row.typed << row.typedCount;
        QTest::addRow("pasted: %s", row.name) << row.entered << true << row.pasted << row.pastedCount;
    }
    // The counts the commands use, stated on their own so that a misreading
    // CountValue cannot hide behind the table's texts.
    QTest::addRow("typed: count of a leading zero") << QStringLiteral("07") << false << QStringLiteral("07")
                                                   << std::int32_t(7);
    QTest::addRow("pasted: count of the limit") << QStringLiteral("77") << true << QStringLiteral("35")
                                               << std::int32_t(35);
    QTest::addRow("pasted: count of two zeros") << QStringLiteral("00") << true << QStringLiteral("00")
                                               << std::int32_t(0);
}

void TestCountText::entering()
{
    QFETCH(QString, entered);
    QFETCH(bool, paste);
    QFETCH(QString, focusedText);
    QFETCH(std::int32_t, count);

    CountWindow w;
    w.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.field->setFocus();
    QTRY_VERIFY(w.field->hasFocus());

    if (paste) {
        QGuiApplication::clipboard()->setText(entered);
        w.field->paste();
    } else {
        Type(w.field, entered);
    }
    QCOMPARE(w.field->text(), focusedText);

    w.other->setFocus();
    QTRY_VERIFY(w.other->hasFocus());
    const QString left = focusedText.isEmpty() ? QStringLiteral("0") : focusedText;
    QCOMPARE(w.field->text(), left);
    QCOMPARE(CountValue(w.field->text()), count);
}

void TestCountText::thirdCharacter_data()
{
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("expected");

    QTest::newRow("5 typed after 10") << 2 << QStringLiteral("10");
    QTest::newRow("5 typed between 1 and 0") << 1 << QStringLiteral("15");
    QTest::newRow("5 typed before 10") << 0 << QStringLiteral("35");
}

void TestCountText::thirdCharacter()
{
    QFETCH(int, cursor);
    QFETCH(QString, expected);

    CountWindow w;
    w.field->setText(QStringLiteral("10"));
    w.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.field->setFocus();
    QTRY_VERIFY(w.field->hasFocus());
    w.field->setCursorPosition(cursor);
    QTest::keyClick(w.field, Qt::Key_5);
    QCOMPARE(w.field->text(), expected);
}

void TestCountText::unchangedTextIsLeftAlone()
{
    CountWindow w;
    w.field->setText(QStringLiteral("10"));
    w.field->setCursorPosition(1);
    QSignalSpy changes(w.field, &QLineEdit::textChanged);

    w.field->setText(QStringLiteral("10"));
    QCOMPARE(changes.count(), 0);

    // A check of a valid text, as a click into the field runs it, must keep
    // the cursor where the user put it.
    w.field->setCursorPosition(1);
    CheckCountText(w.field);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(w.field->text(), QStringLiteral("10"));
    QCOMPARE(w.field->cursorPosition(), 1);
}

void TestCountText::correctionsRunThroughTheHandler_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QStringList>("seen");

    // The texts the change handler sees, in order: each correction arrives
    // there before the step that made it returns.
    QTest::newRow("cut, then limited") << QStringLiteral("999")
                                       << QStringList{QStringLiteral("999"), QStringLiteral("99"), QStringLiteral("35")};
    QTest::newRow("cut, then the second character refused")
        << QStringLiteral("1x9") << QStringList{QStringLiteral("1x9"), QStringLiteral("1x"), QStringLiteral("0")};
    QTest::newRow("first character refused") << QStringLiteral("-5")
                                             << QStringList{QStringLiteral("-5"), QStringLiteral("0")};
    // Cutting must not split the pair into a lone half, not even for the
    // moment before the next step refuses it.
    QTest::newRow("cut keeps a surrogate pair whole")
        << QStringLiteral("1\U0001F6005")
        << QStringList{QStringLiteral("1\U0001F6005"), QStringLiteral("1\U0001F600"), QStringLiteral("0")};
    QTest::newRow("valid text, no correction") << QStringLiteral("34") << QStringList{QStringLiteral("34")};
}

void TestCountText::correctionsRunThroughTheHandler()
{
    QFETCH(QString, entered);
    QFETCH(QStringList, seen);

    CountWindow w;
    QStringList texts;
    // Connected after the correcting slot, so it sees every text after the
    // check of that text has run.
    connect(w.field, &QLineEdit::textChanged, w.field, [&texts](const QString &text) { texts.append(text); });
    w.field->setText(entered);
    // The handler is reached in nested order: the innermost correction is
    // recorded first.
    std::reverse(seen.begin(), seen.end());
    QCOMPARE(texts, seen);
}

void TestCountText::limitFollowsMaxElements()
{
    MaxElementsGuard guard;
    CountWindow w;
    MaxElements = 20;
    w.field->setText(QStringLiteral("25"));
    QCOMPARE(w.field->text(), QStringLiteral("20"));
    w.field->setText(QStringLiteral("19"));
    QCOMPARE(w.field->text(), QStringLiteral("19"));
    MaxElements = 7;
    w.field->setText(QStringLiteral("08"));
    QCOMPARE(w.field->text(), QStringLiteral("7"));
}

void TestCountText::countValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::int32_t>("value");

    QTest::newRow("empty") << QString() << std::int32_t(0);
    QTest::newRow("zero") << QStringLiteral("0") << std::int32_t(0);
    QTest::newRow("leading zero") << QStringLiteral("05") << std::int32_t(5);
    QTest::newRow("two digits") << QStringLiteral("35") << std::int32_t(35);
    QTest::newRow("letter") << QStringLiteral("a") << std::int32_t(0);
    QTest::newRow("digit and letter") << QStringLiteral("3a") << std::int32_t(0);
    QTest::newRow("minus sign") << QStringLiteral("-3") << std::int32_t(0);
    QTest::newRow("plus sign") << QStringLiteral("+3") << std::int32_t(0);
    QTest::newRow("blank around") << QStringLiteral(" 3") << std::int32_t(0);
    QTest::newRow("Arabic-Indic digit") << QStringLiteral("\u0663") << std::int32_t(0);
    QTest::newRow("far too many digits") << QStringLiteral("99999999999999999999") << std::int32_t(0);
}

void TestCountText::countValue()
{
    QFETCH(QString, text);
    QFETCH(std::int32_t, value);
    QCOMPARE(CountValue(text), value);
}

void TestCountText::randomTexts()
{
    QRandomGenerator random(TestSeed("randomTexts"));

    // Characters are drawn from classes so that the interesting ones (digits,
    // surrogate halves, characters outside the BMP) come up often.
    const auto randomUnits = [&random](QString &text) {
        switch (random.bounded(6)) {
        case 0:
        case 1:
            text.append(QChar(char16_t(u'0' + random.bounded(10))));
            break;
        case 2:
            text.append(QChar(char16_t(random.bounded(0x80))));
            break;
        case 3:
            text.append(QChar(char16_t(random.bounded(0x10000))));
            break;
        case 4:
            text.append(QChar(char16_t(0xD800 + random.bounded(0x800))));
            break;
        default: {
            const char32_t codePoint = char32_t(0x10000 + random.bounded(0x100000));
            text.append(QString::fromUcs4(&codePoint, 1));
            break;
        }
        }
    };

    QLineEdit wired;
    connect(&wired, &QLineEdit::textChanged, &wired, [&wired] { CheckCountText(&wired); });
    QLineEdit plain;
    QSignalSpy secondPass(&plain, &QLineEdit::textChanged);

    // A fifth of the rounds under the sanitizers, which slow every edit down.
    const int rounds = qEnvironmentVariableIsSet("QUORVEL_SANITIZED") ? 20'000 : 100'000;
    for (int round = 0; round < rounds; ++round) {
        QString text;
        const int length = random.bounded(65);
        while (text.size() < length)
            randomUnits(text);
        text.truncate(length);

        // The check on its own, without a change handler to repeat it, must
        // already give the final text.
        plain.setText(text);
        CheckCountText(&plain);
        const QString result = plain.text();
        const auto describe = [&] {
            return QStringLiteral("round %1, input %2, result %3")
                .arg(round)
                .arg(QString::fromLatin1(text.toUtf8().toPercentEncoding()), result)
                .toLocal8Bit();
        };
        if (result.size() > 2 || !IsAsciiDigits(result))
            QFAIL(describe().constData());
        if (!result.isEmpty() && (CountValue(result) < 0 || CountValue(result) > MaxElements))
            QFAIL(describe().constData());
        if (result.isEmpty() != text.isEmpty())
            QFAIL(describe().constData());

        secondPass.clear();
        CheckCountText(&plain);
        if (!secondPass.isEmpty() || plain.text() != result)
            QFAIL(describe().constData());

        wired.setText(text);
        if (wired.text() != result)
            QFAIL(describe().constData());
    }
}

QTEST_MAIN(TestCountText)
#include "TestCountText.moc"
