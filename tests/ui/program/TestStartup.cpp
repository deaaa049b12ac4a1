// The program's start-up as the real program runs it, from RunQuorvel to the
// end of its event loop: with and without the help file in the current
// directory. Each case runs the whole program once and needs a process of its
// own, because the quit that ends one run would end the next run's loop too;
// run without a case name, the program runs itself once per case.

#include "AboutU.h"
#include "ErrorBox.h"
#include "HelpFileFixture.h"
#include "HelpU.h"
#include "TApplication.h"
#include "TFMain.h"
#include "TStartup.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

using HelpFileFixture::Lines;
using HelpFileFixture::CurrentDirGuard;

TApplication *Application = nullptr;

const QStringList Cases{QStringLiteral("withoutHelpFile"), QStringLiteral("withHelpFile")};

template <typename T>
T *FindTopLevel(const std::function<bool(QWidget *)> &matches = {})
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *found = dynamic_cast<T *>(widget);
        if (found && (!matches || matches(widget)))
            return found;
    }
    return nullptr;
}

TFMain *FindMain()
{
    return FindTopLevel<TFMain>([](QWidget *widget) { return widget->objectName() == u"FMain"; });
}

// What one error box showed, and how far start-up had got when it did.
struct ErrorBoxSeen {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool mainExists = false;
    bool mainVisible = false;
    bool aboutExists = false;
    bool helpExists = false;
    bool iconSet = false;
};

// Everything the run showed, collected while it ran and checked after it
// has ended.
struct RunSeen {
    QList<ErrorBoxSeen> boxes;
    bool mainShown = false;
    bool dialogsMadeBeforeOpened = false;
    QStringList helpLines;
    bool helpShown = false;
    bool aboutShown = false;
    bool mainRefusedWhileAbout = false;
    bool mainEnabledAfterAbout = false;
    bool iconAtTheEnd = false;
    bool binaryViewAtTheEnd = false;
    bool scriptFinished = false;
    bool watchdogFired = false;
    int result = -1;
};

// Shows a modal dialog of the given type by clicking its button in the main
// window, runs the action once it is up, and closes it past its own handlers
// if the action leaves it open. Returns whether the dialog was shown at all.
// The dialog is looked for only once it is shown: the program makes it when
// it is first opened.
template <typename T>
bool DriveDialog(QPushButton *opener, const std::function<void(T &)> &whileShown)
{
    bool shown = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, opener, [&] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (shown || !dialog || !dialog->isVisible())
            return;
        shown = true;
        whileShown(*dialog);
    });
    poll.start(10);
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, opener, [] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget()))
            dialog->QDialog::done(QDialog::Rejected);
    });
    rescue.start(10000);
    QTest::mouseClick(opener, Qt::LeftButton);
    return shown;
}

// Runs the program in the current directory. Error boxes are read and
// closed as they come; once the main window shows, Help and About are opened
// from it and closed, and then the main window is closed, which must end the
// program's event loop.
RunSeen RunProgram()
{
    RunSeen seen;
    bool scriptStarted = false;

    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (!box || !box->isVisible())
                continue;
            const TFMain *main = FindMain();
            seen.boxes.append({box->text(), box->windowTitle(), box->icon(), main != nullptr,
                               main && main->isVisible(), FindTopLevel<TFAbout>() != nullptr,
                               FindTopLevel<TFHelp>() != nullptr, !QApplication::windowIcon().isNull()});
            box->button(QMessageBox::Ok)->click();
        }
        TFMain *main = FindMain();
        if (scriptStarted || !main || !main->isVisible())
            return;
        scriptStarted = true;
        seen.mainShown = true;
        seen.dialogsMadeBeforeOpened = FindTopLevel<TFAbout>() || FindTopLevel<TFHelp>();
        QTimer::singleShot(0, main, [&seen, main] {
            seen.helpShown = DriveDialog<TFHelp>(main->BHelp, [&seen](TFHelp &help) {
                seen.helpLines = Lines(help.HelpText);
                help.windowHandle()->close();
            });
            seen.aboutShown = DriveDialog<TFAbout>(main->BAbout, [&seen, main](TFAbout &about) {
                seen.mainRefusedWhileAbout = !main->FormEnabled();
                QTest::mouseClick(about.Button1, Qt::LeftButton);
            });
            seen.mainEnabledAfterAbout = main->FormEnabled();
            // Long after the first frame.
            seen.iconAtTheEnd = !QApplication::windowIcon().isNull();
            // The binary view comes with the frame after the first.
            const QWidget *binary = main->findChild<QWidget *>(QStringLiteral("BinaryView"));
            seen.binaryViewAtTheEnd = binary && binary->isVisible();
            seen.scriptFinished = true;
            main->close();
        });
    });
    poll.start(20);

    // Ends a run that hangs: closes whatever dialog is up and the main window.
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, &watchdog, [&seen] {
        seen.watchdogFired = true;
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->QDialog::done(QDialog::Rejected);
        else if (TFMain *main = FindMain())
            main->close();
    });
    watchdog.start(30000);

    seen.result = RunQuorvel(*Application);
    return seen;
}

// Runs every case in a process of its own, passing on the other arguments.
int RunEachCaseAlone(const QStringList &arguments)
{
    int failures = 0;
    for (const QString &name : Cases) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), arguments.mid(1) << name);
        if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
            ++failures;
    }
    return failures;
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void withoutHelpFile();
    void withHelpFile();

private:
    void CheckCommonRun(const RunSeen &seen);
};

void TestStartup::CheckCommonRun(const RunSeen &seen)
{
    QVERIFY(!seen.watchdogFired);
    QVERIFY(seen.mainShown);
    QVERIFY2(seen.scriptFinished, "the program's event loop ended before the main window was closed");
    QVERIFY(seen.helpShown);
    QVERIFY(seen.aboutShown);
    QVERIFY(seen.mainRefusedWhileAbout);
    QVERIFY(seen.mainEnabledAfterAbout);
    QVERIFY2(seen.iconAtTheEnd, "the window icon was never set");
    QVERIFY2(seen.binaryViewAtTheEnd, "the binary view was never shown");
    // Closing the main window ends the program's event loop normally.
    QCOMPARE(seen.result, 0);
}

void TestStartup::withoutHelpFile()
{
    CurrentDirGuard current;
    QVERIFY(current.isValid());
    QVERIFY(!QFile::exists(QStringLiteral("Readme.txt")));

    const RunSeen seen = RunProgram();

    QCOMPARE(seen.boxes.size(), 1);
    const ErrorBoxSeen &box = seen.boxes.first();
    QCOMPARE(box.text, QStringLiteral("Cannot open file Readme.txt."));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.caption, ApplicationTitle(QCoreApplication::applicationFilePath()));
    QVERIFY(!box.caption.isEmpty());
    // Reported while the Help window is created: the main and About windows
    // exist by then, and nothing has been shown yet.
    QVERIFY(box.mainExists);
    QVERIFY(box.aboutExists);
    QVERIFY(box.helpExists);
    QVERIFY(!box.mainVisible);
    // The icon waits for the main window's first frame.
    QVERIFY(!box.iconSet);

    CheckCommonRun(seen);
    QCOMPARE(seen.helpLines, (QStringList{QStringLiteral(" Quorvel"), QString()}));
}

void TestStartup::withHelpFile()
{
    // The tests start in the source folder, next to the shipped help file.
    QFile shipped(QStringLiteral("Readme.txt"));
    QVERIFY2(shipped.open(QIODevice::ReadOnly), "run from the source folder");
    const QByteArray bytes = shipped.readAll();
    shipped.close();
    QString firstLine = QString::fromLatin1(bytes.left(bytes.indexOf('\n')));
    if (firstLine.endsWith(u'\r'))
        firstLine.chop(1);
    QVERIFY(!firstLine.isEmpty());

    CurrentDirGuard current;
    QVERIFY(current.isValid());
    {
        QFile copy(QStringLiteral("Readme.txt"));
        QVERIFY(copy.open(QIODevice::WriteOnly));
        QCOMPARE(copy.write(bytes), bytes.size());
    }

    const RunSeen seen = RunProgram();

    QStringList texts;
    for (const ErrorBoxSeen &box : seen.boxes)
        texts.append(box.text);
    QCOMPARE(texts, QStringList());
    // The first frame needs neither About nor Help: each is made when first opened.
    QVERIFY(!seen.dialogsMadeBeforeOpened);
    CheckCommonRun(seen);
    QVERIFY(seen.helpLines.size() > 2);
    QCOMPARE(seen.helpLines.first(), firstLine);
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    Application = &application;
    const QStringList arguments = application.arguments();
    bool caseChosen = false;
    for (const QString &argument : arguments.mid(1)) {
        for (const QString &name : Cases)
            caseChosen = caseChosen || argument == name || argument.startsWith(name + u':');
    }
    // Listing the cases and the like needs no run of the program.
    const bool onlyAsking = arguments.contains(QStringLiteral("-functions"))
                            || arguments.contains(QStringLiteral("-help"))
                            || arguments.contains(QStringLiteral("--help"));
    if (!caseChosen && !onlyAsking)
        return RunEachCaseAlone(arguments);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestStartup.moc"
