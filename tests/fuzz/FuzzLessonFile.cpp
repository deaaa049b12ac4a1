// Feeds any bytes to the lesson reader as a lesson file. A refused file has
// a reason and a line inside it, and no command; a read one holds commands
// that each read back the same from their own text, and replays without the
// heap ever holding more than MaxElements or losing its shape. The replayed
// session is then saved as a lesson file, which must read without error and
// replay the very same steps. A decrease or a delete leaves a binomial heap
// of exactly the keys it should: one key replaced or taken away where the
// heap held that many places of it (and the new key was smaller), none
// otherwise. The check that goes on past faults finds the same first fault
// and the same commands as the reading, and names its faults in line order,
// each with a reason and a line inside the file; Manual switches replay too.
#include "HeapInvariants.h"
#include "Settings.h"
#include "THeap.h"
#include "THeapRecord.h"
#include "TLesson.h"
#include "TLessonLine.h"
#include "TLessonReader.h"
#include "TLessonReplay.h"
#include "TLessonWriter.h"
#include "TNodePlace.h"
#include "TRandomSource.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

void Fail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(detail));
    std::abort();
}

void CheckShape(const THeap &heap, const TLessonCommand &command)
{
    if (heap.Count > MaxElements)
        Fail("the heap holds more than the most elements after", command.Text());
    std::int32_t count = 0;
    std::int32_t previous = -1;
    for (const auto &tree : heap.Trees()) {
        if (tree->Degree() <= previous)
            Fail("the orders do not increase after", command.Text());
        previous = tree->Degree();
        count += std::int32_t(1) << tree->Degree();
    }
    if (count != heap.Count)
        Fail("the count is not the trees' size after", command.Text());
}

// The keys the heap must hold after a decrease or a delete replayed on it.
std::multiset<std::int32_t> KeysAfter(const THeap &heap, const TLessonCommand &command)
{
    const THeapRecord record = THeapRecord::Of(heap);
    std::multiset<std::int32_t> keys;
    for (const TTreeRecord &tree : record.Trees)
        keys.insert(tree.Keys.begin(), tree.Keys.end());
    if (!PlaceOf(record, command.Key, command.Place))
        return keys;
    if (command.Kind == TLessonCommand::TKind::Delete) {
        keys.erase(keys.find(command.Key));
    } else if (command.NewKey < command.Key) {
        keys.erase(keys.find(command.Key));
        keys.insert(command.NewKey);
    }
    return keys;
}

// The lines of the file as the reader counts them: LF, CR LF and a lone CR
// each end one.
std::int32_t LineCount(const QByteArray &bytes)
{
    std::int32_t ends = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
            ++ends;
    }
    return ends + 1;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Text drawing needs a GUI application; the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const TLessonScript script = TLessonReader::Parse(bytes, QStringLiteral("fuzz.quorvel"));
    const TLessonScript checked = TLessonReader::CheckBytes(bytes, QStringLiteral("fuzz.quorvel"), 50);
    if (checked.Error != script.Error || checked.Commands != script.Commands || checked.Lines != script.Lines
        || checked.Errors.empty() != script.Ok() || checked.Errors.size() > 50)
        Fail("the check differs from the reading", script.Error ? script.Error->Message() : QString());
    for (std::size_t i = 0; i < checked.Errors.size(); ++i) {
        const TLessonError &error = checked.Errors[i];
        if (error.Reason.isEmpty() || error.Line < 0 || error.Line > LineCount(bytes)
            || (i > 0 && error.Line <= checked.Errors[i - 1].Line))
            Fail("a fault of the check without a reason, outside the file or out of order", error.Message());
    }
    if (!script.Ok()) {
        const TLessonError &error = *script.Error;
        if (error.Reason.isEmpty() || !script.Commands.empty() || error.Line < 0
            || error.Line > LineCount(bytes))
            Fail("a refusal without a reason or with commands or a line outside the file", error.Message());
        return 0;
    }
    if (script.Commands.size() != script.Lines.size())
        Fail("commands and lines differ in number", QString::number(script.Commands.size()));
    for (const TLessonCommand &command : script.Commands) {
        const TLessonLine again = TLessonLine::Read(command.Text());
        if (!again.Command || !(*again.Command == command))
            Fail("a command reads back differently from its text", command.Text());
    }

    TRandomSource::Seed(1);
    TLesson lesson;
    TLessonReplay replay(&lesson);
    for (const TLessonCommand &command : script.Commands) {
        const bool rise = command.Kind == TLessonCommand::TKind::Decrease || command.Kind == TLessonCommand::TKind::Delete;
        std::multiset<std::int32_t> expected;
        if (rise && replay.Heap())
            expected = KeysAfter(*replay.Heap(), command);
        replay.Apply(command);
        if (command.NeedsHeap() && !replay.Heap())
            Fail("a heap command read before any heap", command.Text());
        if (replay.Heap())
            CheckShape(*replay.Heap(), command);
        if (rise) {
            const std::string fault = CheckHeap(*replay.Heap(), expected, THeapState::Consolidated);
            if (!fault.empty())
                Fail(fault.c_str(), command.Text());
        }
    }

    const QString saved = TLessonWriter::Text(lesson, QDate(2026, 12, 24));
    const TLessonScript reread = TLessonReader::Parse(saved.toUtf8(), QStringLiteral("saved.quorvel"));
    if (!reread.Ok())
        Fail("a saved lesson does not read", reread.Error->Message() + QLatin1Char('\n') + saved);
    TRandomSource::Seed(2);
    TLesson again;
    TLessonReplay replayAgain(&again);
    replayAgain.Run(reread.Commands);
    if (again.Steps().size() != lesson.Steps().size())
        Fail("a saved lesson replays another number of steps", saved);
    for (std::size_t i = 0; i < lesson.Steps().size(); ++i) {
        const TLessonStep &step = lesson.Steps()[i];
        const TLessonStep &replayed = again.Steps()[i];
        if (!(step.Area == replayed.Area) || step.Event.index() != replayed.Event.index() || step.Seed != replayed.Seed
            || step.Said != replayed.Said || step.Manual.value_or(false) != replayed.Manual.value_or(false))
            Fail("a saved lesson replays another step", QStringLiteral("step %1 of\n%2").arg(i).arg(saved));
    }
    return 0;
}
