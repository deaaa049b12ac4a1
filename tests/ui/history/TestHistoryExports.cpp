// Taking the lesson home from the whole program: the picture shown to the
// clipboard and to a PNG file, the lesson as a PDF handout whose text holds
// every narration in order, the transcript, each command's heading with the
// seed it began with, and files that cannot be written, which are reported,
// leave nothing behind and do not become the next dialog's folder. Saving
// changes nothing that is shown or recorded. The save dialog reads no file
// to tell its type, so none can hang it.

#include "ErrorBoxReader.h"
#include "FileSizeLimit.h"
#include "MainWindowFixture.h"
#include "OpenedFiles.h"
#include "ProgramFixture.h"
#include "TChosenKeys.h"
#include "TFMain.h"
#include "THistoryExports.h"
#include "THistoryView.h"
#include "TImage.h"
#include "TLessonPdf.h"
#include "TNarration.h"
#include "TNarrationLine.h"
#include "TProgram.h"
#include "TRandomSource.h"
#include "TSaveDialog.h"
#include "TSeedActions.h"
#include "TStepGate.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QMimeDatabase>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

using namespace MainWindowFixture;
using namespace ProgramFixture;

namespace {

// The worked union's shape: 17, 58 and 42 make 42 and 17 over 58; a second
// heap of 5 then needs three links.
void WorkedUnion(TFMain &main)
{
    TChosenKeys::Create(main, {17, 58, 42});
    main.ENodeN2->setText(QStringLiteral("5"));
    QTest::mouseClick(main.BUnion, Qt::LeftButton);
}

// Answers the save dialog with a path and remembers what it was offered.
struct TAnswer {
    explicit TAnswer(QString to)
        : path(std::move(to))
    {
    }
    QString path;
    QString suggested;
    int asked = 0;
};

void AnswerWith(THistoryExports &exports, TAnswer &answer)
{
    exports.AskPath = [&answer](const QString &, const QString &suggested, const QString &) {
        ++answer.asked;
        answer.suggested = suggested;
        return answer.path;
    };
}

// What saving must leave alone.
struct TState {
    std::size_t steps = 0;
    const TLessonStep *shown = nullptr;
    bool lookingBack = false;
    const THeap *heap = nullptr;
    QImage area;
    QImage seen;
    QString said;

    static TState Of(const TProgram &program)
    {
        TState state;
        state.steps = program.Lesson.Steps().size();
        state.shown = program.History->ShownStep();
        state.lookingBack = program.History->LookingBack();
        state.heap = program.FMain.CurrentHeap.get();
        state.area = Rgb(program.FMain.IVisual->Picture()->Image());
        state.seen = Seen(program.FMain);
        state.said = program.Narration->Sentence();
        return state;
    }
    bool operator==(const TState &) const = default;
};

QString Tool(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

// Runs a poppler tool on a file; its standard output, or empty on failure.
QString Run(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(Tool(tool), arguments);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString Simplified(QString text)
{
    // pdftotext ends lines where the handout wraps them.
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// The lines of a transcript or of a handout's text that start a command,
// in order; a command that goes on over a page break is named once.
QStringList Headings(const QString &text)
{
    QStringList headings;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // pdftotext starts each page after the first with a form feed.
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QStringLiteral("Command ")) && !trimmed.endsWith(QStringLiteral(", continued")))
            headings.append(trimmed);
    }
    return headings;
}

// Ends the whole run when what it watches over has not finished in time. A
// read that blocks the main thread would otherwise hold the suite until
// CTest gives up, and no check in that thread could say what went wrong.
class Watchdog {
public:
    Watchdog(int seconds, const char *what)
        : thread_([this, seconds, what] {
            std::unique_lock lock(mutex_);
            if (!woken_.wait_for(lock, std::chrono::seconds(seconds), [this] { return done_; })) {
                std::fprintf(stderr, "FAIL!  : %s did not finish within %d seconds\n", what, seconds);
                std::abort();
            }
        })
    {
    }
    ~Watchdog()
    {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        woken_.notify_one();
        thread_.join();
    }
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    std::mutex mutex_;
    std::condition_variable woken_;
    bool done_ = false;
    // Last, so that it starts once everything it uses is made.
    std::thread thread_;
};

// The names the dialog's list shows, in order.
QStringList Listed(const QFileDialog &dialog)
{
    QStringList names;
    const auto *view = dialog.findChild<QAbstractItemView *>(QStringLiteral("listView"));
    if (!view)
        return names;
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
        names.append(view->model()->index(row, 0, view->rootIndex()).data().toString());
    names.sort();
    return names;
}

} // namespace

class TestHistoryExports : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void nothingToTakeBeforeTheFirstHeap();
    void pictureShownGoesOut_data();
    void pictureShownGoesOut();
    void copyInACountFieldCopiesItsText();
    void lessonHandoutHoldsEveryStep();
    void transcriptHasEveryStepByCommand();
    void unwritableTargetIsReported_data();
    void unwritableTargetIsReported();
    void existingFileIsReplacedWholeOrNotAtAll_data();
    void existingFileIsReplacedWholeOrNotAtAll();
    void onlyAWrittenFileChoosesTheNextFolder_data();
    void onlyAWrittenFileChoosesTheNextFolder();
    void saveDialogReadsNoFile_data();
    void saveDialogReadsNoFile();
    void saveDialogAnswersTheSave();
    void eachCommandNamesItsOwnSeed_data();
    void eachCommandNamesItsOwnSeed();
};

void TestHistoryExports::initTestCase()
{
    qApp->setQuitOnLastWindowClosed(false);
}

void TestHistoryExports::nothingToTakeBeforeTheFirstHeap()
{
    TProgram program;
    QVERIFY(ShowProgram(program));
    for (QAction *action : program.Exports->Actions())
        QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
    InjectedKeys keys(SpreadKeys());
    CreateHeap(program.FMain, 4);
    for (QAction *action : program.Exports->Actions())
        QVERIFY2(action->isEnabled(), qPrintable(action->text()));
}

void TestHistoryExports::pictureShownGoesOut_data()
{
    QTest::addColumn<int>("backs");
    QTest::addColumn<QString>("name");

    // The worked union: Create heap from keys (command 1), then Unify
    // (command 2) in six steps: second heap, merge, three links, end.
    QTest::newRow("the newest step") << 0 << "unify-2-step-6.png";
    QTest::newRow("looking back at a link") << 3 << "unify-2-step-3.png";
    QTest::newRow("looking back at an earlier command") << 6 << "create-heap-from-keys-1-step-1.png";
}

void TestHistoryExports::pictureShownGoesOut()
{
    QFETCH(int, backs);
    QFETCH(QString, name);

    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &main = program.FMain;
    QVERIFY(ShowProgram(program));
    WorkedUnion(main);
    for (int i = 0; i < backs; ++i)
        QTest::keyClick(&main, Qt::Key_PageUp);
    QCOMPARE(program.History->LookingBack(), backs > 0);
    const TState before = TState::Of(program);
    const QImage seen = Seen(main);
    // The drawing area's size, in device pixels at a ratio above 1.
    const QSize size = (QSizeF(737, 281) * main.IVisual->devicePixelRatioF()).toSize();
    QCOMPARE(seen.size(), size);

    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&main, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(Rgb(QGuiApplication::clipboard()->image()), seen);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TAnswer answer(dir.filePath(QStringLiteral("shown.png")));
    AnswerWith(*program.Exports, answer);
    QTest::keyClick(&main, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(answer.asked, 1);
    QCOMPARE(QFileInfo(answer.suggested).fileName(), name);
    const QImage saved(answer.path);
    QCOMPARE(saved.size(), size);
    QCOMPARE(Rgb(saved), seen);
    QVERIFY(TState::Of(program) == before);
}

void TestHistoryExports::copyInACountFieldCopiesItsText()
{
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &main = program.FMain;
    QVERIFY(ShowProgram(program));
    CreateHeap(main, 7);
    QTest::mouseClick(main.ENodeN1, Qt::LeftButton);
    QTest::keyClick(main.ENodeN1, Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(main.ENodeN1, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("7"));
    QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasImage());
}

void TestHistoryExports::lessonHandoutHoldsEveryStep()
{
    if (Tool(QStringLiteral("pdfinfo")).isEmpty() || Tool(QStringLiteral("pdftotext")).isEmpty()
        || Tool(QStringLiteral("pdfimages")).isEmpty())
        QSKIP("poppler-utils (pdfinfo, pdftotext, pdfimages) is not installed");

    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &main = program.FMain;
    QVERIFY(ShowProgram(program));
    WorkedUnion(main);
    program.Lesson.SetNewestRemark(QStringLiteral("Right: three links. Score: 1 of 1."));
    QTest::keyClick(&main, Qt::Key_Home);
    const TState before = TState::Of(program);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TAnswer answer(dir.filePath(QStringLiteral("lesson.pdf")));
    AnswerWith(*program.Exports, answer);
    program.Exports->Seed = [] { return std::optional<std::uint32_t>(4242); };
    QTest::keyClick(&main, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(answer.asked, 1);
    QVERIFY(QFileInfo(answer.suggested).fileName().endsWith(QStringLiteral(".pdf")));
    QVERIFY(TState::Of(program) == before);

    const QString info = Run(QStringLiteral("pdfinfo"), {answer.path});
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    QVERIFY2(pages.hasMatch(), qPrintable(info));
    const std::deque<TLessonStep> &steps = program.Lesson.Steps();
    QCOMPARE(steps.size(), std::size_t(7));
    // Several steps to a page.
    const int pageCount = pages.captured(1).toInt();
    QVERIFY2(pageCount >= 1 && pageCount <= 3, qPrintable(info));

    const QString text = Simplified(Run(QStringLiteral("pdftotext"), {answer.path, QStringLiteral("-")}));
    QVERIFY(text.contains(QStringLiteral("Quorvel lesson")));
    // The heading names the seed the commands began with, not the one at saving.
    QVERIFY(steps.front().Seed.has_value());
    QVERIFY2(text.contains(QStringLiteral(" from seed %1: ").arg(*steps.front().Seed)), qPrintable(text));
    // Every narration in order, each command starting with its name, the
    // remark after its step's narration.
    qsizetype at = 0;
    std::int64_t command = 0;
    for (const TLessonStep &step : steps) {
        if (step.CommandNumber != command) {
            command = step.CommandNumber;
            const QString heading = QStringLiteral("Command %1: %2").arg(command).arg(TNarration::CommandName(step.Command));
            const qsizetype found = text.indexOf(heading, at);
            QVERIFY2(found >= 0, qPrintable(heading));
            at = found + heading.size();
        }
        const QString line = Simplified(QStringLiteral("%1. %2").arg(step.Number).arg(step.Narration));
        const qsizetype found = text.indexOf(line, at);
        QVERIFY2(found >= 0, qPrintable(QStringLiteral("not found in order: ") + line));
        at = found + line.size();
    }
    QCOMPARE(text.indexOf(QStringLiteral("Right: three links. Score: 1 of 1."), at - 1), at + 1);

    // One picture a step (the blank rest of the area left out), drawn again
    // at print resolution, at least 300 pixels to the inch on the page, and
    // packed losslessly, not as JPEG, which would blur the lines and digits.
    const QStringList images = Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), answer.path})
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                   .mid(2);
    QCOMPARE(images.size(), qsizetype(steps.size()));
    for (const QString &row : images) {
        // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
        const QStringList columns = row.simplified().split(QLatin1Char(' '));
        QVERIFY2(columns.value(12).toInt() >= 300 && columns.value(13).toInt() >= 300, qPrintable(row));
        QCOMPARE(columns.value(8), QStringLiteral("image"));
    }
}

void TestHistoryExports::transcriptHasEveryStepByCommand()
{
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &main = program.FMain;
    QVERIFY(ShowProgram(program));
    const std::uint32_t seed = TRandomSource::SessionSeed();
    WorkedUnion(main);
    main.ENodeN2->setText(QStringLiteral("0"));
    QTest::mouseClick(main.BDelmin, Qt::LeftButton);
    program.Lesson.SetNewestRemark(QStringLiteral("Right."));

    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&main, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    const std::deque<TLessonStep> &steps = program.Lesson.Steps();
    QStringList expected;
    std::int64_t command = 0;
    for (const TLessonStep &step : steps) {
        if (step.CommandNumber != command) {
            if (command > 0)
                expected.append(QString());
            command = step.CommandNumber;
        }
        expected.append(QString::number(step.Number) + QStringLiteral(". ") + step.Narration);
    }
    expected.back() += QStringLiteral(" Right.");
    QStringList numbered;
    QStringList headings;
    for (const QString &line : lines) {
        if (line.startsWith(QStringLiteral("Command ")))
            headings.append(line);
        else
            numbered.append(line);
    }
    const QString ofSeed = QStringLiteral(" (seed %1)").arg(seed);
    QCOMPARE(headings, (QStringList{QStringLiteral("Command 1: Create heap from keys") + ofSeed,
                                    QStringLiteral("Command 2: Unify") + ofSeed,
                                    QStringLiteral("Command 3: Extract minimum") + ofSeed}));
    // The text ends with a newline, which leaves one empty piece.
    QCOMPARE(numbered.takeLast(), QString());
    QCOMPARE(numbered, expected);
}

void TestHistoryExports::unwritableTargetIsReported_data()
{
    QTest::addColumn<bool>("lesson");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("why");

    // Relative to a fresh folder that holds only "plain.txt".
    QTest::newRow("picture, no such folder") << false << "missing/step.png" << "No such file or directory";
    QTest::newRow("picture, a file where a folder should be") << false << "plain.txt/step.png" << "Not a directory";
    QTest::newRow("lesson, no such folder") << true << "missing/lesson.pdf" << "No such file or directory";
    // The limit on a file's size stands in for a full disk.
    QTest::newRow("lesson, disk full midway") << true << "lesson.pdf" << "File too large";
}

void TestHistoryExports::unwritableTargetIsReported()
{
    QFETCH(bool, lesson);
    QFETCH(QString, target);
    QFETCH(QString, why);

    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &main = program.FMain;
    QVERIFY(ShowProgram(program));
    WorkedUnion(main);
    QTest::keyClick(&main, Qt::Key_PageUp);
    const TState before = TState::Of(program);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile plain(dir.filePath(QStringLiteral("plain.txt")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QStringList entries = Entries(dir.path());
    TAnswer answer(dir.filePath(target));
    AnswerWith(*program.Exports, answer);

    ErrorBoxReader boxes;
    {
        std::unique_ptr<FileSizeLimit> limit;
        if (why == u"File too large")
            limit = std::make_unique<FileSizeLimit>(8 * 1024);
        (lesson ? program.Exports->SaveLesson : program.Exports->SavePicture)->trigger();
    }

    QCOMPARE(answer.asked, 1);
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts[0].contains(QDir::toNativeSeparators(answer.path)), qPrintable(boxes.texts[0]));
    QVERIFY2(boxes.texts[0].contains(why), qPrintable(boxes.texts[0]));
    QVERIFY(!QFile::exists(answer.path));
    QCOMPARE(Entries(dir.path()), entries);
    QVERIFY(TState::Of(program) == before);
}

void TestHistoryExports::existingFileIsReplacedWholeOrNotAtAll_data()
{
    QTest::addColumn<bool>("lesson");
    QTest::addColumn<bool>("diskFull");

    QTest::newRow("picture written whole replaces the file") << false << false;
    QTest::newRow("lesson written whole replaces the file") << true << false;
    QTest::newRow("lesson on a full disk leaves the file as it was") << true << true;
}

void TestHistoryExports::existingFileIsReplacedWholeOrNotAtAll()
{
    QFETCH(bool, lesson);
    QFETCH(bool, diskFull);

    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &main = program.FMain;
    QVERIFY(ShowProgram(program));
    WorkedUnion(main);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TAnswer answer(dir.filePath(lesson ? QStringLiteral("old.pdf") : QStringLiteral("old.png")));
    const QByteArray old(3000, 'o');
    {
        QFile file(answer.path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(old), old.size());
    }
    AnswerWith(*program.Exports, answer);

    ErrorBoxReader boxes;
    {
        std::unique_ptr<FileSizeLimit> limit;
        if (diskFull)
            limit = std::make_unique<FileSizeLimit>(8 * 1024);
        (lesson ? program.Exports->SaveLesson : program.Exports->SavePicture)->trigger();
    }

    QCOMPARE(boxes.texts.size(), diskFull ? 1 : 0);
    QFile file(answer.path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray now = file.readAll();
    QCOMPARE(Entries(dir.path()), QStringList{QFileInfo(answer.path).fileName()});
    if (diskFull) {
        QCOMPARE(now, old);
    } else if (lesson) {
        QVERIFY(now.startsWith("%PDF-"));
        QVERIFY(now.trimmed().endsWith("%%EOF"));
    } else {
        QCOMPARE(Rgb(QImage::fromData(now, "PNG")), Seen(main));
    }
}

void TestHistoryExports::onlyAWrittenFileChoosesTheNextFolder_data()
{
    QTest::addColumn<bool>("lesson");
    // Relative to a second fresh folder, unless it is absolute.
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("written");

    QTest::newRow("picture written in another folder") << false << "step.png" << true;
    QTest::newRow("lesson written in another folder") << true << "lesson.pdf" << true;
    QTest::newRow("picture, no such folder") << false << "missing/step.png" << false;
    QTest::newRow("lesson, no such folder") << true << "missing/lesson.pdf" << false;
    // A dialog opened there would list kernel files.
    QTest::newRow("picture into /proc") << false << "/proc/x.png" << false;
    QTest::newRow("lesson into /proc") << true << "/proc/lesson.pdf" << false;
}

void TestHistoryExports::onlyAWrittenFileChoosesTheNextFolder()
{
    QFETCH(bool, lesson);
    QFETCH(QString, target);
    QFETCH(bool, written);

    InjectedKeys keys(SpreadKeys());
    TProgram program;
    QVERIFY(ShowProgram(program));
    WorkedUnion(program.FMain);
    QTemporaryDir first;
    QTemporaryDir second;
    QVERIFY(first.isValid() && second.isValid());
    TAnswer answer(first.filePath(QStringLiteral("first.png")));
    AnswerWith(*program.Exports, answer);
    program.Exports->SavePicture->trigger();
    QVERIFY(QFile::exists(answer.path));

    answer.path = QDir(second.path()).filePath(target);
    const QString tried = answer.path;
    {
        ErrorBoxReader boxes;
        (lesson ? program.Exports->SaveLesson : program.Exports->SavePicture)->trigger();
        QCOMPARE(boxes.texts.size(), written ? 0 : 1);
    }
    QCOMPARE(QFile::exists(tried), written);

    // The next dialog, of the other kind (both share one folder), is cancelled.
    answer.path.clear();
    (lesson ? program.Exports->SavePicture : program.Exports->SaveLesson)->trigger();
    QCOMPARE(answer.asked, 3);
    QCOMPARE(QFileInfo(answer.suggested).absolutePath(), written ? QFileInfo(tried).absolutePath() : first.path());
}

void TestHistoryExports::saveDialogReadsNoFile_data()
{
    // What is typed into the dialog's name field, after the folder with the
    // probes; nothing typed, the dialog opens in that folder.
    QTest::addColumn<QString>("typed");

    QTest::newRow("the folder it opens in") << "";
    QTest::newRow("the start of a name typed into it") << "no";
    QTest::newRow("a whole name typed into it") << "notes";
}

void TestHistoryExports::saveDialogReadsNoFile()
{
    QFETCH(QString, typed);

    QTemporaryDir probes;
    QTemporaryDir elsewhere;
    QVERIFY(probes.isValid() && elsewhere.isValid());
    // A text with no ending, whose type only its contents could tell, as
    // with a kernel file under /proc that blocks whoever reads it; a
    // picture, whose name tells its type; and a pipe, which blocks whoever
    // opens it to read.
    {
        QFile notes(probes.filePath(QStringLiteral("notes")));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        QVERIFY(notes.write("plain words\n") > 0);
        QFile picture(probes.filePath(QStringLiteral("step.png")));
        QVERIFY(picture.open(QIODevice::WriteOnly));
    }
    QCOMPARE(mkfifo(QFile::encodeName(probes.filePath(QStringLiteral("pipe"))).constData(), 0600), 0);
    OpenedFiles opened(probes.path());
    QVERIFY2(opened.Watching(), "the kernel does not report opened files here");

    // Past making it, the dialog's own work and its end (which waits for its
    // listing thread) run under the watchdog.
    const Watchdog watchdog(30, "the save dialog");
    {
        const QString folder = typed.isEmpty() ? probes.path() : elsewhere.path();
        TSaveDialog save(nullptr, QStringLiteral("Save picture"),
                         QDir(folder).filePath(QStringLiteral("unify-2-step-6.png")),
                         QStringLiteral("PNG pictures (*.png)"), QStringLiteral("png"));
        QFileDialog &dialog = save.Dialog();
        QCOMPARE(dialog.directory().absolutePath(), folder);
        auto *model = dialog.findChild<QFileSystemModel *>();
        QVERIFY(model);
        QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
        dialog.show();
        if (!typed.isEmpty()) {
            auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->clear();
            QTest::keyClicks(name, probes.filePath(typed));
        }
        // Once the folder is loaded, every file in it has been looked at.
        QTRY_VERIFY_WITH_TIMEOUT(loaded.contains(QVariantList{probes.path()}), 5000);
        if (typed.isEmpty())
            QTRY_COMPARE_WITH_TIMEOUT(Listed(dialog), QStringList{QStringLiteral("step.png")}, 5000);
        const QStringList names = opened.Names();
        QVERIFY2(names.isEmpty(), qPrintable(QStringLiteral("opened: ") + names.join(QStringLiteral(", "))));
        // Types are still told, from the names.
        QCOMPARE(model->type(model->index(probes.filePath(QStringLiteral("step.png")))),
                 QMimeDatabase().mimeTypeForName(QStringLiteral("image/png")).comment());
    }
    const QStringList names = opened.Names();
    QVERIFY2(names.isEmpty(), qPrintable(QStringLiteral("opened: ") + names.join(QStringLiteral(", "))));
}

void TestHistoryExports::saveDialogAnswersTheSave()
{
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    QVERIFY(ShowProgram(program));
    WorkedUnion(program.FMain);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    // The dialog itself asks, and the user types a name without its ending.
    const Watchdog watchdog(30, "saving through the dialog");
    QString offered;
    QTimer user;
    user.setInterval(10);
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        auto *name = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!name || !dialog->isVisible())
            return;
        user.stop();
        offered = name->text();
        name->setText(dir.filePath(QStringLiteral("chosen")));
        // As the Save button does; QFileDialog keeps its accept() protected.
        static_cast<QDialog *>(dialog)->accept();
    });
    user.start();
    QTest::keyClick(&program.FMain, Qt::Key_S, Qt::ControlModifier);

    QCOMPARE(offered, QStringLiteral("unify-2-step-6.png"));
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("chosen.png")});
    QCOMPARE(Rgb(QImage(dir.filePath(QStringLiteral("chosen.png")))), Seen(program.FMain));
    // The folder written in is the next dialog's.
    TAnswer next{QString()};
    AnswerWith(*program.Exports, next);
    program.Exports->SaveLesson->trigger();
    QCOMPARE(QFileInfo(next.suggested).absolutePath(), dir.path());
}

void TestHistoryExports::eachCommandNamesItsOwnSeed_data()
{
    QTest::addColumn<bool>("duringPause");
    QTest::addColumn<QStringList>("headings");

    // Seed 7 for Create heap, seed 42 chosen before Unify; seed 99 chosen
    // at Unify's first pause is the next command's, not Unify's.
    QTest::newRow("seeds chosen between commands")
        << false
        << QStringList{"Command 1: Create heap (seed 7)", "Command 2: Unify (seed 42)",
                       "Command 3: Extract minimum (seed 42)"};
    QTest::newRow("a seed chosen while a command pauses")
        << true
        << QStringList{"Command 1: Create heap (seed 7)", "Command 2: Unify (seed 42)",
                       "Command 3: Extract minimum (seed 99)"};
}

void TestHistoryExports::eachCommandNamesItsOwnSeed()
{
    QFETCH(bool, duringPause);
    QFETCH(QStringList, headings);

    TProgram program;
    TFMain &main = program.FMain;
    QVERIFY(ShowProgram(program));
    program.Seeds->Use(7);
    CreateHeap(main, 4);
    program.Seeds->Use(42);
    int gates = 0;
    if (duringPause) {
        main.CBManual->setChecked(true);
        QObject::connect(main.Gate, &TStepGate::Entered, &main, [&] {
            if (++gates == 1)
                program.Seeds->Use(99);
            QTimer::singleShot(0, &main, [&main] { main.Gate->NextStep(); });
        });
    }
    main.ENodeN2->setText(QStringLiteral("3"));
    QTest::mouseClick(main.BUnion, Qt::LeftButton);
    QCOMPARE(gates > 0, duringPause);
    main.CBManual->setChecked(false);
    main.ENodeN2->setText(QStringLiteral("0"));
    QTest::mouseClick(main.BDelmin, Qt::LeftButton);

    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&main, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Headings(QGuiApplication::clipboard()->text()), headings);

    if (Tool(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("poppler-utils (pdftotext) is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TAnswer answer(dir.filePath(QStringLiteral("lesson.pdf")));
    AnswerWith(*program.Exports, answer);
    QTest::keyClick(&main, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(answer.asked, 1);
    const QString text = Run(QStringLiteral("pdftotext"), {answer.path, QStringLiteral("-")});
    QCOMPARE(Headings(text), headings);
    // The handout's heading names the seeds the commands began with, in order.
    QVERIFY2(Simplified(text).contains(duringPause ? QStringLiteral(" from seeds 7, 42 and 99: ")
                                                   : QStringLiteral(" from seeds 7 and 42: ")),
             qPrintable(text));
}

QTEST_MAIN(TestHistoryExports)
#include "TestHistoryExports.moc"
