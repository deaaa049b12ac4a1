// The user's text set apart as bidirectional text of its own: left-to-right
// text stays as it is, right-to-left text and direction controls are put
// between isolates whose own pairs are balanced, and a sentence built
// around such a piece keeps the program's words in their order on screen.

#include "Isolated.h"

#include <QGuiApplication>
#include <QTest>
#include <QTextLayout>

namespace {

const QString Fsi = QString(QChar(0x2068));
const QString Pdi = QString(QChar(0x2069));

} // namespace

class TestIsolated : public QObject {
    Q_OBJECT

private slots:
    void pieces_data();
    void pieces();
    void programWordsKeepTheirOrder_data();
    void programWordsKeepTheirOrder();
};

void TestIsolated::pieces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("isolated");

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("plain English") << QStringLiteral("Look: 17 < 42!") << QStringLiteral("Look: 17 < 42!");
    QTest::newRow("accented letters and Arabic digits")
        << QStringLiteral("Größer \u0663\u0664") << QStringLiteral("Größer \u0663\u0664");
    QTest::newRow("a Hebrew word") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD") << Fsi + QStringLiteral("\u05E9\u05DC\u05D5\u05DD") + Pdi;
    QTest::newRow("a right-to-left override left open")
        << QStringLiteral("Hi \u202E") << Fsi + QStringLiteral("Hi \u202E") + Pdi;
    QTest::newRow("a right-to-left mark") << QStringLiteral("a\u200Fb") << Fsi + QStringLiteral("a\u200Fb") + Pdi;
    QTest::newRow("a stray pop is left out") << QStringLiteral("a\u2069\u202Eb")
                                             << Fsi + QStringLiteral("a\u202Eb") + Pdi;
    QTest::newRow("an isolate left open is closed")
        << QStringLiteral("\u2067ab") << Fsi + QStringLiteral("\u2067ab") + Pdi + Pdi;
    QTest::newRow("a closed isolate stays")
        << QStringLiteral("\u2067ab\u2069c") << Fsi + QStringLiteral("\u2067ab\u2069c") + Pdi;
    QTest::newRow("letters beyond the first plane")
        << QStringLiteral("\U00010900x") << Fsi + QStringLiteral("\U00010900x") + Pdi;
}

void TestIsolated::pieces()
{
    QFETCH(QString, text);
    QFETCH(QString, isolated);

    QCOMPARE(Isolated(text), isolated);
}

void TestIsolated::programWordsKeepTheirOrder_data()
{
    QTest::addColumn<QString>("user");

    QTest::newRow("a right-to-left override left open") << QStringLiteral("Watch \u202Ethis");
    QTest::newRow("a right-to-left embedding left open") << QStringLiteral("Watch \u202Bthis");
    QTest::newRow("a stray pop before an override") << QStringLiteral("Watch\u2069 \u202Ethis");
    QTest::newRow("a Hebrew sentence") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD.");
    QTest::newRow("an Arabic sentence that opens an isolate")
        << QStringLiteral("\u2067\u0645\u0631\u062D\u0628\u0627 123");
}

// The narration's own words after the teacher's sentence are laid out left
// to right, one character after the other, whatever the sentence holds.
void TestIsolated::programWordsKeepTheirOrder()
{
    QFETCH(QString, user);

    const QString own = QStringLiteral(" Next: add 6, line 8 of 9.");
    const QString line = Isolated(user) + own;
    QTextLayout layout(line, QGuiApplication::font());
    layout.beginLayout();
    QTextLine text = layout.createLine();
    QVERIFY(text.isValid());
    text.setLineWidth(100000);
    layout.endLayout();
    const qsizetype start = line.size() - own.size();
    // Each of the program's characters starts where the one before ends.
    for (qsizetype i = start + 1; i < line.size(); ++i) {
        const qreal before = text.cursorToX(int(i));
        const qreal after = text.cursorToX(int(i + 1));
        QVERIFY2(after > before, qPrintable(QStringLiteral("character %1 of \"%2\"").arg(i - start).arg(own)));
    }
    // And the teacher's part stands wholly before them, on the left.
    for (qsizetype i = 0; i < start; ++i)
        QVERIFY2(text.cursorToX(int(i)) < text.cursorToX(int(start + 1)), qPrintable(QString::number(i)));
}

QTEST_MAIN(TestIsolated)
#include "TestIsolated.moc"
