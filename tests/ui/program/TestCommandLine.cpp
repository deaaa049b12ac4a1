// The command line of the real program: --help and --version print and end
// with status 0, a bad value, an unknown option or a stray argument ends
// with status 2, a one-line message and the usage on standard error before
// any window exists, even beside --help or --version, and --seed N fixes the
// first heap. A lesson FILE runs once the window is shown; one that cannot
// run ends the program with status 2 and one line naming the file, the line
// and the reason, before any window. Every answer comes before the application object, so it comes
// the same in a terminal without a display, where the toolkit's own options
// are passed over too. The program is run as a process of its own, as a user
// runs it; where the test must see what the program shows (its first heap,
// whether a window opened), it runs the start-up probe, which goes through
// the same start-up function with the same arguments and reports what a
// user would see; the lesson probe does the same for a lesson.

#include "ProgramProcess.h"
#include "RecordText.h"
#include "THeap.h"
#include "THeapRecord.h"
#include "TDisplayCheck.h"
#include "TLessonReader.h"
#include "TLessonReplay.h"
#include "TRandomSource.h"

#include <QDir>
#include <QFile>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

namespace {

using TRun = TProcessRun;

// Runs the program on the offscreen platform, or, withoutDisplay, as from a
// terminal with no display at all, where no window could be opened.
TRun Run(const QString &program, const QStringList &arguments, QTemporaryDir &runtime, bool withoutDisplay = false)
{
    return RunProcess(program, arguments, runtime.path(), withoutDisplay ? TDisplay::None : TDisplay::Offscreen);
}

// The line the probe printed after the prefix, or a null text.
QString Reported(const TRun &run, const QString &prefix)
{
    for (const QString &line : run.out.split(QLatin1Char('\n'))) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    }
    return {};
}

const QString Program = QStringLiteral(QUORVEL_PROGRAM);
const QString Probe = QStringLiteral(QUORVEL_STARTUP_PROBE);
const QString LessonProbe = QStringLiteral(QUORVEL_LESSON_PROBE);
// A lesson that can run, from the source tree, where the tests run.
const QString GoodLesson = QStringLiteral("data/lessons/worked-union.quorvel");

// Writes a lesson file into the folder; its path.
QString WriteLesson(const QTemporaryDir &dir, const QString &name, const QByteArray &text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return QString();
    return path;
}

// The heap the lesson's commands build, replayed on the model, with the
// session's seed first when given.
QString ReplayedHeap(const QString &path, std::optional<std::uint32_t> seed = std::nullopt)
{
    const TLessonScript script = TLessonReader::Read(path);
    if (!script.Ok())
        return QStringLiteral("(unreadable)");
    if (seed)
        TRandomSource::Seed(*seed);
    TLessonReplay replay;
    replay.Run(script.Commands);
    return replay.Heap() ? RecordText(THeapRecord::Of(*replay.Heap())) : QStringLiteral("(no heap)");
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void helpAndVersion_data();
    void helpAndVersion();
    void badArguments_data();
    void badArguments();
    void toolkitOptionsWithoutDisplay_data();
    void toolkitOptionsWithoutDisplay();
    void runWithoutDisplay_data();
    void runWithoutDisplay();
    void displayNamed_data();
    void displayNamed();
    void sameSeedSameFirstHeap();
    void withoutArgumentsStartsAsBefore();
    void toolkitOptionsAreNotOurs();
    void badLessonFile_data();
    void badLessonFile();
    void goodLessonFileRunsOnceShown_data();
    void goodLessonFileRunsOnceShown();

private:
    QTemporaryDir runtime_;
};

void TestCommandLine::initTestCase()
{
    QVERIFY(runtime_.isValid());
    QVERIFY2(QFileInfo::exists(Program), qPrintable(Program));
    QVERIFY2(QFileInfo::exists(Probe), qPrintable(Probe));
    QVERIFY2(QFileInfo::exists(LessonProbe), qPrintable(LessonProbe));
    QVERIFY2(TLessonReader::Read(GoodLesson).Ok(), qPrintable(GoodLesson));
}

void TestCommandLine::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<bool>("withoutDisplay");

    const QStringList help{QStringLiteral("Usage: "), QStringLiteral("--help"), QStringLiteral("--version"),
                           QStringLiteral("--seed <N>"), QStringLiteral("4294967295")};
    QTest::addRow("--help") << QStringList{QStringLiteral("--help")} << help << false;
    QTest::addRow("-h") << QStringList{QStringLiteral("-h")} << help << false;
    QTest::addRow("--help wins over a seed") << QStringList{QStringLiteral("--seed"), QStringLiteral("3"),
                                                            QStringLiteral("--help")}
                                             << help << false;
    QTest::addRow("--version") << QStringList{QStringLiteral("--version")} << QStringList{QStringLiteral("Quorvel 1.0\n")}
                               << false;
    QTest::addRow("-v") << QStringList{QStringLiteral("-v")} << QStringList{QStringLiteral("Quorvel 1.0\n")} << false;
    QTest::addRow("--help in a terminal without a display") << QStringList{QStringLiteral("--help")} << help << true;
    QTest::addRow("--version in a terminal without a display") << QStringList{QStringLiteral("--version")}
                                                               << QStringList{QStringLiteral("Quorvel 1.0\n")} << true;
    QTest::addRow("--help wins over a seed without a display")
        << QStringList{QStringLiteral("--seed"), QStringLiteral("3"), QStringLiteral("--help")} << help << true;
    QTest::addRow("-v without a display") << QStringList{QStringLiteral("-v")}
                                          << QStringList{QStringLiteral("Quorvel 1.0\n")} << true;
}

void TestCommandLine::helpAndVersion()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, printed);
    QFETCH(bool, withoutDisplay);

    const TRun run = Run(Program, arguments, runtime_, withoutDisplay);
    QVERIFY(run.finished);
    QCOMPARE(run.status, 0);
    for (const QString &part : printed)
        QVERIFY2(run.out.contains(part), qPrintable(run.out));
    if (printed.size() == 1)
        QCOMPARE(run.out, printed.front());
    QVERIFY2(!run.out.contains(u"<executable_name>"), qPrintable(run.out));
    // The program is named as it was started, with or without a display.
    if (printed.size() > 1)
        QVERIFY2(run.out.startsWith(QStringLiteral("Usage: ") + Program + QStringLiteral(" [options] [FILE]\n")),
                 qPrintable(run.out));
    QCOMPARE(run.err, QString());
}

void TestCommandLine::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::addRow("--seed -1") << QStringList{QStringLiteral("--seed"), QStringLiteral("-1")}
                               << QStringLiteral("Quorvel: --seed: “-1” is not a seed from 0 to 4294967295.");
    QTest::addRow("--seed=-1") << QStringList{QStringLiteral("--seed=-1")}
                               << QStringLiteral("Quorvel: --seed: “-1” is not a seed from 0 to 4294967295.");
    QTest::addRow("--seed x") << QStringList{QStringLiteral("--seed"), QStringLiteral("x")}
                              << QStringLiteral("Quorvel: --seed: “x” is not a seed from 0 to 4294967295.");
    QTest::addRow("--seed 4294967296") << QStringList{QStringLiteral("--seed"), QStringLiteral("4294967296")}
                                       << QStringLiteral("Quorvel: --seed: “4294967296” is not a seed from 0 to "
                                                         "4294967295.");
    QTest::addRow("--seed without a value") << QStringList{QStringLiteral("--seed")}
                                            << QStringLiteral("Quorvel: Missing value after '--seed'.");
    QTest::addRow("--seed empty") << QStringList{QStringLiteral("--seed"), QString()}
                                  << QStringLiteral("Quorvel: --seed needs a number from 0 to 4294967295.");
    QTest::addRow("--frobnicate") << QStringList{QStringLiteral("--frobnicate")}
                                  << QStringLiteral("Quorvel: Unknown option 'frobnicate'.");
    // One FILE is taken; a second argument is one too many.
    QTest::addRow("a stray argument") << QStringList{GoodLesson, QStringLiteral("lesson.txt")}
                                      << QStringLiteral("Quorvel: unexpected argument \"lesson.txt\".");
    QTest::addRow("an empty FILE") << QStringList{QString()}
                                   << QStringLiteral("Quorvel: FILE is empty; name a lesson file.");
    QTest::addRow("a good seed and a bad option")
        << QStringList{QStringLiteral("--seed"), QStringLiteral("42"), QStringLiteral("--frobnicate")}
        << QStringLiteral("Quorvel: Unknown option 'frobnicate'.");
    // An error wins over --help and --version, wherever it stands.
    QTest::addRow("--help and an unknown option") << QStringList{QStringLiteral("--help"), QStringLiteral("--frobnicate")}
                                                  << QStringLiteral("Quorvel: Unknown option 'frobnicate'.");
    QTest::addRow("an unknown option and --help") << QStringList{QStringLiteral("--frobnicate"), QStringLiteral("-h")}
                                                  << QStringLiteral("Quorvel: Unknown option 'frobnicate'.");
    QTest::addRow("--version and a stray argument")
        << QStringList{QStringLiteral("--version"), GoodLesson, QStringLiteral("extra")}
        << QStringLiteral("Quorvel: unexpected argument \"extra\".");
    QTest::addRow("--help and a stray argument") << QStringList{GoodLesson, QStringLiteral("extra"), QStringLiteral("--help")}
                                                 << QStringLiteral("Quorvel: unexpected argument \"extra\".");
    QTest::addRow("--help and a bad seed")
        << QStringList{QStringLiteral("--help"), QStringLiteral("--seed"), QStringLiteral("abc")}
        << QStringLiteral("Quorvel: --seed: “abc” is not a seed from 0 to 4294967295.");
    QTest::addRow("--version and a seed without a value")
        << QStringList{QStringLiteral("--version"), QStringLiteral("--seed")}
        << QStringLiteral("Quorvel: Missing value after '--seed'.");
    // The toolkit's options are taken out first, as the application object
    // takes them: here -reverse is no value of --seed.
    QTest::addRow("a toolkit option where the seed should be")
        << QStringList{QStringLiteral("--seed"), QStringLiteral("-reverse")}
        << QStringLiteral("Quorvel: Missing value after '--seed'.");
    QTest::addRow("an unknown option among toolkit options")
        << QStringList{QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("--frobnicate"),
                       QStringLiteral("-reverse")}
        << QStringLiteral("Quorvel: Unknown option 'frobnicate'.");
    QTest::addRow("a toolkit option misspelt")
        << QStringList{QStringLiteral("-platfrom"), QStringLiteral("offscreen")}
        << QStringLiteral("Quorvel: Unknown options: p, l, a, t, f, r, o, m.");
}

void TestCommandLine::badArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    // The same answer on a display and in a terminal without one, where the
    // application object could not be made at all.
    for (const bool withoutDisplay : {false, true}) {
        const TRun run = Run(Program, arguments, runtime_, withoutDisplay);
        QVERIFY(run.finished);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QString());
        const QStringList lines = run.err.split(QLatin1Char('\n'));
        QVERIFY(lines.size() >= 3);
        QCOMPARE(lines[0], message);
        QVERIFY2(lines[1].startsWith(QStringLiteral("Usage: ")), qPrintable(run.err));
        QCOMPARE(lines[1], QStringLiteral("Usage: ") + Program + QStringLiteral(" [options] [FILE]"));
        QVERIFY2(run.err.contains(QStringLiteral("--seed <N>")), qPrintable(run.err));
        QVERIFY2(!run.err.contains(QStringLiteral("einstall")), qPrintable(run.err));
        QVERIFY2(!run.err.contains(QStringLiteral("platform plugin")), qPrintable(run.err));
    }

    // The same start-up, watched: it ends the same way and never shows the
    // main window.
    const TRun probed = Run(Probe, arguments, runtime_);
    QVERIFY(probed.finished);
    QCOMPARE(probed.status, 2);
    QCOMPARE(probed.err.section(QLatin1Char('\n'), 0, 0), message);
    QVERIFY2(!probed.out.contains(QStringLiteral("main window shown")), qPrintable(probed.out));
}

void TestCommandLine::toolkitOptionsWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("options");

    // Every option the toolkit takes, in the forms it takes: with one dash
    // or two, its value after it or after "=".
    const auto add = [](const char *name, QStringList options) { QTest::addRow("%s", name) << options; };
    add("-platform", {QStringLiteral("-platform"), QStringLiteral("xcb")});
    add("--platform", {QStringLiteral("--platform"), QStringLiteral("offscreen")});
    add("-platformpluginpath", {QStringLiteral("-platformpluginpath"), QStringLiteral("/nowhere")});
    add("-platformtheme", {QStringLiteral("-platformtheme"), QStringLiteral("none")});
    add("-plugin", {QStringLiteral("-plugin"), QStringLiteral("evdevtouch")});
    add("-display", {QStringLiteral("-display"), QStringLiteral(":7")});
    add("-geometry", {QStringLiteral("-geometry"), QStringLiteral("800x600+10+10")});
    add("-qwindowgeometry", {QStringLiteral("-qwindowgeometry"), QStringLiteral("800x600")});
    add("-title and -qwindowtitle", {QStringLiteral("-title"), QStringLiteral("Lesson"), QStringLiteral("-qwindowtitle"),
                                     QStringLiteral("Lesson 2")});
    add("-icon and -qwindowicon", {QStringLiteral("-icon"), QStringLiteral("a.png"), QStringLiteral("-qwindowicon"),
                                   QStringLiteral("b.png")});
    add("-name and -visual", {QStringLiteral("-name"), QStringLiteral("q"), QStringLiteral("-visual"),
                              QStringLiteral("33")});
    add("-session", {QStringLiteral("-session"), QStringLiteral("1234")});
    add("-style", {QStringLiteral("-style"), QStringLiteral("fusion")});
    add("--style=", {QStringLiteral("--style=fusion")});
    add("-stylesheet", {QStringLiteral("-stylesheet"), QStringLiteral("a.qss")});
    add("-stylesheet=", {QStringLiteral("-stylesheet=a.qss")});
    add("-qmljsdebugger=", {QStringLiteral("-qmljsdebugger=port:3768")});
    add("flags", {QStringLiteral("-reverse"), QStringLiteral("-widgetcount"), QStringLiteral("-nograb"),
                  QStringLiteral("--dograb"), QStringLiteral("-testability")});
    add("a value that looks like an option", {QStringLiteral("-qwindowtitle"), QStringLiteral("--frobnicate")});
    add("an option without its value at the end", {QStringLiteral("-style")});
}

// The toolkit's options are not reported as unknown, and never need the
// application object to be told apart from the program's own.
void TestCommandLine::toolkitOptionsWithoutDisplay()
{
    QFETCH(QStringList, options);

    const TRun version = Run(Program, QStringList{QStringLiteral("--version")} + options, runtime_, true);
    QVERIFY(version.finished);
    QCOMPARE(version.err, QString());
    QCOMPARE(version.status, 0);
    QCOMPARE(version.out, QStringLiteral("Quorvel 1.0\n"));

    const TRun bad = Run(Program, QStringList{QStringLiteral("--seed"), QStringLiteral("x")} + options, runtime_, true);
    QVERIFY(bad.finished);
    QCOMPARE(bad.status, 2);
    QCOMPARE(bad.err.section(QLatin1Char('\n'), 0, 0),
             QStringLiteral("Quorvel: --seed: “x” is not a seed from 0 to 4294967295."));
}

void TestCommandLine::runWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::addRow("no arguments") << QStringList{};
    QTest::addRow("a seed") << QStringList{QStringLiteral("--seed"), QStringLiteral("7")};
    QTest::addRow("a toolkit option that names no platform")
        << QStringList{QStringLiteral("-style"), QStringLiteral("fusion")};
}

// A run from a terminal without a display ends with one line that says why,
// instead of the toolkit's abort with its page about platform plugins.
void TestCommandLine::runWithoutDisplay()
{
    QFETCH(QStringList, arguments);

    const TRun run = Run(Program, arguments, runtime_, true);
    QVERIFY(run.finished);
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, QStringLiteral("Quorvel: there is no display to open the window on: neither DISPLAY nor "
                                     "WAYLAND_DISPLAY is set.\n"
                                     "Start it from a desktop session, or in a virtual X server: xvfb-run ") +
                          Program + QLatin1Char('\n'));
}

void TestCommandLine::displayNamed_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("missing");

    const QStringList none;
    QTest::addRow("nothing") << none << none << true;
    QTest::addRow("an empty DISPLAY") << QStringList{QStringLiteral("DISPLAY=")} << none << true;
    QTest::addRow("DISPLAY") << QStringList{QStringLiteral("DISPLAY=:0")} << none << false;
    QTest::addRow("WAYLAND_DISPLAY") << QStringList{QStringLiteral("WAYLAND_DISPLAY=wayland-0")} << none << false;
    QTest::addRow("QT_QPA_PLATFORM") << QStringList{QStringLiteral("QT_QPA_PLATFORM=offscreen")} << none << false;
    QTest::addRow("-platform") << none << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")}
                               << false;
    QTest::addRow("--platform") << none << QStringList{QStringLiteral("--platform"), QStringLiteral("vnc")} << false;
    QTest::addRow("a lesson file named platform")
        << none << QStringList{QStringLiteral("platform")} << true;
}

// What counts as a place for the window: any of the toolkit's ways of naming
// one, and nothing else.
void TestCommandLine::displayNamed()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(bool, missing);

    QProcessEnvironment variables;
    for (const QString &variable : environment)
        variables.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    const QString message = TDisplayCheck::Missing(QStringList{QStringLiteral("Quorvel")} + arguments, variables);
    QCOMPARE(!message.isNull(), missing);
}

void TestCommandLine::sameSeedSameFirstHeap()
{
    TRandomSource::Seed(42u);
    const QString expected = RecordText(THeapRecord::Of(THeap(10)));

    const TRun first = Run(Probe, {QStringLiteral("--seed"), QStringLiteral("42")}, runtime_);
    const TRun second = Run(Probe, {QStringLiteral("--seed=42")}, runtime_);
    for (const TRun *run : {&first, &second}) {
        QVERIFY(run->finished);
        QCOMPARE(run->status, 0);
        QVERIFY2(run->out.contains(QStringLiteral("main window shown")), qPrintable(run->out));
        QCOMPARE(Reported(*run, QStringLiteral("status: ")), QStringLiteral("seed 42"));
        QCOMPARE(Reported(*run, QStringLiteral("about: ")), QStringLiteral("Session seed: 42"));
    }
    const QString heap = Reported(first, QStringLiteral("first heap: "));
    QCOMPARE(heap, expected);
    QCOMPARE(Reported(second, QStringLiteral("first heap: ")), heap);

    const TRun other = Run(Probe, {QStringLiteral("--seed"), QStringLiteral("43")}, runtime_);
    QCOMPARE(other.status, 0);
    QVERIFY(Reported(other, QStringLiteral("first heap: ")) != heap);
}

// Without arguments the session takes the clock's seed, and shows it.
void TestCommandLine::withoutArgumentsStartsAsBefore()
{
    const TRun run = Run(Probe, {}, runtime_);
    QVERIFY(run.finished);
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.contains(QStringLiteral("main window shown")), qPrintable(run.out));
    const QString status = Reported(run, QStringLiteral("status: "));
    QVERIFY2(status.startsWith(QStringLiteral("seed ")), qPrintable(status));
    bool number = false;
    status.mid(5).toUInt(&number);
    QVERIFY2(number, qPrintable(status));
    QCOMPARE(Reported(run, QStringLiteral("about: ")), QStringLiteral("Session seed: ") + status.mid(5));
    QCOMPARE(Reported(run, QStringLiteral("first heap: ")).count(QLatin1Char(':')), 2);
}

// The toolkit takes its own options out before the program reads the rest.
void TestCommandLine::toolkitOptionsAreNotOurs()
{
    const TRun run = Run(Probe, {QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("--seed"),
                                 QStringLiteral("4"), QStringLiteral("-reverse")},
                         runtime_);
    QVERIFY(run.finished);
    QCOMPARE(run.status, 0);
    QCOMPARE(Reported(run, QStringLiteral("status: ")), QStringLiteral("seed 4"));
}

void TestCommandLine::badLessonFile_data()
{
    // The lesson's text (none: the path names no file), the name it is
    // written under, what the path is (a file, or a folder in its place),
    // the arguments before it, and the line and the reason of the message.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("where");

    QTest::addRow("a line that is no command")
        << QByteArray("# counting\ncreate 1 2\n\njump 5\nextract\n") << false << QStringList() << ", line 4: ";
    QTest::addRow("a heap of more than 35 elements")
        << QByteArray("create random 30\nadd random\nunify random 5\n") << false << QStringList() << ", line 3: ";
    QTest::addRow("a heap command before any create") << QByteArray("seed 4\nextract\n") << false << QStringList()
                                                       << ", line 2: ";
    QTest::addRow("only comments and blank lines") << QByteArray("# to do\n\n# create 5\n") << false << QStringList()
                                                   << ": ";
    QTest::addRow("no such file") << QByteArray() << false << QStringList() << ": ";
    QTest::addRow("a folder") << QByteArray() << true << QStringList() << ": ";
    // An error wins over --help and --version, and a good seed changes nothing.
    QTest::addRow("beside --help") << QByteArray("unify 1\n") << false << QStringList{QStringLiteral("--help")}
                                   << ", line 1: ";
    QTest::addRow("beside --version and a seed")
        << QByteArray("create 1\nadd 100\n") << false
        << QStringList{QStringLiteral("--version"), QStringLiteral("--seed"), QStringLiteral("3")} << ", line 2: ";
}

void TestCommandLine::badLessonFile()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, folder);
    QFETCH(QStringList, before);
    QFETCH(QString, where);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path = dir.filePath(QStringLiteral("bad lesson.quorvel"));
    if (folder)
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("bad lesson.quorvel")));
    else if (!text.isEmpty())
        QVERIFY(!WriteLesson(dir, QStringLiteral("bad lesson.quorvel"), text).isEmpty());
    // The reason is the reader's; the line names the file as it was given.
    const TLessonScript read = TLessonReader::ReadToRun(path);
    QVERIFY(!read.Ok());
    const QString expected = QStringLiteral("Quorvel: ") + path + where + read.Error->Reason + QStringLiteral(".\n");

    const TRun run = Run(Program, before + QStringList{path}, runtime_, true);
    QVERIFY(run.finished);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QString());
    // One line, and nothing else: no usage, no word from the toolkit.
    QCOMPARE(run.err, expected);

    const TRun probed = Run(LessonProbe, before + QStringList{path}, runtime_);
    QVERIFY(probed.finished);
    QCOMPARE(probed.status, 2);
    QCOMPARE(probed.err, expected);
    QVERIFY2(!probed.out.contains(QStringLiteral("main window shown")), qPrintable(probed.out));
    // With a display, as when a file manager opens the file, the same
    // sentence is shown in the error box, once the line is printed.
    QCOMPARE(Reported(probed, QStringLiteral("error box: ")),
             path + where + read.Error->Reason + QStringLiteral("."));
}

void TestCommandLine::goodLessonFileRunsOnceShown_data()
{
    // The lesson's text (empty: the example), the seed on the command line
    // (-1: none), and the sentence it ends with.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qint64>("seed");
    QTest::addColumn<QString>("last");

    QTest::addRow("its own seed") << QByteArray("seed 77\ncreate random 6\nsay One more.\nadd random\n"
                                                "unify 3 9 1\nextract\nsay Done\n")
                                  << qint64(-1) << "Done. End of the lesson lesson.quorvel.";
    QTest::addRow("the seed of --seed") << QByteArray("create random 9\nunify random 4\nadd 12\n") << qint64(5)
                                        << "End of the lesson lesson.quorvel.";
    QTest::addRow("an example, which holds at every step") << QByteArray() << qint64(-1)
                                                           << "End of the lesson worked-union.quorvel.";
}

// The probe lets every hold go, as a user pressing Next step would, and
// reports the heap and the line once the lesson has ended.
void TestCommandLine::goodLessonFileRunsOnceShown()
{
    QFETCH(QByteArray, text);
    QFETCH(qint64, seed);
    QFETCH(QString, last);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = text.isEmpty() ? GoodLesson : WriteLesson(dir, QStringLiteral("lesson.quorvel"), text);
    QVERIFY(!path.isEmpty());
    QStringList arguments{path};
    if (seed >= 0)
        arguments = QStringList{QStringLiteral("--seed"), QString::number(seed)} + arguments;

    const TRun run = Run(LessonProbe, arguments, runtime_);
    QVERIFY(run.finished);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Shown first, the lesson started afterwards.
    QCOMPARE(lines.value(0), QStringLiteral("main window shown"));
    QCOMPARE(lines.value(1), QStringLiteral("lesson started, window visible"));
    QCOMPARE(Reported(run, QStringLiteral("heap: ")),
             ReplayedHeap(path, seed >= 0 ? std::optional<std::uint32_t>(std::uint32_t(seed)) : std::nullopt));
    const QString said = Reported(run, QStringLiteral("line: "));
    QVERIFY2(said.endsWith(last), qPrintable(said));
}

QTEST_MAIN(TestCommandLine)
#include "TestCommandLine.moc"
