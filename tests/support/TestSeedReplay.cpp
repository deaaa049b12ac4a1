// Every randomized test takes its seed from QUORVEL_SEED through TestSeed.h
// and prints it: a seed as a run prints it (above 2^31 too, which a signed
// reading passed over for a drawn one) is the seed the test then runs with,
// a value that is no seed ends it at once, and no test source draws a seed
// of its own from a clock or the system's random device.

#include "TestSeed.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <optional>

namespace {

// Each randomized test program, by name, and the path of its build.
QMap<QString, QString> Programs()
{
    QMap<QString, QString> programs;
    for (const QString &path : QStringLiteral(QUORVEL_RANDOMIZED_TESTS).split(QLatin1Char('|')))
        programs.insert(QFileInfo(path).completeBaseName(), path);
    return programs;
}

QProcessEnvironment Environment(const QString &seed)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QUORVEL_SEED"), seed);
    return environment;
}

// The first line a program prints that names a seed, or what it printed
// before it ended without one. It is stopped there: the rounds themselves
// are each test's own business.
QString FirstSeedLine(const QString &program, const QString &function, const QString &seed)
{
    QProcess process;
    process.setProcessEnvironment(Environment(seed));
    process.setWorkingDirectory(QStringLiteral(QUORVEL_SOURCE_DIR));
    process.start(program, {function});
    QString out;
    QElapsedTimer clock;
    clock.start();
    static const QRegularExpression seedLine(QStringLiteral("^.* seed: .*$"), QRegularExpression::MultilineOption);
    while (clock.elapsed() < 60000) {
        const QRegularExpressionMatch match = seedLine.match(out);
        if (match.hasMatch()) {
            process.kill();
            process.waitForFinished();
            return match.captured().trimmed();
        }
        if (process.state() == QProcess::NotRunning)
            break;
        process.waitForReadyRead(500);
        out += QString::fromLocal8Bit(process.readAllStandardOutput());
    }
    process.kill();
    process.waitForFinished();
    return QStringLiteral("no seed printed: ") + out + QString::fromLocal8Bit(process.readAllStandardError());
}

} // namespace

class TestSeedReplay : public QObject {
    Q_OBJECT

private slots:
    void seedFromText_data();
    void seedFromText();
    void everyRandomizedTestTakesThePrintedSeed_data();
    void everyRandomizedTestTakesThePrintedSeed();
    void noSeedIsNoReplay();
    void noTestDrawsASeedOfItsOwn();
};

void TestSeedReplay::seedFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<std::uint32_t>>("expected");

    using TSeed = std::optional<std::uint32_t>;
    QTest::newRow("above 2^31") << QStringLiteral("3117453452") << TSeed(3117453452u);
    QTest::newRow("largest") << QStringLiteral("4294967295") << TSeed(4294967295u);
    QTest::newRow("zero") << QStringLiteral("0") << TSeed(0u);
    QTest::newRow("leading zeros") << QStringLiteral("0000000042") << TSeed(42u);
    QTest::newRow("one past the largest") << QStringLiteral("4294967296") << TSeed();
    QTest::newRow("far too large") << QStringLiteral("99999999999") << TSeed();
    QTest::newRow("negative") << QStringLiteral("-1") << TSeed();
    QTest::newRow("plus sign") << QStringLiteral("+5") << TSeed();
    QTest::newRow("spaces") << QStringLiteral(" 5") << TSeed();
    QTest::newRow("hexadecimal") << QStringLiteral("0x10") << TSeed();
    QTest::newRow("word") << QStringLiteral("seed") << TSeed();
    QTest::newRow("empty") << QString() << TSeed();
}

void TestSeedReplay::seedFromText()
{
    QFETCH(QString, text);
    QFETCH(std::optional<std::uint32_t>, expected);
    QCOMPARE(SeedFromText(text), expected);
}

void TestSeedReplay::everyRandomizedTestTakesThePrintedSeed_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("function");

    // The function of each program whose rounds are drawn from the seed.
    const QMap<QString, QString> functions{
        {QStringLiteral("TestCostBounds"), QStringLiteral("randomSessions")},
        {QStringLiteral("TestCostRandom"), QStringLiteral("randomSessions")},
        {QStringLiteral("TestCountText"), QStringLiteral("randomTexts")},
        {QStringLiteral("TestGlidePlan"), QStringLiteral("lanesFoundFreeAreFree")},
        {QStringLiteral("TestHeapModel"), QStringLiteral("randomSequencesAgainstMultiset")},
        {QStringLiteral("TestKeyList"), QStringLiteral("fromKeysEqualsOneByOne")},
        {QStringLiteral("TestKeySource"), QStringLiteral("sameSeedSameKeysForHeapOperations")},
        {QStringLiteral("TestLessonWriter"), QStringLiteral("droppedStepsStartFromAHeap")},
        {QStringLiteral("TestSeedsInWindow"), QStringLiteral("sameSeedSameHeaps")},
        {QStringLiteral("TestSoak"), QStringLiteral("randomSession")},
    };
    const QMap<QString, QString> programs = Programs();
    QCOMPARE(programs.keys(), functions.keys());
    for (auto it = programs.cbegin(); it != programs.cend(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.value() << functions.value(it.key());
}

// The seed a failing run printed, given back, is the seed the next run
// prints and draws from.
void TestSeedReplay::everyRandomizedTestTakesThePrintedSeed()
{
    QFETCH(QString, program);
    QFETCH(QString, function);
    const QString line = FirstSeedLine(program, function, QStringLiteral("3117453452"));
    QVERIFY2(line.endsWith(QLatin1String(" seed: 3117453452 (set QUORVEL_SEED=3117453452 to repeat)")),
             qPrintable(line));
}

// A seed mistyped must not run the test with another one, which would make a
// replay look as if it passed.
void TestSeedReplay::noSeedIsNoReplay()
{
    QProcess process;
    process.setProcessEnvironment(Environment(QStringLiteral("-1")));
    process.start(Programs().value(QStringLiteral("TestKeyList")), {QStringLiteral("fromKeysEqualsOneByOne")});
    QVERIFY(process.waitForFinished(60000));
    QVERIFY(process.exitStatus() == QProcess::CrashExit || process.exitCode() != 0);
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
    QVERIFY2(out.contains(QLatin1String("QUORVEL_SEED=-1 is no seed")), qPrintable(out));
    QVERIFY2(!out.contains(QLatin1String("PASS   : TestKeyList::fromKeysEqualsOneByOne")), qPrintable(out));
}

// Every test source that draws from a seed takes it from TestSeed and is
// one of the programs above; none reads the variable or draws a seed itself.
void TestSeedReplay::noTestDrawsASeedOfItsOwn()
{
    static const QRegularExpression ownSeed(QStringLiteral(
        R"(random_device|QRandomGenerator::(global|system|securelySeeded)|system_clock|high_resolution_clock|)"
        R"(currentMSecsSinceEpoch|currentSecsSinceEpoch|std::time\(|\btime\((nullptr|NULL|0)\)|\bsrand\(|)"
        R"("QUORVEL_SEED"|"QUORVEL_SOAK_SEED")"));
    const QDir tests(QStringLiteral(QUORVEL_SOURCE_DIR "/tests"));
    QStringList drawing;
    QStringList seeded;
    QDirIterator files(tests.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.endsWith(QLatin1String("/support/TestSeed.h")) || path == QStringLiteral(__FILE__))
            continue;
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        if (text.contains(ownSeed))
            drawing << tests.relativeFilePath(path);
        if (text.contains(QLatin1String("TestSeed(")))
            seeded << QFileInfo(path).completeBaseName();
    }
    QCOMPARE(drawing, QStringList());
    seeded.sort();
    QCOMPARE(seeded, Programs().keys());
}

QTEST_GUILESS_MAIN(TestSeedReplay)
#include "TestSeedReplay.moc"
