// quorvel --check FILE… run as a process of its own with no display at all
// (no platform, no DISPLAY, no WAYLAND_DISPLAY), as a teacher runs it in a
// terminal before a lecture: a line for each sound file with its commands
// and questions, every fault of a faulty one with its line, status 0 only
// when every file is sound, 2 otherwise, and the example lessons sound.

#include "ProgramProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Program = QStringLiteral(QUORVEL_PROGRAM);

TProcessRun RunWithoutDisplay(const QStringList &arguments, const QString &folder)
{
    return RunProcess(Program, arguments, folder, TDisplay::None, folder);
}

} // namespace

class TestCheckCommand : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void checks_data();
    void checks();
    void examplesAreSound();

private:
    QTemporaryDir dir_;
};

void TestCheckCommand::initTestCase()
{
    QVERIFY(dir_.isValid());
    const auto write = [this](const char *name, const QByteArray &text) {
        QFile file(dir_.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(text), text.size());
    };
    write("good.quorvel", "# A lecture\ntitle Heaps\ncreate 8 3 8\nask Which rises? | 3 | 8* because it is set\n"
                          "note Point at the second 8.\ndecrease 8 at 2 to 1\npause\n");
    write("one.quorvel", "ask Q | a* | b\n");
    write("bad.quorvel", "create 8\njump\n\ndelete 8 at 2\nspeed 7\n");
    write("many.quorvel", QByteArray("jump\n").repeated(60));
    write("empty.quorvel", "# nothing\n");
}

void TestCheckCommand::checks_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("out");
    QTest::addColumn<int>("status");

    const QString jump = QStringLiteral("“jump” is not a command; a line starts with create, unify, add, extract, "
                                        "decrease, delete, seed, manual, say, pause, ask, note, title, speed, predict "
                                        "or diy.");
    QTest::newRow("a sound file") << QStringList{"good.quorvel"}
                                  << "good.quorvel: 6 commands, 1 question, ok\n" << 0;
    QTest::newRow("one of each is said so") << QStringList{"one.quorvel"} << "one.quorvel: 1 command, 1 question, ok\n"
                                            << 0;
    QTest::newRow("every fault of a faulty file")
        << QStringList{"bad.quorvel"}
        << "bad.quorvel, line 2: " + jump + "\n"
               "bad.quorvel, line 4: the heap holds the key 8 in one place at this line, so at 2 names none; places "
               "are counted from 1 as the picture shows them.\n"
               "bad.quorvel, line 5: “7” is not a speed; write the seconds of a pause from 0 to 5, with at most one "
               "decimal, as in “speed 1.5”.\n"
        << 2;
    QString fifty;
    for (int line = 1; line <= 50; ++line)
        fifty += QStringLiteral("many.quorvel, line %1: ").arg(line) + jump + "\n";
    QTest::newRow("at most 50 faults")
        << QStringList{"many.quorvel"}
        << fifty + "many.quorvel: more faults follow; only the first 50 are listed.\n" << 2;
    QTest::newRow("several files, one faulty, named as given")
        << QStringList{"good.quorvel", "./bad.quorvel", "one.quorvel", "missing.quorvel", "empty.quorvel"}
        << "good.quorvel: 6 commands, 1 question, ok\n"
           "./bad.quorvel, line 2: " + jump + "\n"
           "./bad.quorvel, line 4: the heap holds the key 8 in one place at this line, so at 2 names none; places "
           "are counted from 1 as the picture shows them.\n"
           "./bad.quorvel, line 5: “7” is not a speed; write the seconds of a pause from 0 to 5, with at most one "
           "decimal, as in “speed 1.5”.\n"
           "one.quorvel: 1 command, 1 question, ok\n"
           "missing.quorvel: there is no such file.\n"
           "empty.quorvel: the file holds no commands; a lesson needs at least one.\n"
        << 2;
    QTest::newRow("sound files only") << QStringList{"one.quorvel", "good.quorvel"}
                                      << "one.quorvel: 1 command, 1 question, ok\n"
                                         "good.quorvel: 6 commands, 1 question, ok\n"
                                      << 0;
}

void TestCheckCommand::checks()
{
    QFETCH(QStringList, files);
    QFETCH(QString, out);
    QFETCH(int, status);
    const TProcessRun run = RunWithoutDisplay(QStringList{QStringLiteral("--check")} + files, dir_.path());
    QVERIFY(run.finished);
    QCOMPARE(run.out, out);
    // Nothing from the toolkit: no application object was made.
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, status);
}

// The lessons that come with the program, checked as a teacher would.
void TestCheckCommand::examplesAreSound()
{
    const QDir lessons(QStringLiteral(QUORVEL_SOURCE_DIR "/data/lessons"));
    const QStringList names = lessons.entryList({QStringLiteral("*.quorvel")}, QDir::Files, QDir::Name);
    QVERIFY(names.size() >= 5);
    QStringList paths;
    for (const QString &name : names)
        paths << lessons.filePath(name);
    const TProcessRun run = RunWithoutDisplay(QStringList{QStringLiteral("--check")} + paths, dir_.path());
    QVERIFY(run.finished);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out.count(QStringLiteral(", ok\n")), names.size());
    QCOMPARE(run.err, QString());
}

QTEST_GUILESS_MAIN(TestCheckCommand)
#include "TestCheckCommand.moc"
