// Where the Help window finds its text: "Readme.txt" in the current directory
// first, then the copy installed with the program, which is found from the
// executable's own folder as ../share/quorvel/Readme.txt. To put a file
// there the test needs an executable in the bin/ folder of a prefix that it
// owns, so run plainly it copies itself into a temporary prefix and runs the
// copy, which writes the installed help file as each row wants it. Nothing
// is ever written beside the build folder's executables, where the other
// help-file tests rely on there being no installed copy.

#include "ErrorBox.h"
#include "HelpFileFixture.h"
#include "HelpU.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

using HelpFileFixture::CurrentDirGuard;
using HelpFileFixture::Lines;

// Names the prefix the copy runs in; set only by the plain run for its copy.
constexpr char PrefixVariable[] = "QUORVEL_TEST_HELP_PREFIX";

const QStringList BuiltInLines{QStringLiteral(" Quorvel"), QString()};

QString InstalledHelpFile()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../share/quorvel/Readme.txt");
}

// Removes whatever a row put at the path: a file, a link or a folder.
bool Clear(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || info.isFile())
        return QFile::remove(path);
    if (info.isDir())
        return QDir(path).removeRecursively();
    return true;
}

// Puts a help file of the given kind at the path: nothing, a folder of that
// name, a file that opens but cannot be read, an empty file, or a file with
// the text.
bool Put(const QString &path, const QString &kind)
{
    if (kind.isEmpty())
        return true;
    if (kind == u"folder")
        return QDir().mkdir(path);
    if (kind == u"read error") {
        // Opening the process's own memory succeeds; reading from offset 0
        // fails because nothing is mapped there. This works for root too.
        return QFile::link(QStringLiteral("/proc/self/mem"), path);
    }
    QFile file(path);
    const QByteArray bytes = kind == u"empty" ? QByteArray() : kind.toLatin1();
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Loads the help text as start-up does, through the standard error box, and
// returns the texts of the error boxes that were shown.
QStringList LoadReportingErrors(TFHelp &help)
{
    QStringList texts;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, &closer, [&texts] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        texts.append(box->text());
        box->close();
    });
    closer.start(10);
    RunGuarded([&help] { help.FormCreate(); });
    return texts;
}

// Copies this executable into bin/ of a temporary prefix and runs the copy
// there with the same arguments; returns the copy's exit status.
int RunFromTemporaryPrefix(const QStringList &arguments)
{
    const QTemporaryDir prefix;
    const QString copy = prefix.path() + QStringLiteral("/bin/") + QFileInfo(arguments.first()).fileName();
    if (!prefix.isValid() || !QDir().mkpath(prefix.path() + QStringLiteral("/bin"))
        || !QFile::copy(QCoreApplication::applicationFilePath(), copy)) {
        qCritical("cannot copy the test into a temporary prefix");
        return 1;
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(PrefixVariable), prefix.path());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(copy, arguments.mid(1));
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit)
        return 1;
    return child.exitCode();
}

} // namespace

class TestHelpFallback : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void lookup_data();
    void lookup();
    void foundFromTheExecutableNotTheCurrentDirectory();
};

void TestHelpFallback::initTestCase()
{
    // Only the copy in its own prefix may write the installed help file.
    const QString prefix = qEnvironmentVariable(PrefixVariable);
    QVERIFY(!prefix.isEmpty());
    QCOMPARE(QDir(QCoreApplication::applicationDirPath()).canonicalPath(),
             QDir(prefix + QStringLiteral("/bin")).canonicalPath());
    QVERIFY(QDir().mkpath(prefix + QStringLiteral("/share/quorvel")));
}

void TestHelpFallback::init()
{
    QVERIFY(Clear(InstalledHelpFile()));
}

void TestHelpFallback::cleanupTestCase()
{
    Clear(InstalledHelpFile());
}

void TestHelpFallback::lookup_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("errors");

    const QStringList none;
    const QStringList cannotOpen{QStringLiteral("Cannot open file Readme.txt.")};
    const QStringList installedLines{QStringLiteral("installed"), QStringLiteral("copy")};
    const QString installed = QStringLiteral("installed\r\ncopy\r\n");

    QTest::newRow("only the installed copy") << QString() << installed << installedLines << none;
    QTest::newRow("the current directory's file wins")
        << QStringLiteral("current\n") << installed << QStringList{QStringLiteral("current")} << none;
    QTest::newRow("an empty file in the current directory still wins")
        << QStringLiteral("empty") << installed << QStringList{QString()} << none;
    QTest::newRow("a folder named Readme.txt in the current directory")
        << QStringLiteral("folder") << installed << installedLines << none;
    QTest::newRow("a current file that opens but cannot be read")
        << QStringLiteral("read error") << installed << installedLines << none;
    QTest::newRow("neither") << QString() << QString() << BuiltInLines << cannotOpen;
    QTest::newRow("the installed copy is a folder")
        << QString() << QStringLiteral("folder") << BuiltInLines << cannotOpen;
    QTest::newRow("the installed copy opens but cannot be read")
        << QString() << QStringLiteral("read error") << BuiltInLines << cannotOpen;
    QTest::newRow("neither can be read")
        << QStringLiteral("folder") << QStringLiteral("read error") << BuiltInLines << cannotOpen;
}

void TestHelpFallback::lookup()
{
    QFETCH(QString, current);
    QFETCH(QString, installed);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, errors);

    CurrentDirGuard guard;
    QVERIFY(guard.isValid());
    QVERIFY(Put(QStringLiteral("Readme.txt"), current));
    QVERIFY(Put(InstalledHelpFile(), installed));

    TFHelp help;
    QCOMPARE(LoadReportingErrors(help), errors);
    QCOMPARE(Lines(help.HelpText), lines);
}

void TestHelpFallback::foundFromTheExecutableNotTheCurrentDirectory()
{
    // A current directory that itself looks like an installed bin/ folder,
    // with a help file at ../share/quorvel/ from there, while the
    // executable's prefix has none: that file is not the installed copy.
    CurrentDirGuard guard;
    QVERIFY(guard.isValid());
    QVERIFY(QDir().mkpath(QStringLiteral("bin")));
    QVERIFY(QDir().mkpath(QStringLiteral("share/quorvel")));
    QVERIFY(Put(QStringLiteral("share/quorvel/Readme.txt"), QStringLiteral("beside the current directory\n")));
    QVERIFY(QDir::setCurrent(QStringLiteral("bin")));

    TFHelp help;
    QCOMPARE(LoadReportingErrors(help), QStringList{QStringLiteral("Cannot open file Readme.txt.")});
    QCOMPARE(Lines(help.HelpText), BuiltInLines);
}

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (qEnvironmentVariableIsEmpty(PrefixVariable))
        return RunFromTemporaryPrefix(application.arguments());
    TestHelpFallback test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestHelpFallback.moc"
