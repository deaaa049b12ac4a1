// The choices kept between runs: each is restored by the next program object
// after the first one's main window closed, the core's controls are not,
// a settings file that cannot be read or holds nonsense is passed over
// without an error box, a remembered window place off every screen is not
// used, and Reset choices brings the defaults back. Every case starts from
// an empty settings file in this process's own settings folder.

#include "ChoicesText.h"
#include "MainWindowFixture.h"
#include "OffscreenScreens.h"
#include "ProgramFixture.h"
#include "TApplication.h"
#include "TAreaMenu.h"
#include "TChoices.h"
#include "TCostView.h"
#include "TCostWindow.h"
#include "TDiy.h"
#include "TFMain.h"
#include "TSmoothMoves.h"
#include "THistoryExports.h"
#include "TPredict.h"
#include "TPresent.h"
#include "TProgram.h"
#include "TPseudocodeWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSettings>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace MainWindowFixture;

namespace {

using TChange = std::function<void(TProgram &, const QString &folder)>;
using TReading = std::function<QString(TProgram &)>;

// Counts the error boxes shown while it lives and closes each, so that a
// box would fail the case instead of holding it.
class TErrorBoxWatch {
public:
    // The timer keeps firing inside a box's own nested event loop, so a box opened with exec() is
    // closed from within and the code that opened it goes on. A rejected box is hidden, so the
    // next tick does not count it again.
    TErrorBoxWatch()
    {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            // qobject_cast gives null for no modal widget and for a modal dialog of another kind,
            // so such ticks do nothing and only message boxes are counted.
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                ++shown_;
                box->reject();
            }
        });
        poll_.start(5);
    }
    int Shown() const { return shown_; }

private:
    // Ends the polling when the watch goes out of scope: the handler uses this object, and
    // destroying the timer drops the connection. Boxes are therefore counted only within the
    // enclosing block.
    QTimer poll_;
    int shown_ = 0;
};

// The path is asked of the program's own store, so that what a test writes, removes or reads is
// the very file the next program object opens.
QString SettingsFile()
{
    return TChoices::Open()->fileName();
}

void Forget()
{
    // The result is ignored because a missing file is the wanted state. A folder in that place is
    // not removed by this call, which is why unusableFile clears its own.
    QFile::remove(SettingsFile());
}

// The program ended as a user ends it, which writes its choices.
void Close(TProgram &program)
{
    program.FMain.close();
    // The window may stay open for a while after close(), so this runs the event loop until it is
    // hidden or the wait fails.
    QTRY_VERIFY(!program.FMain.isVisible());
}

bool PseudocodeOpen(TProgram &program)
{
    return program.Pseudocode->isVisible();
}

// What the choices and the core's controls read, in one line.
QString Everything(TProgram &program)
{
    TFMain &window = program.FMain;
    // Booleans print as 0 or 1. With nothing stored, the smooth part reads "0 1": off in the main
    // window, on in the presentation view. The last three texts go in through one arg() call,
    // which does not search inserted text for further place markers, so a % in a folder name does
    // no harm.
    return QStringLiteral("predict %1, diy %2, smooth %3, pseudocode %4, speed %5, manual %6, counts %7 %8, exports %9")
        .arg(program.Predict->Box()->isChecked())
        .arg(program.Diy->Box()->isChecked())
        .arg(QStringLiteral("%1 %2").arg(program.Glide->Enabled()).arg(program.PresentGlide->Enabled()))
        .arg(PseudocodeOpen(program))
        .arg(window.TBSpeed->value())
        .arg(window.CBManual->isChecked())
        .arg(window.ENodeN1->text(), window.ENodeN2->text(), program.Exports->Folder());
}

// A program as it starts with nothing stored.
QString Defaults()
{
    // The stored choices have to go before the program object is made, since it restores them
    // while it starts.
    Forget();
    TProgram program;
    program.FMain.show();
    // QVERIFY returns no value and cannot be used in a function that returns a string. The text
    // returned instead matches no real reading, so the caller's comparison fails and shows the
    // cause.
    if (!QTest::qWaitForWindowExposed(&program.FMain))
        return QStringLiteral("not shown");
    return Everything(program);
}

void WriteFile(const QByteArray &contents)
{
    // The settings folder may not exist yet, and opening a file does not create it. mkpath also
    // succeeds when the folder is already there.
    QDir().mkpath(QFileInfo(SettingsFile()).absolutePath());
    QFile file(SettingsFile());
    // The file is flushed and closed when this function returns, so a program made afterwards
    // reads the whole contents.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(contents), contents.size());
}

// Saves the cost view's figures through its menu action, answering its save
// dialog with path.
void SaveCostFigures(TProgram &program, const QString &path)
{
    // The action belongs to the view's window, which has to exist first. The check keeps an
    // already open view from being toggled again, as when one case saves figures and then asks for
    // the next folder.
    if (!program.Cost->Window())
        program.Cost->Toggle();
    // The path is captured by value because the hook stays installed after this function has
    // returned.
    program.Cost->AskPath = [path](const QString &, const QString &, const QString &) { return path; };
    program.Cost->Window()->SaveCsv->trigger();
}

// The folder the cost view's next save dialog opens in; the dialog is
// cancelled. The figures are asked for: the plot's plugin is not beside this
// test, and without it the plot's exports are disabled.
QString NextCostFolder(TProgram &program)
{
    if (!program.Cost->Window())
        program.Cost->Toggle();
    QString suggested;
    program.Cost->AskPath = [&suggested](const QString &, const QString &offered, const QString &) {
        suggested = offered;
        return QString();
    };
    program.Cost->Window()->SaveCsv->trigger();
    // Only the folder of the offered name counts: an offer of "/tmp/a/figures/costs.csv" gives
    // "/tmp/a/figures".
    return QFileInfo(suggested).absolutePath();
}

// The folder the picture's next save dialog opens in; the dialog is cancelled.
QString NextPictureFolder(TProgram &program)
{
    QString suggested;
    program.Exports->AskPath = [&suggested](const QString &, const QString &offered, const QString &) {
        suggested = offered;
        return QString();
    };
    program.Exports->SavePicture->trigger();
    return QFileInfo(suggested).absolutePath();
}


// What a settings file of some odd kind is made as, in the file's place.
using TMaker = std::function<void(const QString &path)>;

// The program's own keys, and no others.
const QStringList OwnKeys = {QStringLiteral("DoItYourself"), QStringLiteral("Exports/Folder"),
                             QStringLiteral("Predict"), QStringLiteral("Pseudocode/Open"),
                             QStringLiteral("SmoothMoves/MainWindow"), QStringLiteral("SmoothMoves/PresentationView")};

QString OwnFile()
{
    return TChoices::FileName();
}

// Whatever is in the settings file's place goes, without reading it.
void RemoveOwnFile()
{
    std::error_code ignored;
    std::filesystem::remove_all(QFile::encodeName(OwnFile()).toStdString(), ignored);
}

struct TChildRun {
    bool Finished = false;
    QString Out;
    QString Err;
    qint64 Milliseconds = 0;
};

// The program in a process of its own, which makes one change; "close" ends
// its run as a user does, "wait" leaves it waiting until it is killed.
TChildRun RunChild(const QString &end, const QStringList &change, QProcess *kept = nullptr)
{
    static QTemporaryDir runtime;
    QProcess own;
    QProcess &child = kept ? *kept : own;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    child.setProcessEnvironment(environment);
    TChildRun run;
    QElapsedTimer clock;
    clock.start();
    child.start(QStringLiteral(QUORVEL_CHOICES_CHILD), QStringList{end} + change);
    if (end == QLatin1String("wait")) {
        // Until the change is made and written, then the caller kills it.
        while (!run.Out.contains(QLatin1String("\nchanged\n")) && child.state() != QProcess::NotRunning
               && clock.elapsed() < 20000) {
            child.waitForReadyRead(1000);
            run.Out += QString::fromLocal8Bit(child.readAllStandardOutput());
        }
        run.Finished = run.Out.contains(QLatin1String("\nchanged\n"));
    } else {
        run.Finished = child.waitForFinished(20000);
        if (!run.Finished) {
            child.kill();
            child.waitForFinished();
        }
        run.Out = QString::fromLocal8Bit(child.readAllStandardOutput());
    }
    run.Milliseconds = clock.elapsed();
    // The offscreen platform's own notes on what it cannot do are no fault.
    const QStringList lines = QString::fromLocal8Bit(child.readAllStandardError()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (!line.isEmpty() && !line.startsWith(QLatin1String("This plugin does not support")))
            run.Err += line + QLatin1Char('\n');
    }
    return run;
}

// How long the program takes to start and end with no settings file.
qint64 OrdinaryRun()
{
    static const qint64 milliseconds = [] {
        RemoveOwnFile();
        const qint64 first = RunChild(QStringLiteral("close"), {QStringLiteral("diy")}).Milliseconds;
        RemoveOwnFile();
        return first;
    }();
    return milliseconds;
}

// A device that reads as endless zeros. Root, who may replace /dev/zero
// itself, gets one of its own beside the settings file, so that a program
// that wrote through the link would spoil only that one.
QString ZeroDevice()
{
    if (::geteuid() != 0)
        return QStringLiteral("/dev/zero");
    return QFileInfo(OwnFile()).absolutePath() + QStringLiteral("/zero");
}

bool MakeZeroDevice()
{
    if (::geteuid() != 0)
        return true;
    QFile::remove(ZeroDevice());
    return ::mknod(QFile::encodeName(ZeroDevice()).constData(), S_IFCHR | 0666, ::makedev(1, 5)) == 0;
}

QString FileType(const QString &path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("missing");
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("link");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("pipe");
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("folder");
    if (S_ISCHR(status.st_mode))
        return QStringLiteral("device");
    return S_ISREG(status.st_mode) ? QStringLiteral("file") : QStringLiteral("other");
}

} // namespace

Q_DECLARE_METATYPE(TChange)
Q_DECLARE_METATYPE(TReading)
Q_DECLARE_METATYPE(TMaker)

class TestChoices : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void settingsAreThisProcesssOwn();
    void keptOverARestart_data();
    void keptOverARestart();
    void keptWhenTheCloseWaitsForACommand();
    void windowPlaceOffEveryScreen();
    void unusableFile_data();
    void unusableFile();
    void resetChoices();
    void startedProgramSeesStoredChoices();
    void exportsShareOneFolder_data();
    void exportsShareOneFolder();
    void cleanup();
    void fileNameIsTheToolkitsOwn();
    void valuesReadBackAsWritten_data();
    void valuesReadBackAsWritten();
    void oddSettingsFile_data();
    void oddSettingsFile();
    void keptThroughAKill_data();
    void keptThroughAKill();

private:
    // Parent of the temporary folders the cases make, so their saved files stay together and go
    // when the test object is destroyed.
    QTemporaryDir folders_;
};

void TestChoices::initTestCase()
{
    // The main windows closed here must not end anything.
    QApplication::setQuitOnLastWindowClosed(false);
    // Each case that saves files builds its folder's template from this one, so without it they
    // could not run.
    QVERIFY(folders_.isValid());
}

// QtTest calls this before every data row as well, not just once for each test function, so a row
// cannot see the choices stored by the row before it.
void TestChoices::init()
{
    Forget();
}

// The other cases remove and overwrite the settings file, so it has to lie in the folder set aside
// for this process and not under the user's home.
void TestChoices::settingsAreThisProcesssOwn()
{
    const QString own = qEnvironmentVariable("QUORVEL_TEST_SETTINGS");
    QVERIFY(!own.isEmpty());
    // The slash makes the match end at a folder name: with "/tmp/own" set aside, a file in
    // "/tmp/own2" does not pass.
    QVERIFY2(SettingsFile().startsWith(own + QLatin1Char('/')), qPrintable(SettingsFile()));
    QVERIFY(!SettingsFile().startsWith(QDir::homePath()));
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), own);
}

void TestChoices::keptOverARestart_data()
{
    QTest::addColumn<TChange>("change");
    QTest::addColumn<TReading>("reading");
    QTest::addColumn<QString>("expected");

    const TReading predict = [](TProgram &program) {
        return QStringLiteral("predict %1, diy %2")
            .arg(program.Predict->Box()->isChecked())
            .arg(program.Diy->Box()->isChecked());
    };
    QTest::newRow("Predict ticked") << TChange([](TProgram &program, const QString &) {
        QTest::keyClick(&program.FMain, Qt::Key_P);
    }) << predict << QStringLiteral("predict 1, diy 0");
    QTest::newRow("Do it yourself ticked") << TChange([](TProgram &program, const QString &) {
        QTest::keyClick(&program.FMain, Qt::Key_D);
    }) << predict << QStringLiteral("predict 0, diy 1");
    QTest::newRow("Predict, then Do it yourself instead") << TChange([](TProgram &program, const QString &) {
        QTest::keyClick(&program.FMain, Qt::Key_P);
        QTest::keyClick(&program.FMain, Qt::Key_D);
    }) << predict << QStringLiteral("predict 0, diy 1");
    QTest::newRow("Predict ticked and unticked") << TChange([](TProgram &program, const QString &) {
        QTest::keyClick(&program.FMain, Qt::Key_P);
        QTest::keyClick(&program.FMain, Qt::Key_P);
    }) << predict << QStringLiteral("predict 0, diy 0");

    const TReading smooth = [](TProgram &program) {
        return QStringLiteral("main window %1 (ticked %2), presentation view %3 (ticked %4)")
            .arg(program.Glide->Enabled())
            .arg(program.Glide->Action()->isChecked())
            .arg(program.PresentGlide->Enabled())
            .arg(program.PresentGlide->Action()->isChecked());
    };
    QTest::newRow("smooth moves turned on in the main window") << TChange([](TProgram &program, const QString &) {
        program.Glide->Action()->trigger();
    }) << smooth << QStringLiteral("main window 1 (ticked 1), presentation view 1 (ticked 1)");
    QTest::newRow("smooth moves turned off in the presentation view")
        << TChange([](TProgram &program, const QString &) { program.PresentGlide->Action()->trigger(); }) << smooth
        << QStringLiteral("main window 0 (ticked 0), presentation view 0 (ticked 0)");

    const TReading pseudocode = [](TProgram &program) {
        if (!program.Pseudocode->isVisible())
            return QStringLiteral("closed");
        return QStringLiteral("open at %1, %2").arg(program.Pseudocode->x()).arg(program.Pseudocode->y());
    };
    QTest::newRow("pseudocode moved and left open") << TChange([](TProgram &program, const QString &) {
        QTest::keyClick(&program.FMain, Qt::Key_F2);
        QTRY_VERIFY(program.Pseudocode->isVisible());
        program.Pseudocode->move(1100, 500);
    }) << pseudocode << QStringLiteral("open at 1100, 500");
    QTest::newRow("pseudocode opened and closed") << TChange([](TProgram &program, const QString &) {
        QTest::keyClick(&program.FMain, Qt::Key_F2);
        QTRY_VERIFY(program.Pseudocode->isVisible());
        program.Pseudocode->move(1100, 500);
        QTest::keyClick(&program.FMain, Qt::Key_F2);
        QTRY_VERIFY(!program.Pseudocode->isVisible());
    }) << pseudocode << QStringLiteral("closed");

    const TReading screen = [](TProgram &program) { return program.Present->ChosenScreen; };
    QTest::newRow("screen chosen for the presentation view") << TChange([](TProgram &program, const QString &) {
        QMenu *menu = program.Present->ScreenMenu();
        emit menu->aboutToShow();
        QVERIFY(!menu->actions().isEmpty());
        menu->actions().front()->trigger();
    }) << screen << QStringLiteral("screen0");

    const TReading exports = [](TProgram &program) { return program.Exports->Folder(); };
    QTest::newRow("folder of the last picture saved") << TChange([](TProgram &program, const QString &folder) {
        CreateHeap(program.FMain, 3);
        QVERIFY(QDir(folder).mkpath(QStringLiteral("pictures")));
        QVERIFY(program.Exports->SavePictureTo(folder + QStringLiteral("/pictures/heap.png")));
    }) << exports << QStringLiteral("FOLDER/pictures");
    QTest::newRow("folder removed before the next run") << TChange([](TProgram &program, const QString &folder) {
        CreateHeap(program.FMain, 3);
        QVERIFY(QDir(folder).mkpath(QStringLiteral("gone")));
        QVERIFY(program.Exports->SavePictureTo(folder + QStringLiteral("/gone/heap.png")));
        QVERIFY(QDir(folder + QStringLiteral("/gone")).removeRecursively());
    }) << exports << THistoryExports::DefaultFolder();

    QTest::newRow("folder of a failed save is not kept") << TChange([](TProgram &program, const QString &folder) {
        CreateHeap(program.FMain, 3);
        QVERIFY(program.Exports->SavePictureTo(folder + QStringLiteral("/heap.png")));
        TErrorBoxWatch boxes;
        QVERIFY(!program.Exports->SavePictureTo(folder + QStringLiteral("/no such folder/heap.png")));
        QCOMPARE(boxes.Shown(), 1);
    }) << exports << QStringLiteral("FOLDER");
    QTest::newRow("folder of the last cost figures saved") << TChange([](TProgram &program, const QString &folder) {
        CreateHeap(program.FMain, 3);
        QVERIFY(QDir(folder).mkpath(QStringLiteral("figures")));
        SaveCostFigures(program, folder + QStringLiteral("/figures/costs.csv"));
        QVERIFY(QFile::exists(folder + QStringLiteral("/figures/costs.csv")));
    }) << exports << QStringLiteral("FOLDER/figures");
    QTest::newRow("speed, Manual and counts are not kept") << TChange([](TProgram &program, const QString &) {
        program.FMain.TBSpeed->setValue(4);
        program.FMain.CBManual->setChecked(true);
        program.FMain.ENodeN1->setText(QStringLiteral("21"));
        program.FMain.ENodeN2->setText(QStringLiteral("9"));
    }) << TReading(Everything) << QStringLiteral("DEFAULTS");
}

void TestChoices::keptOverARestart()
{
    QFETCH(TChange, change);
    QFETCH(TReading, reading);
    QFETCH(QString, expected);
    QTemporaryDir folder(folders_.filePath(QStringLiteral("run-XXXXXX")));
    // For a folder "/tmp/run-a1b2c3", the text "FOLDER/pictures" becomes
    // "/tmp/run-a1b2c3/pictures". The data function cannot fill this in, as the folder is made
    // anew for each row.
    expected.replace(QLatin1String("FOLDER"), folder.path());
    // Read before the first program is made, so the two do not run side by side and the settings
    // file is removed before the change is stored, not after.
    if (expected == QLatin1String("DEFAULTS"))
        expected = Defaults();
    {
        // The block destroys this program before the next one is made, so what the second one
        // shows comes from the settings file and not from shared state.
        TProgram program;
        QVERIFY(ProgramFixture::ShowProgram(program));
        change(program, folder.path());
        // A failed QVERIFY inside a row's change returns only from that lambda. This check ends
        // the test there, before a half-made change is compared.
        if (QTest::currentTestFailed())
            return;
        Close(program);
    }
    TProgram program;
    program.FMain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&program.FMain));
    // Retried because a remembered window is reopened by a queued call after the start, so the
    // first reading can still say "closed".
    QTRY_COMPARE(reading(program), expected);
}

void TestChoices::keptWhenTheCloseWaitsForACommand()
{
    // Made before both programs and so destroyed after them: the known keys stay in place for as
    // long as a program can draw one.
    InjectedKeys keys(SpreadKeys());
    {
        TProgram program;
        QVERIFY(ProgramFixture::ShowProgram(program));
        QTest::keyClick(&program.FMain, Qt::Key_P);
        CreateHeap(program.FMain, 6);
        // Ticked only once the heap stands, so that the union is the command that stops for manual
        // steps.
        program.FMain.CBManual->setChecked(true);
        program.FMain.ENodeN2->setText(QStringLiteral("5"));
        // Stays empty if the timer's handler has not run, which the comparison with false below
        // tells apart from a close that was put off.
        std::optional<bool> closedAtOnce;
        // Closed while the union holds at its first manual pause: the close
        // waits for the command, which then runs out, and the choices are
        // those of the end, made after the close was asked for.
        QTimer::singleShot(0, &program.FMain, [&program, &closedAtOnce] {
            program.FMain.close();
            closedAtOnce = !program.FMain.isVisible();
            // Predict was ticked before the close was asked for, and this click swaps it for Do it
            // yourself. The next program therefore shows which moment was stored: "diy 1" for the
            // end, "predict 1" for the request.
            program.Diy->Box()->click();
            // Releases the union from its manual pause, so that it can run to its end and the
            // waiting close can follow.
            program.FMain.CBManual->setChecked(false);
        });
        // The click returns only when the union has ended. Its handler runs the event loop while
        // it pauses, and that is where the zero timer above fires.
        QTest::mouseClick(program.FMain.BUnion, Qt::LeftButton);
        QCOMPARE(closedAtOnce, std::optional<bool>(false));
        // 6 + 5 = 11 keys: the pending close let the union finish and did not cut it short.
        QCOMPARE(program.FMain.CurrentHeap->Count, 11);
        QTRY_VERIFY(!program.FMain.isVisible());
    }
    TProgram program;
    // The window is not shown here, because the boxes are restored when the program object is
    // made.
    QVERIFY(program.Diy->Box()->isChecked());
    QVERIFY(!program.Predict->Box()->isChecked());
}

void TestChoices::windowPlaceOffEveryScreen()
{
    // Both numbers are valid, but Left=1900 leaves only 20 pixels of the 1920 wide screen for the
    // window.
    WriteFile("[Pseudocode]\nOpen=true\nLeft=1900\nTop=200\n");
    TProgram program;
    program.FMain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&program.FMain));
    // Opened again, but where the program puts it, since half of it would be off the screen.
    QTRY_VERIFY(PseudocodeOpen(program));
    // The whole frame has to fit the usable area, not just the window's corner, and it must not
    // cover the main window either.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(screen.contains(program.Pseudocode->frameGeometry()),
             qPrintable(QStringLiteral("at %1, %2").arg(program.Pseudocode->x()).arg(program.Pseudocode->y())));
    QVERIFY(!program.Pseudocode->frameGeometry().intersects(program.FMain.frameGeometry()));
}

void TestChoices::unusableFile_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("asFolder");
    QTest::addColumn<QString>("expected");

    // What a program reads with nothing stored, so most rows expect a bad file to act like no
    // file.
    const QString nothing = QStringLiteral("predict 0, diy 0, pseudocode 0");
    // The length is given because the text starts with a zero byte; without it, the array would
    // end there and be empty.
    QTest::newRow("bytes of no text") << QByteArray("\x00\xff\xfe[\x01=\x02\n\x80\x81", 10) << false << nothing;
    QTest::newRow("lines of no settings") << QByteArray("=true\n[Pseudocode\n=\n\\\n") << false << nothing;
    // The word true is what counts as ticked in these rows: DoItYourself=1 and Open=yes both read
    // as 0.
    QTest::newRow("wrong types") << QByteArray("[General]\nPredict=maybe\nDoItYourself=1\n"
                                               "[SmoothMoves]\nMainWindow=@Invalid()\nPresentationView=0\n"
                                               "[Pseudocode]\nOpen=yes\n")
                                 << false << nothing;
    // Open=true alone is not enough: with one coordinate unreadable, the window stays closed. A
    // readable place off the screen is treated differently, since windowPlaceOffEveryScreen
    // expects the window open elsewhere.
    QTest::newRow("place that is no number") << QByteArray("[Pseudocode]\nOpen=true\nLeft=12px\nTop=40\n") << false
                                             << nothing;
    // 99999999999 is beyond the largest 32-bit integer, 2147483647. The good Left value does not
    // save the place.
    QTest::newRow("place out of range") << QByteArray("[Pseudocode]\nOpen=true\nLeft=40\nTop=99999999999\n")
                                        << false << nothing;
    // The expected text does not name the folder; the test body compares it with the default for
    // every row.
    QTest::newRow("folder that is relative")
        << QByteArray("[Exports]\nFolder=pictures\n") << false << nothing;
    // Each value is judged by itself: Predict=true is kept although DoItYourself=on beside it is
    // dropped.
    QTest::newRow("one good value among nonsense") << QByteArray("[General]\nPredict=true\nDoItYourself=on\n")
                                                   << false << QStringLiteral("predict 1, diy 0, pseudocode 0");
    QTest::newRow("folder in the file's place") << QByteArray() << true << nothing;
}

void TestChoices::unusableFile()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, asFolder);
    QFETCH(QString, expected);
    if (asFolder)
        QVERIFY(QDir().mkpath(SettingsFile()));
    else
        WriteFile(contents);
    // Declared outside the program's block, so that boxes from its start, its run and its close
    // are all counted.
    TErrorBoxWatch boxes;
    {
        TProgram program;
        QVERIFY(ProgramFixture::ShowProgram(program));
        // The queued reopening of a remembered window has had its turn.
        QCoreApplication::processEvents();
        QCOMPARE(QStringLiteral("predict %1, diy %2, pseudocode %3")
                     .arg(program.Predict->Box()->isChecked())
                     .arg(program.Diy->Box()->isChecked())
                     .arg(PseudocodeOpen(program)),
                 expected);
        QVERIFY(!program.Glide->Enabled());
        QCOMPARE(program.Exports->Folder(), THistoryExports::DefaultFolder());
        // The program goes on as usual, and its end writes nothing it cannot.
        CreateHeap(program.FMain, 5);
        QCOMPARE(program.FMain.CurrentHeap->Count, 5);
        // Every row ends with Do it yourself ticked and Predict not. In the row that starts with
        // "predict 1, diy 0", the key swaps the two, so the same final check fits all the files.
        QTest::keyClick(&program.FMain, Qt::Key_D);
        Close(program);
    }
    QCOMPARE(boxes.Shown(), 0);
    if (asFolder) {
        // Still a folder after the close: the program neither replaced it nor put up a box about
        // it.
        QVERIFY(QFileInfo(SettingsFile()).isDir());
        // Has to be done here, since init() removes only a file and the next case would start with
        // this folder in the way.
        QVERIFY(QDir(SettingsFile()).removeRecursively());
        return;
    }
    // A file of nonsense gives way to the choices of the run that read it.
    TProgram program;
    QVERIFY(program.Diy->Box()->isChecked());
    QVERIFY(!program.Predict->Box()->isChecked());
}

void TestChoices::resetChoices()
{
    QTemporaryDir folder(folders_.filePath(QStringLiteral("run-XXXXXX")));
    {
        TProgram program;
        QVERIFY(ProgramFixture::ShowProgram(program));
        QTest::keyClick(&program.FMain, Qt::Key_P);
        QTest::keyClick(&program.FMain, Qt::Key_F2);
        // Both switches are set against their defaults, off in the main window and on in the
        // presentation view, so the reset has something to undo in each.
        program.Glide->SetEnabled(true);
        program.PresentGlide->SetEnabled(false);
        CreateHeap(program.FMain, 2);
        QVERIFY(program.Exports->SavePictureTo(folder.filePath(QStringLiteral("heap.png"))));
        Close(program);
    }
    TProgram program;
    QVERIFY(ProgramFixture::ShowProgram(program));
    // The stored choices are checked before the reset; otherwise a program that had restored
    // nothing would pass the checks after it.
    QTRY_VERIFY(PseudocodeOpen(program));
    QVERIFY(program.Predict->Box()->isChecked());
    QVERIFY(program.Glide->Enabled());
    QVERIFY(!program.PresentGlide->Enabled());
    QCOMPARE(program.Exports->Folder(), folder.path());

    QAction *reset = program.Choices->ResetAction();
    QVERIFY(program.AreaMenu->Menu()->actions().contains(reset));
    QCOMPARE(reset->text(), QStringLiteral("Reset choices"));
    reset->trigger();
    // These checks do not wait, so the reset has to be complete when trigger() returns, in the
    // running program and without a restart.
    QVERIFY(!program.Predict->Box()->isChecked());
    QVERIFY(!program.Diy->Box()->isChecked());
    QVERIFY(!program.Glide->Enabled());
    QVERIFY(!program.Glide->Action()->isChecked());
    QVERIFY(program.PresentGlide->Enabled());
    QVERIFY(program.PresentGlide->Action()->isChecked());
    QVERIFY(!PseudocodeOpen(program));
    QCOMPARE(program.Exports->Folder(), THistoryExports::DefaultFolder());
    // The reset removes the stored entries and does not write the defaults in their place.
    QVERIFY(TChoices::Open()->allKeys().isEmpty());
    // F2 places the window beside the main window again, covering none of
    // it. Offscreen, the closed window took the activation with it.
    program.FMain.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&program.FMain));
    QTest::keyClick(&program.FMain, Qt::Key_F2);
    QTRY_VERIFY(PseudocodeOpen(program));
    QVERIFY(!program.Pseudocode->frameGeometry().intersects(program.FMain.frameGeometry()));
}

void TestChoices::startedProgramSeesStoredChoices()
{
    WriteFile("[General]\nPredict=true\n[Pseudocode]\nOpen=true\nLeft=60\nTop=600\n");
    // Made before the process object, so the folder outlives the program that uses it.
    QTemporaryDir runtime;
    QProcess probe;
    // The probe inherits this process's settings folder, as any program started here does.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Replaces the value main() put into this process's environment, which names the configuration
    // file of the single large screen. The probe runs on the plain offscreen platform.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(QUORVEL_STARTUP_PROBE), {QStringLiteral("--seed"), QStringLiteral("7")});
    // Also false if the probe could not be started. The exit code and the output below mean
    // something only after it has finished.
    QVERIFY(probe.waitForFinished(20000));
    QCOMPARE(probe.exitCode(), 0);
    const QString out = QString::fromLocal8Bit(probe.readAllStandardOutput());
    // The line breaks at both ends ask for this exact line, so a longer line that merely contains
    // the text does not match.
    QVERIFY2(out.contains(QLatin1String("\nchoices: predict 1, diy 0, pseudocode 1\n")), qPrintable(out));
    // Its Quit wrote the choices it had back.
    QFile file(SettingsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // Left=60 is the value written at the start of the test, so the window was put back where it
    // was and not at a place of the program's choosing.
    QVERIFY2(written.contains("Predict=true") && written.contains("Left=60"), written.constData());
}

// The rows cross the two kinds of export: one saves, the other's dialog is asked for its folder.
// The errorBoxes column holds how many boxes the change has to raise, 1 where it includes a failed
// save.
void TestChoices::exportsShareOneFolder_data()
{
    QTest::addColumn<TChange>("change");
    QTest::addColumn<TReading>("reading");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("errorBoxes");

    const TReading cost = NextCostFolder;
    const TReading picture = NextPictureFolder;
    QTest::newRow("picture saved, then the cost view's dialog")
        << TChange([](TProgram &program, const QString &folder) {
               QVERIFY(program.Exports->SavePictureTo(folder + QStringLiteral("/pictures/heap.png")));
           })
        << cost << QStringLiteral("FOLDER/pictures") << 0;
    QTest::newRow("cost figures saved, then the picture's dialog")
        << TChange([](TProgram &program, const QString &folder) {
               SaveCostFigures(program, folder + QStringLiteral("/figures/costs.csv"));
           })
        << picture << QStringLiteral("FOLDER/figures") << 0;
    // The picture goes first, so the shared folder is already "pictures" and has to move on to
    // "figures" with the later save.
    QTest::newRow("cost figures saved, then the cost view's dialog again")
        << TChange([](TProgram &program, const QString &folder) {
               QVERIFY(program.Exports->SavePictureTo(folder + QStringLiteral("/pictures/heap.png")));
               SaveCostFigures(program, folder + QStringLiteral("/figures/costs.csv"));
           })
        << cost << QStringLiteral("FOLDER/figures") << 0;
    QTest::newRow("failed cost save after a picture leaves the picture's folder")
        << TChange([](TProgram &program, const QString &folder) {
               QVERIFY(program.Exports->SavePictureTo(folder + QStringLiteral("/pictures/heap.png")));
               // This helper reports no result, so the failure shows only in the one error box the
               // row expects.
               SaveCostFigures(program, folder + QStringLiteral("/no such folder/costs.csv"));
           })
        << picture << QStringLiteral("FOLDER/pictures") << 1;
    QTest::newRow("failed picture save after cost figures leaves their folder")
        << TChange([](TProgram &program, const QString &folder) {
               SaveCostFigures(program, folder + QStringLiteral("/figures/costs.csv"));
               QVERIFY(!program.Exports->SavePictureTo(folder + QStringLiteral("/no such folder/heap.png")));
           })
        << cost << QStringLiteral("FOLDER/figures") << 1;
}

// Every export's save dialog opens where the last file of any of them was
// written, and a failed save moves none of them.
void TestChoices::exportsShareOneFolder()
{
    QFETCH(TChange, change);
    QFETCH(TReading, reading);
    QFETCH(QString, expected);
    QFETCH(int, errorBoxes);
    QTemporaryDir folder(folders_.filePath(QStringLiteral("share-XXXXXX")));
    // Both folders are made beforehand, so that in these rows only "no such folder" is missing and
    // makes a save fail.
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("pictures")));
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("figures")));
    expected.replace(QLatin1String("FOLDER"), folder.path());
    TProgram program;
    QVERIFY(ProgramFixture::ShowProgram(program));
    CreateHeap(program.FMain, 3);
    {
        // Limits the count to the change itself; the dialog asked for by the reading comes after
        // it.
        TErrorBoxWatch boxes;
        change(program, folder.path());
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(boxes.Shown(), errorBoxes);
    }
    // Read from the same running program, so the exports must share the folder at once and not by
    // way of the settings file.
    QCOMPARE(reading(program), expected);
    Close(program);
}

void TestChoices::cleanup()
{
    // A pipe left in the file's place would hold the next case's first look at it.
    RemoveOwnFile();
    if (::geteuid() == 0)
        QFile::remove(ZeroDevice());
}

void TestChoices::fileNameIsTheToolkitsOwn()
{
    QCOMPARE(TChoices::FileName(), TChoices::Open()->fileName());
}

void TestChoices::valuesReadBackAsWritten_data()
{
    QTest::addColumn<QString>("folder");

    QTest::newRow("plain") << QStringLiteral("/home/ann/pictures");
    QTest::newRow("spaces") << QStringLiteral("/home/ann/My Pictures/2026 lessons");
    QTest::newRow("quotes and backslashes") << QStringLiteral("/tmp/\"quoted\"\\and\\back\\\\slashed\"");
    QTest::newRow("list and comment marks") << QStringLiteral("/tmp/a,b;c#d=e");
    QTest::newRow("spaces at the ends") << QStringLiteral("/tmp/ends with a space ");
    QTest::newRow("at sign") << QStringLiteral("/tmp/@Variant(junk)");
    QTest::newRow("beyond ASCII") << QStringLiteral("/home/zoë/Bilder größer/数据/\U0001F333");
}

// A folder's path comes back as it was from the file the program writes, from
// one the toolkit wrote (an earlier version), and the toolkit reads the
// program's file alike.
void TestChoices::valuesReadBackAsWritten()
{
    QFETCH(QString, folder);
    const TChoiceValues values{{QStringLiteral("Exports/Folder"), folder},
                               {QStringLiteral("Predict"), QStringLiteral("true")},
                               {QStringLiteral("Pseudocode/Left"), QStringLiteral("-12")}};
    const QByteArray text = ChoicesText(values);
    QCOMPARE(ParseChoices(text), std::optional<TChoiceValues>(values));

    QTemporaryDir folders;
    const QString ours = folders.filePath(QStringLiteral("ours.conf"));
    {
        QFile file(ours);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    const QSettings readByToolkit(ours, QSettings::IniFormat);
    QCOMPARE(readByToolkit.value(QStringLiteral("Exports/Folder")).toString(), folder);
    QCOMPARE(readByToolkit.value(QStringLiteral("Pseudocode/Left")).toInt(), -12);

    const QString theirs = folders.filePath(QStringLiteral("theirs.conf"));
    {
        QSettings writtenByToolkit(theirs, QSettings::IniFormat);
        writtenByToolkit.setValue(QStringLiteral("Exports/Folder"), folder);
        writtenByToolkit.setValue(QStringLiteral("Predict"), true);
        writtenByToolkit.setValue(QStringLiteral("Pseudocode/Left"), -12);
    }
    QFile file(theirs);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(ParseChoices(file.readAll()), std::optional<TChoiceValues>(values));
}

void TestChoices::oddSettingsFile_data()
{
    QTest::addColumn<TMaker>("make");
    QTest::addColumn<QString>("expected");
    // "written": replaced by a file of the program's own keys; else the kind
    // of thing left in the file's place.
    QTest::addColumn<QString>("afterwards");

    const QString defaults = QStringLiteral("predict 0, diy 0, smooth 0 1, pseudocode 0");
    const auto writing = [](const QByteArray &contents) {
        return TMaker([contents](const QString &path) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(contents), contents.size());
        });
    };
    QTest::newRow("named pipe") << TMaker([](const QString &path) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }) << defaults << QStringLiteral("pipe");
    QTest::newRow("link to a zero device") << TMaker([](const QString &path) {
        QVERIFY(MakeZeroDevice());
        QVERIFY(QFile::link(ZeroDevice(), path));
    }) << defaults << QStringLiteral("link");
    QTest::newRow("folder") << TMaker([](const QString &path) { QVERIFY(QDir().mkpath(path)); }) << defaults
                            << QStringLiteral("folder");
    // Good settings, and a comment line repeated to 100 MB.
    QByteArray huge("[General]\nPredict=true\n");
    const QByteArray filler(";" + QByteArray(98, 'x') + "\n");
    huge.reserve(100 * 1024 * 1024 + filler.size());
    while (huge.size() < 100 * 1024 * 1024)
        huge += filler;
    QTest::newRow("file of 100 MB") << writing(huge) << defaults << QStringLiteral("written");
    QByteArray bytes(60 * 1024, Qt::Uninitialized);
    QRandomGenerator fixed(20270102u);
    fixed.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    QTest::newRow("random bytes") << writing(bytes) << defaults << QStringLiteral("written");
    // The toolkit's parser warns about this value; the program's reads it as nonsense.
    QTest::newRow("unknown @Variant and keys of others")
        << writing("[General]\nPredict=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x5junk)\nDoItYourself=false\n"
                   "Unknown=1\n[Other%20Program]\nKey=@ByteArray(\\0\\x1)\n")
        << defaults << QStringLiteral("written");
    // Read as any file is by its owner; without the right to read, it is
    // passed over as unreadable and left as it is. The tests run as root,
    // who may read it.
    const bool root = ::geteuid() == 0;
    QTest::newRow("mode 000") << TMaker([](const QString &path) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[General]\nPredict=true\n");
        file.close();
        QVERIFY(file.setPermissions({}));
    }) << (root ? QStringLiteral("predict 1, diy 0, smooth 0 1, pseudocode 0") : defaults)
                              << (root ? QStringLiteral("written") : QStringLiteral("file"));
}

// Whatever is in the settings file's place, the program starts at once with
// the choices it can read, says nothing about the file, and writes its own
// keys only, and only over a regular file: a pipe, a device or a folder there
// is left alone.
void TestChoices::oddSettingsFile()
{
    QFETCH(TMaker, make);
    QFETCH(QString, expected);
    QFETCH(QString, afterwards);
    const qint64 ordinary = OrdinaryRun();
    QVERIFY(QDir().mkpath(QFileInfo(OwnFile()).absolutePath()));
    make(OwnFile());
    if (QTest::currentTestFailed())
        return;

    const TChildRun run = RunChild(QStringLiteral("close"), {QStringLiteral("diy")});
    QVERIFY2(run.Finished, qPrintable(QStringLiteral("still running after 20 s: ") + run.Out));
    QVERIFY2(run.Out.contains(QStringLiteral("choices: %1\nchanged\n").arg(expected)), qPrintable(run.Out));
    QVERIFY2(run.Err.isEmpty(), qPrintable(run.Err));
    QVERIFY2(run.Milliseconds < 2 * ordinary + 2000,
             qPrintable(QStringLiteral("%1 ms, %2 ms without a file").arg(run.Milliseconds).arg(ordinary)));

    if (afterwards != QLatin1String("written")) {
        QCOMPARE(FileType(OwnFile()), afterwards);
        if (afterwards == QLatin1String("link"))
            QCOMPARE(FileType(ZeroDevice()), QStringLiteral("device"));
        return;
    }
    QCOMPARE(FileType(OwnFile()), QStringLiteral("file"));
    QFile file(OwnFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    const std::optional<TChoiceValues> values = ParseChoices(written);
    QVERIFY2(values, written.constData());
    QCOMPARE(values->keys(), OwnKeys);
    QCOMPARE(values->value(QStringLiteral("DoItYourself")), QStringLiteral("true"));
}

void TestChoices::keptThroughAKill_data()
{
    QTest::addColumn<QStringList>("change");
    QTest::addColumn<TReading>("reading");
    QTest::addColumn<QString>("expected");

    const TReading boxes = [](TProgram &program) {
        return QStringLiteral("predict %1, diy %2")
            .arg(program.Predict->Box()->isChecked())
            .arg(program.Diy->Box()->isChecked());
    };
    QTest::newRow("Predict ticked") << QStringList{QStringLiteral("predict")} << boxes
                                    << QStringLiteral("predict 1, diy 0");
    QTest::newRow("pseudocode opened and moved") << QStringList{QStringLiteral("pseudocode")}
                                                 << TReading([](TProgram &program) {
                                                        return QStringLiteral("open %1 at %2, %3")
                                                            .arg(program.Pseudocode->isVisible())
                                                            .arg(program.Pseudocode->x())
                                                            .arg(program.Pseudocode->y());
                                                    })
                                                 << QStringLiteral("open 1 at 1100, 500");
    QTest::newRow("folder of a picture saved")
        << QStringList{QStringLiteral("picture"), QStringLiteral("FOLDER")}
        << TReading([](TProgram &program) { return program.Exports->Folder(); }) << QStringLiteral("FOLDER");
}

// A run killed at once after a change, before its window could close, has
// written that change: the next run takes it up.
void TestChoices::keptThroughAKill()
{
    QFETCH(QStringList, change);
    QFETCH(TReading, reading);
    QFETCH(QString, expected);
    QTemporaryDir folder(folders_.filePath(QStringLiteral("kill-XXXXXX")));
    change.replaceInStrings(QStringLiteral("FOLDER"), folder.path());
    expected.replace(QLatin1String("FOLDER"), folder.path());
    QProcess child;
    const TChildRun run = RunChild(QStringLiteral("wait"), change, &child);
    QVERIFY2(run.Finished, qPrintable(run.Out));
    child.kill();
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    TProgram program;
    program.FMain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&program.FMain));
    QTRY_COMPARE(reading(program), expected);
}


int main(int argc, char *argv[])
{
    // One screen of 1920 x 1080, made before the application object by the
    // offscreen platform's own configuration file.
    QTemporaryDir folder;
    // The tests' window places are chosen for this size, so the run stops here if the screen
    // cannot be set up.
    if (!UseOffscreenScreens(folder, {QRect(0, 0, 1920, 1080)}))
        return 2;
    TApplication application(argc, argv);
    // Made after the application object and so destroyed before it.
    TestChoices test;
    // qExec returns the number of failed tests, so the program's exit code is 0 only when all
    // pass.
    return QTest::qExec(&test, argc, argv);
}

#include "TestChoices.moc"
