#include "TLesson.h"

#include "THeap.h"
#include "THeapRecord.h"
#include "TNarration.h"

#include <algorithm>

TLesson::TLesson(std::size_t capacity)
    : capacity_(std::max<std::size_t>(capacity, 1))
{
}

void TLesson::BeginCommand(TCommandKind command, const THeap *onDisplay, std::optional<std::uint32_t> seed)
{
    command_ = command;
    seed_ = seed;
    commandManual_ = manual_;
    ++commandNumber_;
    stepNumber_ = 0;
    commandSaid_ = std::move(said_);
    said_.clear();
    commandNotes_ = std::move(notes_);
    notes_.clear();
    commandSpeakerNotes_ = std::move(speakerNotes_);
    speakerNotes_.clear();
    if (onDisplay)
        tally_.Begin(command, onDisplay->Count, onDisplay->Degrees());
    else
        tally_.Begin(command, 0, {});
}

const TLessonStep &TLesson::Record(const TStepEvent &event, const THeap &onDisplay)
{
    tally_.Apply(event);
    TLessonStep step;
    step.Command = command_;
    step.CommandNumber = commandNumber_;
    step.Number = ++stepNumber_;
    step.Seed = seed_;
    step.Manual = commandManual_;
    step.Event = event;
    if (step.Number == 1) {
        step.Said = std::move(commandSaid_);
        step.Notes = std::move(commandNotes_);
        step.SpeakerNotes = std::move(commandSpeakerNotes_);
    }
    commandSaid_.clear();
    commandNotes_.clear();
    commandSpeakerNotes_.clear();
    step.Binary = tally_.State();
    step.Narration = TNarration::Narrate(command_, event, step.Binary);
    step.Area.Heap = THeapRecord::Of(onDisplay);
    if (const auto *second = std::get_if<TSecondHeapEvent>(&event))
        step.Area.Second = second->Second;
    steps_.push_back(std::move(step));
    if (steps_.size() > capacity_) {
        steps_.pop_front();
        ++dropped_;
    }
    return steps_.back();
}

std::int32_t TLesson::StepsOfCommand(std::int64_t commandNumber) const
{
    std::int32_t count = 0;
    // Steps of one command are together at the end of the walk back.
    for (auto step = steps_.rbegin(); step != steps_.rend() && step->CommandNumber >= commandNumber; ++step) {
        if (step->CommandNumber == commandNumber)
            ++count;
    }
    return count;
}

void TLesson::SetNewestRemark(const QString &remark)
{
    if (!steps_.empty())
        steps_.back().Remark = remark;
}

void TLesson::SetNewestNarration(const QString &narration)
{
    if (!steps_.empty())
        steps_.back().Narration = narration;
}

void TLesson::Say(const QString &sentence)
{
    said_.append(sentence);
}

void TLesson::Note(const QString &text)
{
    notes_.push_back(TLessonNote{said_.size(), text});
}

void TLesson::SpeakerNote(const QString &text)
{
    speakerNotes_.append(text);
}
