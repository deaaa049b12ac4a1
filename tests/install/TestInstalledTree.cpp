// Checks run from inside an installed tree: check-installed-tree.sh copies
// this executable into the tree's bin/, beside the installed program, and
// runs it from an empty current directory, so that what start-up finds is
// what the installed layout provides. One case a process, named on the
// command line, because the quit that ends one run of the program would end
// the next run's event loop too:
//   icons              the installed PNG icons have their sizes and picture
//   installedHelpFile  start-up shows no error box, and Help shows the lines
//                      of the file named by QUORVEL_EXPECTED_HELP
//   noHelpFile         with no help file anywhere, start-up shows the error
//                      box and Help the built-in text
//   exampleLessons     the menu's example lessons are the installed ones,
//                      and each runs to its end
//   costPlot           the cost view's plot plugin is found from the
//                      program's own folder and draws the plot

#include "HelpFileFixture.h"
#include "HelpU.h"
#include "ICostPlot.h"
#include "TApplication.h"
#include "TCostView.h"
#include "TCostWindow.h"
#include "TExampleLessons.h"
#include "TFMain.h"
#include "TLessonActions.h"
#include "TLessonReader.h"
#include "TLessonRunner.h"
#include "TNarrationLine.h"
#include "TPredict.h"
#include "TProgram.h"
#include "TStartup.h"
#include "TStepGate.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSlider>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

using HelpFileFixture::Lines;

TApplication *Application = nullptr;

const QStringList Cases{QStringLiteral("icons"), QStringLiteral("installedHelpFile"), QStringLiteral("noHelpFile"),
                        QStringLiteral("exampleLessons"), QStringLiteral("costPlot")};

QString Installed(const QString &path)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../") + path;
}

// The lines of a text as the Help window splits them.
QStringList TextLines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.split(u'\n');
}

// What one run of the program showed.
struct RunSeen {
    QStringList errorBoxes;
    bool mainShown = false;
    bool helpShown = false;
    QStringList helpLines;
    bool watchdogFired = false;
    int result = -1;
};

// Runs the program as the installed one starts. Error boxes are read and
// closed as they come; once the main window shows, Help is opened from it,
// read and closed, and then the main window is closed, which ends the run.
RunSeen RunProgram()
{
    RunSeen seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &poll, [&seen] {
        auto *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            seen.errorBoxes.append(box->text());
            box->button(QMessageBox::Ok)->click();
            return;
        }
        if (auto *help = qobject_cast<TFHelp *>(modal); help && help->isVisible() && !seen.helpShown) {
            seen.helpShown = true;
            seen.helpLines = Lines(help->HelpText);
            help->windowHandle()->close();
            return;
        }
        TFMain *main = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == u"FMain")
                main = dynamic_cast<TFMain *>(widget);
        }
        if (seen.mainShown || !main || !main->isVisible())
            return;
        seen.mainShown = true;
        // Help runs modally inside the click; the poll above closes it.
        QTimer::singleShot(0, main, [main] {
            QTest::mouseClick(main->BHelp, Qt::LeftButton);
            main->close();
        });
    });
    poll.start(10);

    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &watchdog, [&seen] {
        seen.watchdogFired = true;
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->done(QDialog::Rejected);
        QCoreApplication::exit(1);
    });
    watchdog.start(20000);

    seen.result = RunQuorvel(*Application);
    return seen;
}

} // namespace

class TestInstalledTree : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void icons_data();
    void icons();
    void installedHelpFile();
    void noHelpFile();
    void exampleLessons();
    void costPlot();
};

void TestInstalledTree::initTestCase()
{
    QVERIFY2(QCoreApplication::applicationDirPath().endsWith(u"/bin"), "run from the installed tree's bin/");
    QVERIFY2(QFile::exists(Installed(QStringLiteral("bin/Quorvel"))), "copy this beside the installed program");
    QVERIFY2(QDir::current().isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             "run from an empty current directory");
}

void TestInstalledTree::icons_data()
{
    QTest::addColumn<int>("size");
    for (const int size : {16, 32, 48, 64, 128, 256})
        QTest::addRow("%dx%d", size, size) << size;
}

void TestInstalledTree::icons()
{
    QFETCH(int, size);
    const QString path = Installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/io.github.quorvel.Quorvel.png").arg(size));
    QImage icon;
    QVERIFY2(icon.load(path, "PNG"), qPrintable(path));
    QCOMPARE(icon.size(), QSize(size, size));
    QVERIFY(icon.hasAlphaChannel());
    // The root of the drawn tree is yellow and a node below it grey, at
    // points deep enough inside the circles to be one colour at any size;
    // the corners, outside the tree, are transparent.
    const auto at = [&icon, size](int x, int y) {
        return icon.pixelColor(x * size / 64, y * size / 64).name(QColor::HexArgb);
    };
    QCOMPARE(at(44, 14), QStringLiteral("#ffffd65a"));
    QCOMPARE(at(44, 38), QStringLiteral("#ffc0c0c0"));
    for (const QPoint corner : {QPoint(0, 0), QPoint(63, 0), QPoint(0, 63), QPoint(63, 63)})
        QCOMPARE(at(corner.x(), corner.y()), QStringLiteral("#00000000"));
}

void TestInstalledTree::installedHelpFile()
{
    const QString expectedPath = qEnvironmentVariable("QUORVEL_EXPECTED_HELP");
    QFile expected(expectedPath);
    QVERIFY2(expected.open(QIODevice::ReadOnly), "QUORVEL_EXPECTED_HELP names the help text that was installed");
    const QStringList lines = TextLines(QString::fromLatin1(expected.readAll()));
    QVERIFY(lines.size() > 2);
    QVERIFY(QFile::exists(Installed(QStringLiteral("share/quorvel/Readme.txt"))));

    const RunSeen seen = RunProgram();

    QVERIFY(!seen.watchdogFired);
    QCOMPARE(seen.errorBoxes, QStringList());
    QVERIFY(seen.mainShown);
    QVERIFY(seen.helpShown);
    QCOMPARE(seen.helpLines, lines);
    QCOMPARE(seen.result, 0);
}

void TestInstalledTree::noHelpFile()
{
    QVERIFY2(!QFile::exists(Installed(QStringLiteral("share/quorvel/Readme.txt"))), "remove the installed help text first");

    const RunSeen seen = RunProgram();

    QVERIFY(!seen.watchdogFired);
    QCOMPARE(seen.errorBoxes, QStringList{QStringLiteral("Cannot open file Readme.txt.")});
    QVERIFY(seen.mainShown);
    QVERIFY(seen.helpShown);
    QCOMPARE(seen.helpLines, (QStringList{QStringLiteral(" Quorvel"), QString()}));
    QCOMPARE(seen.result, 0);
}

void TestInstalledTree::exampleLessons()
{
    const QString folder = QDir::cleanPath(Installed(QStringLiteral("share/quorvel/lessons")));
    QCOMPARE(TExampleLessons::Folder(), folder);

    TProgram program;
    program.FMain.TBSpeed->setValue(0);
    program.FMain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&program.FMain));
    const QList<QAction *> examples = program.Lessons->ExampleActions();
    QVERIFY2(examples.size() >= 3, qPrintable(QString::number(examples.size())));
    // The examples tick Manual; every hold is let go as a user would.
    QObject::connect(program.FMain.Gate, &TStepGate::Entered, &program.FMain, [&program] {
        QTimer::singleShot(0, &program.FMain, [&program] { program.FMain.BName->click(); });
    });
    // The lectures' pauses are let go as well, and their questions (and
    // Predict's, which one of them turns on) answered by PageDown's action.
    QObject::connect(program.LessonRunner, &TLessonRunner::Waiting, &program.FMain, [&program] {
        if (program.LessonRunner->Paused())
            QTimer::singleShot(0, &program.FMain, [&program] { program.FMain.BName->click(); });
    });
    QObject::connect(program.Predict, &TPredict::Asked, &program.FMain, [&program] {
        QTimer::singleShot(0, &program.FMain, [&program] { program.Predict->ShowAnswer(); });
    });
    for (QAction *example : examples) {
        const QString path = example->toolTip();
        QCOMPARE(QFileInfo(path).absolutePath(), folder);
        QVERIFY2(TLessonReader::Read(path).Ok(), qPrintable(path));
        QSignalSpy ended(program.LessonRunner, &TLessonRunner::Ended);
        example->trigger();
        QVERIFY2(program.LessonRunner->Running(), qPrintable(path));
        QVERIFY(ended.wait(20000));
        QVERIFY2(program.Narration->Sentence().endsWith(
                     QStringLiteral("End of the lesson %1.").arg(QFileInfo(path).fileName())),
                 qPrintable(program.Narration->Sentence()));
    }
}

void TestInstalledTree::costPlot()
{
    TProgram program;
    program.FMain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&program.FMain));
    program.Cost->Toggle();
    TCostWindow *window = program.Cost->Window();
    QVERIFY(window);
    QVERIFY2(window->Plot(), qPrintable(program.Cost->PluginFolders.join(u' ')));
    QVERIFY(!window->Plot()->Picture().isNull());
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    Application = &application;
    const QStringList arguments = application.arguments();
    int chosen = 0;
    for (const QString &argument : arguments.mid(1)) {
        for (const QString &name : Cases)
            chosen += argument == name || argument.startsWith(name + u':');
    }
    const bool onlyAsking = arguments.contains(QStringLiteral("-functions"))
                            || arguments.contains(QStringLiteral("-help"));
    if (chosen != 1 && !onlyAsking) {
        qCritical("name exactly one case: %s", qPrintable(Cases.join(u' ')));
        return 2;
    }
    TestInstalledTree test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestInstalledTree.moc"
