// The lesson's files and text without a window: the picture's default name,
// the transcript's shape, each command's heading with its own seed in the
// transcript and the handout, and writing a file whole or not at all,
// whatever stands in the way (no folder, a file for a folder, a full disk
// midway).

#include "FileSizeLimit.h"
#include "THeap.h"
#include "TLesson.h"
#include "TLessonPdf.h"
#include "TPictureFile.h"
#include "TSaveWhole.h"
#include "TTranscript.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace {

QByteArray Bytes(int size, char fill)
{
    return QByteArray(size, fill);
}

// The marker text keeps a file that is missing or cannot be opened from passing for an empty one:
// it differs from the contents the tests expect.
QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// A short write counts as a failure. The file is closed when the function returns, so the data can
// be read back by name at once.
bool WriteFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Sets just the three fields that the picture's name is made from and leaves the rest at their
// defaults, so no heap or lesson is needed.
TLessonStep StepOf(TCommandKind command, std::int64_t commandNumber, std::int32_t number)
{
    TLessonStep step;
    step.Command = command;
    step.CommandNumber = commandNumber;
    step.Number = number;
    return step;
}

// The text of a PDF file as pdftotext reads it; empty on failure.
QString PdfText(const QString &path)
{
    QProcess process;
    process.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {path, QStringLiteral("-")});
    // A program that was not found or does not end within 20 seconds fails the first condition.
    // The exit code means something only after a normal exit, so that is asked before it.
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The lines that start a command's heading, in order.
QStringList Headings(const QString &text)
{
    QStringList headings;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // pdftotext starts each page after the first with a form feed.
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QStringLiteral("Command ")))
            headings.append(trimmed);
    }
    return headings;
}

} // namespace

class TestLessonFiles : public QObject {
    Q_OBJECT

private slots:
    void pictureNameIsCommandAndStep_data();
    void pictureNameIsCommandAndStep();
    void transcriptGroupsNumberedStepsByCommand();
    void transcriptSaysWhenStepsAreGone();
    void saidSentencesGoBeforeTheirCommand();
    void notesStandInTheirPlaceAmongTheSentences();
    void titleAndSpeakerNotes();
    void headingsNameEachCommandsOwnSeed_data();
    void headingsNameEachCommandsOwnSeed();
    void failedWriteLeavesNothing_data();
    void failedWriteLeavesNothing();
    void existingFileIsReplacedWholeOrNotAtAll_data();
    void existingFileIsReplacedWholeOrNotAtAll();
    void pngHoldsThePicture();
    void handoutTellsItsProgressAndStops_data();
    void handoutTellsItsProgressAndStops();
};

// The command is passed as an int and cast back in the test, so its enum needs no declaration as a
// meta type here. The names show the pattern: the command's name in lower case with hyphens for
// spaces, the command's number, then the step's number within that command.
void TestLessonFiles::pictureNameIsCommandAndStep_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("commandNumber");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");

    QTest::newRow("Create heap") << int(TCommandKind::Create) << 1 << 1 << "create-heap-1-step-1.png";
    QTest::newRow("Unify") << int(TCommandKind::Union) << 12 << 3 << "unify-12-step-3.png";
    QTest::newRow("Extract minimum") << int(TCommandKind::Extract) << 7 << 4 << "extract-minimum-7-step-4.png";
    QTest::newRow("Add key") << int(TCommandKind::AddKey) << 2 << 2 << "add-key-2-step-2.png";
}

void TestLessonFiles::pictureNameIsCommandAndStep()
{
    QFETCH(int, command);
    QFETCH(int, commandNumber);
    QFETCH(int, number);
    QFETCH(QString, name);

    QCOMPARE(TPictureFile::DefaultName(StepOf(TCommandKind(command), commandNumber, number)), name);
}

void TestLessonFiles::transcriptGroupsNumberedStepsByCommand()
{
    const std::unique_ptr<THeap> heap = THeap::FromKeys({4, 8});
    TLesson lesson;
    lesson.BeginCommand(TCommandKind::Create, nullptr);
    lesson.Record(TCreatedEvent{2, {1}}, *heap);
    lesson.BeginCommand(TCommandKind::Extract, heap.get());
    lesson.Record(TExtractedEvent{4, 0, {0}, 0, {0}}, *heap);
    // The remark goes to the newest step, so it has to be set before the next Record. Here it
    // belongs to the extraction and follows that step's sentence on the same line; one call later
    // it would end up on the last step.
    lesson.SetNewestRemark(QStringLiteral("Right: 4 was the smallest."));
    lesson.Record(TFinishedEvent{1, {0}}, *heap);
    const auto &steps = lesson.Steps();

    // The sentences are taken from the lesson itself, so this test checks the headings, numbers
    // and blank lines and does not break when a sentence is reworded. That the first sentence is
    // not empty is checked separately below.
    const QString expected = QStringLiteral("Command 1: Create heap\n"
                                            "1. %1\n"
                                            "\n"
                                            "Command 2: Extract minimum\n"
                                            "1. %2 Right: 4 was the smallest.\n"
                                            "2. %3\n")
                                 .arg(steps[0].Narration, steps[1].Narration, steps[2].Narration);
    QCOMPARE(Transcript(lesson), expected);
    QVERIFY(!steps[0].Narration.isEmpty());
}

void TestLessonFiles::transcriptSaysWhenStepsAreGone()
{
    const std::unique_ptr<THeap> heap = THeap::FromKeys({4});
    // Three steps go into a lesson that keeps two, so the creation is dropped and command 1
    // disappears from the transcript altogether.
    TLesson lesson(2);
    lesson.BeginCommand(TCommandKind::Create, nullptr);
    lesson.Record(TCreatedEvent{1, {0}}, *heap);
    lesson.BeginCommand(TCommandKind::Add, heap.get());
    lesson.Record(TFinishedEvent{1, {0}}, *heap);
    lesson.Record(TFinishedEvent{1, {0}}, *heap);
    const QStringList lines = Transcript(lesson).split(QLatin1Char('\n'));
    // value() gives an empty string for a line that does not exist, so a transcript that is too
    // short fails the comparison and does not stop the program.
    QCOMPARE(lines.value(0), QStringLiteral("(The first 1 steps of the session are no longer kept.)"));
    // The command whose first step is gone is still named, with its kept steps' numbers.
    QCOMPARE(lines.value(2), QStringLiteral("Command 2: Add element"));
    QVERIFY(lines.value(3).startsWith(QStringLiteral("1. ")));
    QVERIFY(lines.value(4).startsWith(QStringLiteral("2. ")));
}

// A lesson file's "say" lines: each command's first step keeps what was said
// before it began, and what was said after the last command is still waiting.
void TestLessonFiles::saidSentencesGoBeforeTheirCommand()
{
    const std::unique_ptr<THeap> heap = THeap::FromKeys({4, 8});
    TLesson lesson;
    lesson.Say(QStringLiteral("A heap of two."));
    lesson.BeginCommand(TCommandKind::CreateFromKeys, nullptr);
    lesson.Record(TCreatedEvent{2, {1}}, *heap);
    // Both sentences are said after the first command's only step, yet they belong to the command
    // that begins next, in the order they were said. Several can wait at once.
    lesson.Say(QStringLiteral("Now the smallest goes."));
    lesson.Say(QStringLiteral("Watch 8."));
    lesson.BeginCommand(TCommandKind::Extract, heap.get());
    lesson.Record(TExtractedEvent{4, 0, {0}, 0, {0}}, *heap);
    lesson.Record(TFinishedEvent{1, {0}}, *heap);
    // No command follows, so no step can take this sentence. The transcript must still print it,
    // as a group of its own at the end.
    lesson.Say(QStringLiteral("One is left."));
    const auto &steps = lesson.Steps();

    const QString expected = QStringLiteral("Command 1: Create heap from keys\n"
                                            "Said: A heap of two.\n"
                                            "1. %1\n"
                                            "\n"
                                            "Command 2: Extract minimum\n"
                                            "Said: Now the smallest goes.\n"
                                            "Said: Watch 8.\n"
                                            "1. %2\n"
                                            "2. %3\n"
                                            "\n"
                                            "Said: One is left.\n")
                                 .arg(steps[0].Narration, steps[1].Narration, steps[2].Narration);
    QCOMPARE(Transcript(lesson), expected);

    // The transcript has been checked by now; just the check of the handout depends on the
    // external program. Save still has to be tried after this point only, since its text could not
    // be read back.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("poppler-utils (pdftotext) is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("lesson.pdf"));
    QCOMPARE(TLessonPdf::Save(lesson, TLessonHeading{}, path), QString());
    // Joins lines and pages with single blanks, so a sentence that the handout wraps over two
    // lines is still found as one piece.
    const QString text = PdfText(path).simplified();
    // Each after its command's heading and before its first step, the last at the end.
    const QStringList order{QStringLiteral("Command 1: Create heap from keys"), QStringLiteral("Said: A heap of two."),
                            QStringLiteral("1. "), QStringLiteral("Command 2: Extract minimum"),
                            QStringLiteral("Said: Now the smallest goes. Said: Watch 8."), QStringLiteral("1. "),
                            QStringLiteral("2. "), QStringLiteral("Said: One is left.")};
    // Each search starts where the last match ended, so the parts must come in this order. Without
    // that, the second "1. " would be satisfied by the first command's step.
    qsizetype at = 0;
    for (const QString &part : order) {
        const qsizetype found = text.indexOf(part, at);
        QVERIFY2(found >= 0, qPrintable(part + QStringLiteral(" after ") + QString::number(at) + QStringLiteral(" in ") + text));
        at = found + part.size();
    }
}

// The program's notes (a lesson line skipped) come between the teacher's
// sentences where they were made, before a command and after the last, in
// the transcript and in the handout; the teacher's right-to-left sentence
// stands isolated, the notes as they are.
// A lesson's title heads the transcript and the handout; the teacher's
// speaker notes close the transcript, each with the command it came
// before, and stay out of the handout, which the class reads.
void TestLessonFiles::titleAndSpeakerNotes()
{
    const std::unique_ptr<THeap> heap = THeap::FromKeys({4, 8});
    TLesson lesson;
    lesson.SetTitle(QStringLiteral("Heaps, lecture 3"));
    lesson.SpeakerNote(QStringLiteral("Ask who has seen a heap."));
    lesson.Say(QStringLiteral("A heap of two."));
    lesson.BeginCommand(TCommandKind::CreateFromKeys, nullptr);
    lesson.Record(TCreatedEvent{2, {1}}, *heap);
    lesson.SpeakerNote(QStringLiteral("Stop here."));
    const QString narration = lesson.Steps().front().Narration;
    QCOMPARE(lesson.Steps().front().SpeakerNotes, QStringList{QStringLiteral("Ask who has seen a heap.")});

    const QString expected = QStringLiteral("Heaps, lecture 3\n"
                                            "\n"
                                            "Command 1: Create heap from keys\n"
                                            "Said: A heap of two.\n"
                                            "1. %1\n"
                                            "\n"
                                            "Notes:\n"
                                            "Command 1: Create heap from keys: Ask who has seen a heap.\n"
                                            "After the last command: Stop here.\n")
                                 .arg(narration);
    QCOMPARE(Transcript(lesson), expected);

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("poppler-utils (pdftotext) is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("lesson.pdf"));
    QCOMPARE(TLessonPdf::Save(lesson, TLessonHeading{}, path), QString());
    const QString text = PdfText(path);
    QCOMPARE(text.split(QLatin1Char('\n')).first().trimmed(), QStringLiteral("Heaps, lecture 3"));
    QVERIFY(!text.contains(QStringLiteral("Stop here")));
    QVERIFY(!text.contains(QStringLiteral("who has seen")));
}

void TestLessonFiles::notesStandInTheirPlaceAmongTheSentences()
{
    const std::unique_ptr<THeap> heap = THeap::FromKeys({4, 8});
    TLesson lesson;
    lesson.Note(QStringLiteral("Line 1: first."));
    lesson.Say(QStringLiteral("Now 99 goes down."));
    lesson.Note(QStringLiteral("Line 3: there is no 99 in the heap; skipped."));
    lesson.Say(QStringLiteral("\u05E9\u05DC\u05D5\u05DD"));
    lesson.BeginCommand(TCommandKind::CreateFromKeys, nullptr);
    lesson.Record(TCreatedEvent{2, {1}}, *heap);
    lesson.Say(QStringLiteral("One more."));
    lesson.Note(QStringLiteral("Line 7: there is no 42 in the heap; skipped."));
    QCOMPARE(lesson.Steps().front().Notes.size(), std::size_t(2));
    QCOMPARE(lesson.PendingNotes().size(), std::size_t(1));

    const QString expected = QStringLiteral("Command 1: Create heap from keys\n"
                                            "Line 1: first.\n"
                                            "Said: Now 99 goes down.\n"
                                            "Line 3: there is no 99 in the heap; skipped.\n"
                                            "Said: \u2068\u05E9\u05DC\u05D5\u05DD\u2069\n"
                                            "1. %1\n"
                                            "\n"
                                            "Said: One more.\n"
                                            "Line 7: there is no 42 in the heap; skipped.\n")
                                 .arg(lesson.Steps().front().Narration);
    QCOMPARE(Transcript(lesson), expected);

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("poppler-utils (pdftotext) is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("lesson.pdf"));
    QCOMPARE(TLessonPdf::Save(lesson, TLessonHeading{}, path), QString());
    const QString text = PdfText(path).simplified();
    const QStringList order{QStringLiteral("Line 1: first. Said: Now 99 goes down. Line 3: there is no 99 in the heap; "
                                           "skipped. Said:"),
                            QStringLiteral("1. "),
                            QStringLiteral("Said: One more. Line 7: there is no 42 in the heap; skipped.")};
    qsizetype at = 0;
    for (const QString &part : order) {
        const qsizetype found = text.indexOf(part, at);
        QVERIFY2(found >= 0, qPrintable(part + QStringLiteral(" in ") + text));
        at = found + part.size();
    }
}

void TestLessonFiles::headingsNameEachCommandsOwnSeed_data()
{
    // One entry a command, in the order of the session: Create heap, then
    // Extract minimum and Add element by turns; -1 stands for no seed.
    QTest::addColumn<QList<qint64>>("seeds");
    // How many steps the lesson keeps; the oldest go first.
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QStringList>("headings");
    // What the handout's heading says of the seeds, the session's seed at
    // saving being 4242.
    QTest::addColumn<QString>("fromSeeds");

    QTest::newRow("a seed chosen before the second command")
        << QList<qint64>{7, 42} << 100
        << QStringList{"Command 1: Create heap (seed 7)", "Command 2: Extract minimum (seed 42)"}
        << " from seeds 7 and 42: ";
    QTest::newRow("one seed over two commands, then another")
        << QList<qint64>{7, 7, 42} << 100
        << QStringList{"Command 1: Create heap (seed 7)", "Command 2: Extract minimum (seed 7)",
                       "Command 3: Add element (seed 42)"}
        << " from seeds 7 and 42: ";
    QTest::newRow("a seed used again is named once, where first used")
        << QList<qint64>{42, 7, 42, 9} << 100
        << QStringList{"Command 1: Create heap (seed 42)", "Command 2: Extract minimum (seed 7)",
                       "Command 3: Add element (seed 42)", "Command 4: Extract minimum (seed 9)"}
        << " from seeds 42, 7 and 9: ";
    QTest::newRow("seed 0 is a seed like any other, up to the largest")
        << QList<qint64>{0, 4294967295} << 100
        << QStringList{"Command 1: Create heap (seed 0)", "Command 2: Extract minimum (seed 4294967295)"}
        << " from seeds 0 and 4294967295: ";
    QTest::newRow("a command the lesson was told no seed of")
        << QList<qint64>{-1, 42} << 100
        << QStringList{"Command 1: Create heap", "Command 2: Extract minimum (seed 42)"} << " from seed 42: ";
    QTest::newRow("no command told its seed: the seed at saving")
        << QList<qint64>{-1, -1} << 100 << QStringList{"Command 1: Create heap", "Command 2: Extract minimum"}
        << " from seed 4242: ";
    // Each command records two steps, so a capacity of 3 lets the first
    // command and the second's first step go.
    QTest::newRow("the first command's steps let go")
        << QList<qint64>{7, 42, 9} << 3
        << QStringList{"Command 2: Extract minimum (seed 42)", "Command 3: Add element (seed 9)"}
        << " from seeds 42 and 9: ";
}

void TestLessonFiles::headingsNameEachCommandsOwnSeed()
{
    QFETCH(QList<qint64>, seeds);
    QFETCH(int, capacity);
    QFETCH(QStringList, headings);
    QFETCH(QString, fromSeeds);

    const std::unique_ptr<THeap> heap = THeap::FromKeys({4, 8});
    TLesson lesson{std::size_t(capacity)};
    for (qsizetype i = 0; i < seeds.size(); ++i) {
        const std::optional<std::uint32_t> seed =
            seeds[i] < 0 ? std::nullopt : std::optional<std::uint32_t>(std::uint32_t(seeds[i]));
        const TCommandKind kind = i == 0 ? TCommandKind::Create : i % 2 == 1 ? TCommandKind::Extract : TCommandKind::Add;
        lesson.BeginCommand(kind, i == 0 ? nullptr : heap.get(), seed);
        lesson.Record(TCreatedEvent{2, {1}}, *heap);
        lesson.Record(TFinishedEvent{2, {1}}, *heap);
    }

    QCOMPARE(Headings(Transcript(lesson)), headings);

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("poppler-utils (pdftotext) is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("lesson.pdf"));
    TLessonHeading heading;
    heading.Seed = 4242;
    QCOMPARE(TLessonPdf::Save(lesson, heading, path), QString());
    const QString text = PdfText(path);
    // The handout's heading names the seeds as they were used.
    QVERIFY2(text.contains(fromSeeds), qPrintable(text));
    QStringList shown = Headings(text);
    // A command whose steps go on over a page break is named again there.
    shown.removeIf([](const QString &line) { return line.endsWith(QStringLiteral(", continued")); });
    QCOMPARE(shown, headings);
}

// The second column is a part of the reason that the message must give.
void TestLessonFiles::failedWriteLeavesNothing_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("why");

    // Relative to a fresh folder that holds only "plain.txt".
    QTest::newRow("no such folder") << "missing/picture.png" << "No such file or directory";
    QTest::newRow("a file where a folder should be") << "plain.txt/picture.png" << "Not a directory";
    // The reason is left open here, so the test asks only that some reason is given after the
    // file's name.
    QTest::newRow("the name of a folder") << "folder" << "";
    QTest::newRow("no name at all") << "" << "no file name was given";
    // The limit on a file's size stands in for the disk: EFBIG instead of ENOSPC.
    QTest::newRow("disk full midway") << "big.bin" << "File too large";
    QTest::newRow("the writer gives up") << "given-up.bin" << "its contents could not be made";
}

void TestLessonFiles::failedWriteLeavesNothing()
{
    QFETCH(QString, target);
    QFETCH(QString, why);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("plain.txt")), "text"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    // Taken after the setup, so that the later comparison shows just what the failed write has
    // left. Hidden entries are listed too, because a temporary file may have a name that starts
    // with a dot.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    // An empty target has to stay an empty path; filePath would put the folder in front of it and
    // turn the case into another one.
    const QString path = target.isEmpty() ? QString() : dir.filePath(target);

    QString error;
    if (target == u"big.bin") {
        // The limit object lives for this block alone, around the one write. The writer tries 1
        // MiB against a limit of 64 KiB, so the failure comes when part of the data may already
        // have been written.
        const FileSizeLimit limit(64 * 1024);
        error = SaveWhole(path, [](QIODevice &device) { return device.write(Bytes(1 << 20, 'x')) == (1 << 20); });
    } else {
        // The writer reports failure in one case only. In the others it claims success, so the
        // error must come from the path or the file and not from the writer.
        const bool gives = target != u"given-up.bin";
        error = SaveWhole(path, [gives](QIODevice &device) {
            // Something is written before giving up, so a file left behind by mistake would have
            // contents to be found.
            device.write("partial");
            return gives;
        });
    }

    QVERIFY2(!error.isEmpty(), "the failure was not reported");
    // It names the file and says why.
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    // The reason is what follows the closing quotation mark, the colon and the blank after the
    // file's name, which are the 3 characters skipped.
    const QString reason = error.mid(error.indexOf(QStringLiteral("\": ")) + 3);
    QVERIFY2(reason.size() > 3, qPrintable(error));
    if (!why.isEmpty())
        QVERIFY2(error.contains(why, Qt::CaseInsensitive), qPrintable(error));
    // Nothing new in the folder: no target, no temporary file left behind.
    const QStringList after = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    QCOMPARE(after, before);
    // One of the cases uses this file as if it were a folder; it must come through with its
    // contents unchanged.
    QCOMPARE(Contents(dir.filePath(QStringLiteral("plain.txt"))), QByteArray("text"));
}

void TestLessonFiles::existingFileIsReplacedWholeOrNotAtAll_data()
{
    QTest::addColumn<bool>("diskFull");
    QTest::newRow("written whole: replaced") << false;
    QTest::newRow("disk full midway: kept as it was") << true;
}

// The folder must hold the one file afterwards in both rows, so neither a finished nor a failed
// write may leave its temporary file there.
void TestLessonFiles::existingFileIsReplacedWholeOrNotAtAll()
{
    QFETCH(bool, diskFull);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("lesson.pdf"));
    const QByteArray old = Bytes(1000, 'o');
    QVERIFY(WriteFile(path, old));
    // Larger than the old file and than the limit, so that a write in place
    // would already have destroyed the old contents when it fails.
    const QByteArray fresh = Bytes(256 * 1024, 'n');

    QString error;
    {
        // A pointer, because the limit is set in one row only but must last until the write below
        // is over. An object declared inside the if would be gone before it.
        std::unique_ptr<FileSizeLimit> limit;
        if (diskFull)
            limit = std::make_unique<FileSizeLimit>(100 * 1024);
        // The 256 KiB are more than the limit of 100 KiB, so in the full-disk row the write cannot
        // complete, and the 1000 old bytes have to be there still.
        error = SaveWhole(path, [&fresh](QIODevice &device) { return device.write(fresh) == fresh.size(); });
    }

    QCOMPARE(error.isEmpty(), !diskFull);
    QCOMPARE(Contents(path), diskFull ? old : fresh);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("lesson.pdf")});
}

void TestLessonFiles::pngHoldsThePicture()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The odd size and the marked pixel in the far corner, 736 and 280 counted from 0, would show
    // a picture that was scaled, padded or cut. PNG loses nothing, so colours are compared
    // exactly.
    QImage picture(737, 281, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixel(15, 15, qRgb(0, 0, 0));
    picture.setPixel(736, 280, qRgb(0xc0, 0xc0, 0xc0));
    const QString path = dir.filePath(QStringLiteral("step.png"));
    QCOMPARE(TPictureFile::SavePng(picture, path), QString());
    const QImage saved(path);
    QCOMPARE(saved.size(), QSize(737, 281));
    QCOMPARE(saved.pixel(15, 15), qRgb(0, 0, 0));
    QCOMPARE(saved.pixel(736, 280), qRgb(0xc0, 0xc0, 0xc0));
    // The direct neighbour of the black pixel is still pure white, so nothing was smoothed on the
    // way.
    QCOMPARE(saved.pixel(16, 15), qRgb(0xff, 0xff, 0xff));
    // A null picture is no PNG, and no file is made for it.
    const QString none = dir.filePath(QStringLiteral("none.png"));
    // Success is an empty string, so a text here means that the null picture was refused.
    QVERIFY(!TPictureFile::SavePng(QImage(), none).isEmpty());
    QVERIFY(!QFile::exists(none));
}

// The number is the count of finished steps at which the progress function says stop; -1 matches
// no count, so that row runs to its end.
void TestLessonFiles::handoutTellsItsProgressAndStops_data()
{
    QTest::addColumn<int>("stopAt");
    QTest::newRow("written to its end") << -1;
    QTest::newRow("stopped before the first step") << 0;
    QTest::newRow("stopped halfway") << 2;
}

void TestLessonFiles::handoutTellsItsProgressAndStops()
{
    QFETCH(int, stopAt);

    const std::unique_ptr<THeap> heap = THeap::FromKeys({4, 8, 15});
    TLesson lesson;
    lesson.BeginCommand(TCommandKind::Create, nullptr);
    lesson.Record(TCreatedEvent{3, {0, 1}}, *heap);
    lesson.BeginCommand(TCommandKind::Extract, heap.get());
    lesson.Record(TExtractedEvent{4, 0, {}, 1, {1}}, *heap);
    lesson.Record(TFinishedEvent{2, {1}}, *heap);
    lesson.BeginCommand(TCommandKind::Add, heap.get());
    lesson.Record(TFinishedEvent{3, {0, 1}}, *heap);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("lesson.pdf"));
    // An older handout is already in place, so the stopped rows can show that it is kept and the
    // full row that it is replaced.
    QVERIFY(WriteFile(path, "old"));
    QList<std::size_t> told;
    // The function is told how many of the steps are done, and its answer decides whether to go
    // on. The lesson has 4 steps: one of Create heap, two of Extract minimum and one of Add
    // element. A wrong total also answers false, and the row that should finish then fails.
    const QString error = TLessonPdf::Save(lesson, TLessonHeading{}, path, [&](std::size_t done, std::size_t total) {
        told.append(done);
        return total == 4 && int(done) != stopAt;
    });

    if (stopAt < 0) {
        QCOMPARE(error, QString());
        // The calls come before each step, from 0 to 3, and there is none with 4 after the last.
        QCOMPARE(told, (QList<std::size_t>{0, 1, 2, 3}));
        const QByteArray pdf = Contents(path);
        QVERIFY(pdf.startsWith("%PDF-"));
        // Trimmed first, as a line break may follow the end mark. Together with the start mark
        // this shows that the file was written from beginning to end.
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    } else {
        QVERIFY(!error.isEmpty());
        // Stopping at 2 means calls with 0, 1 and 2, which makes 3: after the answer false there
        // must be no further call.
        QCOMPARE(told.size(), stopAt + 1);
        QCOMPARE(Contents(path), QByteArray("old"));
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("lesson.pdf")});
}

// Pictures and the handout's text are drawn with Qt's graphical classes, and fonts need a
// graphical application object, so the guiless main would not do here.
QTEST_MAIN(TestLessonFiles)
#include "TestLessonFiles.moc"
