#include "TLessonWriter.h"

#include "RebuildOrder.h"
#include "TLesson.h"
#include "TLessonCommand.h"
#include "TLessonReader.h"
#include "TNodePlace.h"
#include "TSaveWhole.h"

#include <QIODevice>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <variant>
#include <vector>

namespace {

using TKind = TLessonCommand::TKind;

// The steps of one command: steps [First, Last] of the lesson.
struct TGroup {
    std::size_t First = 0;
    std::size_t Last = 0;
};

std::vector<TGroup> Groups(const TLesson &lesson)
{
    std::vector<TGroup> groups;
    const auto &steps = lesson.Steps();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (groups.empty() || steps[i].CommandNumber != steps[groups.back().First].CommandNumber)
            groups.push_back(TGroup{i, i});
        else
            groups.back().Last = i;
    }
    return groups;
}

bool IsCreate(TCommandKind kind)
{
    return kind == TCommandKind::Create || kind == TCommandKind::CreateFromKeys;
}

// A step after which the heap is whole again: the end of a command.
bool IsEnd(const TLessonStep &step)
{
    return std::holds_alternative<TFinishedEvent>(step.Event) || std::holds_alternative<TCreatedEvent>(step.Event);
}

QString CreateLine(const THeapRecord &heap)
{
    TLessonCommand create;
    create.Kind = TKind::Create;
    create.Keys = RebuildOrder(heap);
    return create.Text();
}

bool IsRise(TCommandKind kind)
{
    return kind == TCommandKind::DecreaseKey || kind == TCommandKind::Delete;
}

// The line of a decrease or a delete from its first step (the key set),
// with the place of its node among those of its key in picture order, as
// the heap stood before the key was set; none for a step that tells too
// little.
std::optional<QString> RiseLine(const TLessonStep &first)
{
    const auto *set = std::get_if<TKeySetEvent>(&first.Event);
    if (!set)
        return std::nullopt;
    THeapRecord before = first.Area.Heap;
    if (set->Tree < 0 || std::size_t(set->Tree) >= before.Trees.size() || set->Node < 0
        || std::size_t(set->Node) >= before.Trees[std::size_t(set->Tree)].Keys.size())
        return std::nullopt;
    before.Trees[std::size_t(set->Tree)].Keys[std::size_t(set->Node)] = set->OldKey;
    TLessonCommand command;
    command.Kind = first.Command == TCommandKind::Delete ? TKind::Delete : TKind::Decrease;
    command.Key = set->OldKey;
    command.NewKey = command.Kind == TKind::Decrease ? set->NewKey : 0;
    command.Place = PictureNumberOf(before, set->Tree, set->Node);
    if (command.Place < 1)
        return std::nullopt;
    return command.Text();
}

// The command line of a command from its first step; none for a step that
// tells too little (a lesson not recorded the program's way).
std::optional<QString> CommandLine(const TLessonStep &first)
{
    if (IsCreate(first.Command))
        return CreateLine(first.Area.Heap);
    if (first.Command == TCommandKind::Extract)
        return QStringLiteral("extract");
    const THeapRecord *second = nullptr;
    if (const auto *shown = std::get_if<TSecondHeapEvent>(&first.Event))
        second = &shown->Second;
    else if (first.Area.Second)
        second = &*first.Area.Second;
    if (!second)
        return std::nullopt;
    TLessonCommand command;
    command.Kind = TKind::Unify;
    if (second->Trees.empty()) {
        // An empty second heap, also that of an Add element or Add key on a
        // full heap, which added nothing: "unify random 0" draws no key, reads
        // without error at any count, and pauses as the union did.
        command.Random = true;
        command.Count = 0;
    } else if ((first.Command == TCommandKind::Add || first.Command == TCommandKind::AddKey)
               && second->Count() == 1) {
        command.Kind = TKind::Add;
        command.Key = second->Trees.front().Keys.front();
    } else {
        command.Keys = RebuildOrder(*second);
    }
    return command.Text();
}

// A sentence as one say line (or note or title line, by the word given)
// that reads back as it is: a line break would end the line and a NUL byte
// make the file binary, so each becomes a blank, and a sentence too long
// for a line is cut. Everything else the reader keeps verbatim, so it stays.
QString SayLine(const QString &sentence, const QString &word = QStringLiteral("say"))
{
    QString text = sentence;
    for (QChar &c : text) {
        if (c == QLatin1Char('\n') || c == QChar::Null)
            c = QLatin1Char(' ');
    }
    text = text.trimmed();
    if (text.isEmpty())
        return {};
    QString line = word + QLatin1Char(' ') + text;
    const auto codePoints = [](const QString &s) {
        qsizetype n = 0;
        for (const QChar c : s)
            n += c.isLowSurrogate() ? 0 : 1;
        return n;
    };
    while (codePoints(line) > TLessonReader::MaxLineLength)
        line.chop(line.size() >= 2 && line.back().isLowSurrogate() ? 2 : 1);
    return line.trimmed();
}

QStringList SayLines(const QStringList &said, const QString &word = QStringLiteral("say"))
{
    QStringList lines;
    for (const QString &sentence : said) {
        const QString line = SayLine(sentence, word);
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

} // namespace

QString TLessonWriter::Text(const TLesson &lesson, const QDate &savedOn)
{
    const auto &steps = lesson.Steps();
    const std::vector<TGroup> groups = Groups(lesson);

    // The first command that can be replayed whole: a command of which the
    // lesson keeps every step, from a heap it knows. A union's first step
    // shows the heap it began with; an extraction's steps do not, so one at
    // the very start is given as the heap it left.
    std::size_t start = 0;
    if (!groups.empty()) {
        const TLessonStep &first = steps[groups.front().First];
        if (first.Number != 1 || first.Command == TCommandKind::Extract || IsRise(first.Command))
            start = IsEnd(steps[groups.front().Last]) ? 1 : groups.size();
    }

    // The lines each command needs, and how many all from a start need.
    std::vector<QStringList> said(groups.size());
    std::vector<std::size_t> cost(groups.size() + 1, 0);
    for (std::size_t g = groups.size(); g-- > 0;) {
        const TLessonStep &first = steps[groups[g].First];
        // The teacher's speaker notes go before the sentences said, as
        // the lesson gave them before the command.
        said[g] = SayLines(first.SpeakerNotes, QStringLiteral("note")) + SayLines(first.Said);
        const bool seedChanges = first.Seed && (g == 0 || steps[groups[g - 1].First].Seed != first.Seed);
        const bool manualChanges =
            g > 0 && first.Manual && first.Manual != steps[groups[g - 1].First].Manual.value_or(false);
        cost[g] = cost[g + 1] + 1 + std::size_t(said[g].size()) + (seedChanges ? 1 : 0) + (manualChanges ? 1 : 0);
    }
    QStringList pending = SayLines(lesson.PendingSpeakerNotes(), QStringLiteral("note"))
                          + SayLines(lesson.PendingSaid());
    const QString title = lesson.Title().isEmpty() ? QString() : SayLine(lesson.Title(), QStringLiteral("title"));
    const auto linesFrom = [&](std::size_t g) {
        // The header, a note and a create of the starting heap at most, a
        // seed line for the first command even where its seed is unchanged,
        // and "manual on" for it where Manual was on before it too (the
        // file starts with it off).
        const bool manualOn = g < groups.size() && g > 0 && steps[groups[g].First].Manual.value_or(false)
                              && steps[groups[g - 1].First].Manual.value_or(false);
        // One more for a switch after the last command.
        return std::size_t(3) + (title.isEmpty() ? 0 : 1) + cost[g] + 1 + (manualOn ? 1 : 0) + 1
               + std::size_t(pending.size());
    };
    while (start < groups.size() && linesFrom(start) > std::size_t(TLessonReader::MaxLines))
        ++start;
    while (!pending.isEmpty() && linesFrom(start) > std::size_t(TLessonReader::MaxLines))
        pending.removeFirst();

    // The step whose heap the file starts from, when its first command is
    // no create: the heap a union began with, or the one the command before
    // left, which must be a whole heap (the end of a command).
    const TLessonStep *from = nullptr;
    if (start < groups.size()) {
        const TLessonStep &first = steps[groups[start].First];
        if (!IsCreate(first.Command))
            from = start == 0 ? &first : &steps[groups[start - 1].Last];
    } else if (start > 0 && IsEnd(steps[groups[start - 1].Last])) {
        from = &steps[groups[start - 1].Last];
    }

    QStringList lines;
    lines << QStringLiteral("# Saved by Quorvel on %1").arg(savedOn.toString(Qt::ISODate));
    if (start >= groups.size() && !from) {
        if (!groups.empty())
            lines << QStringLiteral("# The oldest steps of the session are not kept, and no command that is kept "
                                    "can be replayed whole.");
    } else if (lesson.Dropped() > 0 || start > 0) {
        lines << QStringLiteral("# The oldest steps of the session are not kept here: it starts from the heap on "
                                "display then.");
    }
    if (!title.isEmpty())
        lines << title;
    if (from)
        lines << CreateLine(from->Area.Heap);
    // The seed and Manual as the file has set them so far: a replay starts
    // with Manual unticked.
    std::optional<std::uint32_t> seed;
    bool manual = false;
    for (std::size_t g = start; g < groups.size(); ++g) {
        const TLessonStep &first = steps[groups[g].First];
        const std::optional<QString> command = IsRise(first.Command) ? RiseLine(first) : CommandLine(first);
        if (!command)
            continue;
        if (first.Manual && *first.Manual != manual) {
            manual = *first.Manual;
            lines << (manual ? QStringLiteral("manual on") : QStringLiteral("manual off"));
        }
        if (first.Seed && first.Seed != seed) {
            seed = first.Seed;
            lines << QStringLiteral("seed %1").arg(*seed);
        }
        lines << said[g];
        lines << *command;
    }
    // Manual switched after the last command is switched at the end too.
    if (lesson.PendingManual() && *lesson.PendingManual() != manual && !(start >= groups.size() && !from))
        lines << (*lesson.PendingManual() ? QStringLiteral("manual on") : QStringLiteral("manual off"));
    lines << pending;
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString TLessonWriter::Save(const TLesson &lesson, const QString &path, const QDate &savedOn)
{
    const QByteArray bytes = Text(lesson, savedOn).toUtf8();
    return SaveWhole(path, [&bytes](QIODevice &device) { return device.write(bytes) == bytes.size(); });
}
