#pragma once

#include "TAreaRecord.h"
#include "TCommandTally.h"
#include "TStepEvent.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

class THeap;

// A sentence of the program's own said between two commands, such as a
// lesson line that was skipped, in its place among the teacher's sentences:
// it came after the first AfterSaid of them.
struct TLessonNote {
    qsizetype AfterSaid = 0;
    QString Text;

    bool operator==(const TLessonNote &) const = default;
};

// One step as the user saw it: a pause, or the picture at the end of a command.
struct TLessonStep {
    TCommandKind Command = TCommandKind::Create;
    // The command's number in the session, from 1.
    std::int64_t CommandNumber = 0;
    // The step's number within its command, from 1.
    std::int32_t Number = 0;
    // The session's seed when the command began, from which its random keys
    // were drawn; none when the lesson was not told it.
    std::optional<std::uint32_t> Seed;
    // Whether Manual was ticked when the command began; none when the lesson
    // was not told (see TLesson::SetManual).
    std::optional<bool> Manual;
    TStepEvent Event;
    QString Narration;
    TBinaryState Binary;
    TAreaRecord Area;
    // Said about the step besides its narration, such as the verdict on an
    // answer given before it; empty when there is nothing to add.
    QString Remark;
    // The teacher's own sentences from a lesson file ("say" lines), said
    // before this step's command began, in the order said. Only a command's
    // first step holds them, so that each is kept once.
    QStringList Said;
    // The program's own notes said with them (see TLessonNote), in order;
    // only a command's first step holds them.
    std::vector<TLessonNote> Notes;
    // The teacher's speaker notes from a lesson file ("note" lines), given
    // before this step's command began, for the teacher and not the class;
    // only a command's first step holds them.
    QStringList SpeakerNotes;
};

// Every step of a session, oldest first, each kept as a small record from
// which its picture is drawn again on demand. Past the capacity the oldest
// steps are let go, and Dropped() says how many.
class TLesson {
public:
    static constexpr std::size_t DefaultCapacity = 20000;

    explicit TLesson(std::size_t capacity = DefaultCapacity);

    // Starts a command on the heap on display (none before the first), with
    // the session's seed in force as it starts, which each of its steps keeps.
    void BeginCommand(TCommandKind command, const THeap *onDisplay, std::optional<std::uint32_t> seed = {});
    // Records a step of the running command once it is shown; onDisplay is
    // the heap the drawing area shows. Returns the new step.
    const TLessonStep &Record(const TStepEvent &event, const THeap &onDisplay);

    // Manual ticked or unticked, which the commands begun from now on keep
    // (see TLessonStep::Manual), so that a saved lesson switches it where
    // the session did.
    void SetManual(bool on) { manual_ = on; }
    // Manual as last set, which the next command will keep; none when the
    // lesson was not told.
    std::optional<bool> PendingManual() const { return manual_; }

    const std::deque<TLessonStep> &Steps() const { return steps_; }
    // The number of the running command, or of the last one run; a command
    // that has begun has it before it records its first step.
    std::int64_t CommandNumber() const { return commandNumber_; }
    std::size_t Dropped() const { return dropped_; }
    // How many steps the command of the given number has recorded so far.
    std::int32_t StepsOfCommand(std::int64_t commandNumber) const;
    const TCommandTally &Tally() const { return tally_; }
    // The remark of the newest step, set after it was recorded.
    void SetNewestRemark(const QString &remark);
    // A sentence of the teacher's, said before the next command begins; that
    // command's first step keeps it (see TLessonStep::Said).
    void Say(const QString &sentence);
    // What was said since the last command began, which no step holds yet.
    const QStringList &PendingSaid() const { return said_; }
    // A note of the program's own, kept in its place among the sentences
    // said before the next command (see TLessonStep::Notes).
    void Note(const QString &text);
    // The notes since the last command began, which no step holds yet.
    const std::vector<TLessonNote> &PendingNotes() const { return notes_; }
    // The narration of the newest step, extended after it was recorded.
    void SetNewestNarration(const QString &narration);
    // A speaker note of the teacher's, kept with the next command (see
    // TLessonStep::SpeakerNotes).
    void SpeakerNote(const QString &text);
    // The speaker notes since the last command began, which no step holds yet.
    const QStringList &PendingSpeakerNotes() const { return speakerNotes_; }
    // The lesson's name, from a lesson file's "title" line; empty until one is given.
    void SetTitle(const QString &title) { title_ = title; }
    const QString &Title() const { return title_; }

private:
    std::size_t capacity_;
    std::size_t dropped_ = 0;
    std::deque<TLessonStep> steps_;
    TCommandTally tally_;
    TCommandKind command_ = TCommandKind::Create;
    std::int64_t commandNumber_ = 0;
    std::optional<std::uint32_t> seed_;
    std::optional<bool> manual_;
    std::optional<bool> commandManual_;
    std::int32_t stepNumber_ = 0;
    // Said before the next command, and said before the running one.
    QStringList said_;
    QStringList commandSaid_;
    std::vector<TLessonNote> notes_;
    std::vector<TLessonNote> commandNotes_;
    QStringList speakerNotes_;
    QStringList commandSpeakerNotes_;
    QString title_;
};
