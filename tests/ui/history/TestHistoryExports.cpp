// Taking the lesson home from the whole program: the picture shown to the
// clipboard and to a PNG file, the lesson as a PDF handout whose text holds
// every narration in order, the transcript, and files that cannot be
// written, which are reported and leave nothing behind. Saving changes
// nothing that is shown or recorded.

#include "TChosenKeys.h"
#include "FileSizeLimit.h"
#include "MainWindowFixture.h"
#include "ProgramFixture.h"
#include "TFMain.h"
#include "THistoryExports.h"
#include "THistoryView.h"
#include "TImage.h"
#include "TLessonPdf.h"
#include "TNarration.h"
#include "TNarrationLine.h"
#include "TProgram.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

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

// Reads and closes every error box shown while it lives.
class ErrorBoxReader {
public:
    ErrorBoxReader()
    {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            texts.append(box->text());
            box->accept();
        });
        poll_.start();
    }
    QStringList texts;

private:
    QTimer poll_;
};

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
    QVERIFY2(text.contains(QStringLiteral("seed 4242")), qPrintable(text));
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
    QCOMPARE(headings, (QStringList{QStringLiteral("Command 1: Create heap from keys"),
                                    QStringLiteral("Command 2: Unify"), QStringLiteral("Command 3: Extract minimum")}));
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

QTEST_MAIN(TestHistoryExports)
#include "TestHistoryExports.moc"
