// quorvel --web-page OUT FILE, run as a process as a teacher's script runs
// it, from a terminal without any display: the page is written, named by
// the lesson's title line, and the status is 0; a lesson that cannot run ends with status 2 and its error
// line, and writes nothing; a page that cannot be written ends with status
// 1 and the reason; and --web-page without a lesson or a name is misuse.

#include "ProgramProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Program = QStringLiteral(QUORVEL_PROGRAM);

TProcessRun Run(const QStringList &arguments, const QString &runtime)
{
    return RunProcess(Program, arguments, runtime, TDisplay::None, {}, 30000);
}

bool WriteFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

} // namespace

class TestWebPageCommand : public QObject {
    Q_OBJECT

private slots:
    void pageIsWrittenWithoutADisplay();
    void titleLineNamesThePage();
    void failuresEndWithTheirStatus_data();
    void failuresEndWithTheirStatus();
};

void TestWebPageCommand::pageIsWrittenWithoutADisplay()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString lesson = dir.filePath(QStringLiteral("union.quorvel"));
    QVERIFY(WriteFile(lesson, "create 17 58 42\nunify 12 20 30 40 8\nsay One tree of order 3 is left.\n"));
    const QString page = dir.filePath(QStringLiteral("union.html"));
    const TProcessRun run =
        Run({QStringLiteral("--seed"), QStringLiteral("7"), QStringLiteral("--web-page"), page, lesson}, dir.path());
    QVERIFY(run.finished);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    QFile file(page);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    QCOMPARE(html.count(QStringLiteral("<article class=\"step\"")), 7);
    QVERIFY(html.contains(QStringLiteral("Command 2: Unify (seed 7) \u00b7 step 6 of 6")));
    QVERIFY(html.contains(QStringLiteral("from seed 7: 7 steps of 2 commands.")));
    QVERIFY(html.contains(QStringLiteral("One tree of order 3 is left")));
    QVERIFY(html.contains(QStringLiteral("<table>")));
    // Nothing but the page is left in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("union.html"), QStringLiteral("union.quorvel")}));
}

void TestWebPageCommand::titleLineNamesThePage()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString lesson = dir.filePath(QStringLiteral("titled.quorvel"));
    QVERIFY(WriteFile(lesson, "title Carries & links\ncreate 3 1 2\n"));
    const QString page = dir.filePath(QStringLiteral("titled.html"));
    const TProcessRun run = Run({QStringLiteral("--web-page"), page, lesson}, dir.path());
    QVERIFY(run.finished);
    QCOMPARE(run.status, 0);
    QFile file(page);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    QVERIFY(html.contains(QStringLiteral("<title>Carries &amp; links</title>")));
    QVERIFY(html.contains(QStringLiteral(">Carries &amp; links</h1>")));
}

void TestWebPageCommand::failuresEndWithTheirStatus_data()
{
    QTest::addColumn<QString>("lesson");
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");

    // Relative to a fresh folder holding bad.quorvel, whose line 2 is no command.
    QTest::newRow("a lesson line that is no command") << "bad.quorvel" << "out.html" << 2
                                                      << "bad.quorvel, line 2: ";
    QTest::newRow("no such lesson") << "missing.quorvel" << "out.html" << 2 << "missing.quorvel";
    QTest::newRow("no such folder for the page") << "data/lessons/worked-union.quorvel" << "missing/out.html" << 1
                                                 << "No such file or directory";
    QTest::newRow("no lesson") << "" << "out.html" << 2 << "--web-page needs a lesson FILE";
    QTest::newRow("no page name") << "data/lessons/worked-union.quorvel" << "" << 2
                                  << "--web-page needs the name of the page";
}

void TestWebPageCommand::failuresEndWithTheirStatus()
{
    QFETCH(QString, lesson);
    QFETCH(QString, page);
    QFETCH(int, status);
    QFETCH(QString, says);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("bad.quorvel")), "create 3 1 2\nunify three\n"));
    QStringList arguments{QStringLiteral("--web-page"), page.isEmpty() ? page : dir.filePath(page)};
    if (!lesson.isEmpty())
        arguments << (lesson.startsWith(QStringLiteral("data/")) ? lesson : dir.filePath(lesson));
    const TProcessRun run = Run(arguments, dir.path());
    QVERIFY(run.finished);
    QCOMPARE(run.status, status);
    QVERIFY2(run.err.startsWith(QStringLiteral("Quorvel: ")) && run.err.contains(says), qPrintable(run.err));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("bad.quorvel")});
}

QTEST_GUILESS_MAIN(TestWebPageCommand)
#include "TestWebPageCommand.moc"
