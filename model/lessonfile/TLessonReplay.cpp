#include "TLessonReplay.h"

#include "Settings.h"
#include "THeap.h"
#include "THeapRecord.h"
#include "TLesson.h"
#include "TNodePlace.h"
#include "TRandomSource.h"

#include <algorithm>

using TKind = TLessonCommand::TKind;

TLessonReplay::TLessonReplay(TLesson *record)
    : record_(record)
{
}

// Defined here because the header only declares THeap, and unique_ptr needs the complete type to
// delete it.
TLessonReplay::~TLessonReplay() = default;

void TLessonReplay::Run(const std::vector<TLessonCommand> &commands)
{
    for (const TLessonCommand &command : commands)
        Apply(command);
}

void TLessonReplay::Apply(const TLessonCommand &command)
{
    switch (command.Kind) {
    case TKind::Create:
        Create(command);
        break;
    case TKind::Unify:
    case TKind::Add:
        Unite(command);
        break;
    case TKind::Extract:
        Extract();
        break;
    case TKind::Seed:
        TRandomSource::Seed(command.Seed);
        break;
    case TKind::Manual:
        manual_ = command.On;
        if (record_)
            record_->SetManual(command.On);
        break;
    case TKind::Say:
        said_ << command.Sentence;
        if (record_)
            record_->Say(command.Sentence);
        break;
    case TKind::Decrease:
        Decrease(command);
        break;
    case TKind::Delete:
        Delete(command);
        break;
    case TKind::Pause:
    case TKind::Ask:
        // A hold and a question of the window's: the heap and its steps
        // are as they were.
        break;
    case TKind::Note:
        notes_ << command.Sentence;
        if (record_)
            record_->SpeakerNote(command.Sentence);
        break;
    case TKind::Title:
        title_ = command.Sentence;
        if (record_)
            record_->SetTitle(command.Sentence);
        break;
    case TKind::Speed:
        tenths_ = command.Tenths;
        break;
    case TKind::Predict:
        predict_ = command.On;
        break;
    case TKind::Diy:
        diy_ = command.On;
        break;
    }
}

// Called only once a command is sure to run: a skipped command leaves said_ alone, so its
// sentences stay for the next one. heap_ is still the heap before the change, null at the first
// create.
void TLessonReplay::Begin(TCommandKind kind)
{
    said_.clear();
    if (record_)
        record_->BeginCommand(kind, heap_.get(), TRandomSource::SessionSeed());
}

void TLessonReplay::Shown(const TStepEvent &event)
{
    if (record_)
        record_->Record(event, *heap_);
}

// Clearing pending_ makes a repeated call harmless, so callers need not know whether a link has
// already recorded the event.
void TLessonReplay::ShowPending()
{
    if (pending_) {
        Shown(*pending_);
        pending_.reset();
    }
}

void TLessonReplay::Adopt(std::unique_ptr<THeap> heap)
{
    heap_ = std::move(heap);
    heap_->OnEvent = [this](const TStepEvent &event) { pending_ = event; };
    heap_->OnLink = [this] { ShowPending(); };
}

void TLessonReplay::Create(const TLessonCommand &command)
{
    const std::int32_t count = command.Random ? command.Count : std::int32_t(command.Keys.size());
    // Tested before the count is narrowed to 16 bits below; the heap on display stays as it was.
    if (count > MaxElements)
        return;
    // The window draws the keys before it starts the command.
    std::unique_ptr<THeap> heap = command.Random ? std::make_unique<THeap>(std::uint16_t(count))
                                                 : THeap::FromKeys(command.Keys);
    Begin(command.Random ? TCommandKind::Create : TCommandKind::CreateFromKeys);
    Adopt(std::move(heap));
    Shown(TCreatedEvent{heap_->Count, heap_->Degrees()});
}

void TLessonReplay::Unite(const TLessonCommand &command)
{
    if (!heap_)
        return;
    const bool add = command.Kind == TKind::Add;
    Begin(add ? (command.Random ? TCommandKind::Add : TCommandKind::AddKey) : TCommandKind::Union);
    const std::int32_t first = heap_->Count;
    std::int32_t requested = 1;
    if (!add)
        requested = command.Random ? command.Count : std::int32_t(command.Keys.size());
    // With room for 3 and 5 requested, fits is 3; on a full heap it is 0 and the union still runs,
    // with an empty second heap.
    const std::int32_t fits = std::min(requested, std::max(MaxElements - first, 0));
    std::unique_ptr<THeap> second;
    if (command.Random) {
        second = std::make_unique<THeap>(std::uint16_t(fits));
    } else {
        std::vector<std::int32_t> keys = add ? std::vector<std::int32_t>{command.Key} : command.Keys;
        // Only ever shortens, since fits is at most the number of keys.
        keys.resize(std::size_t(fits));
        second = THeap::FromKeys(keys);
    }
    // Recorded before the merge, while both heaps are still separate; requested keeps the uncut
    // number.
    Shown(TSecondHeapEvent{first, requested, THeapRecord::Of(*second)});
    second->MergeInto(*heap_);
    second.reset();
    ShowPending();
    heap_->Consolidate();
    Shown(TFinishedEvent{heap_->Count, heap_->Degrees()});
}

void TLessonReplay::Extract()
{
    // The button is disabled before the first heap, and on an empty heap
    // it only says that there is nothing to extract, which no lesson keeps.
    if (!heap_ || heap_->Count <= 0)
        return;
    Begin(TCommandKind::Extract);
    heap_->ExtractMin();
    ShowPending();
    heap_->Consolidate();
    Shown(TFinishedEvent{heap_->Count, heap_->Degrees()});
}

// The first call records the key being set, the last whatever the final, failed SwapUp reported.
void TLessonReplay::Rise()
{
    ShowPending();
    while (heap_->SwapUp())
        ShowPending();
    ShowPending();
}

void TLessonReplay::Decrease(const TLessonCommand &command)
{
    if (!heap_ || command.NewKey >= command.Key)
        return;
    const std::optional<TNodePlace> place = PlaceOf(THeapRecord::Of(*heap_), command.Key, command.Place);
    if (!place)
        return;
    Begin(TCommandKind::DecreaseKey);
    heap_->DecreaseKeyBegin(std::size_t(place->Tree), place->Node, command.NewKey);
    Rise();
    Shown(TFinishedEvent{heap_->Count, heap_->Degrees()});
}

void TLessonReplay::Delete(const TLessonCommand &command)
{
    if (!heap_)
        return;
    const std::optional<TNodePlace> place = PlaceOf(THeapRecord::Of(*heap_), command.Key, command.Place);
    if (!place)
        return;
    Begin(TCommandKind::Delete);
    heap_->DeleteBegin(std::size_t(place->Tree), place->Node);
    Rise();
    heap_->ExtractMin();
    ShowPending();
    heap_->Consolidate();
    Shown(TFinishedEvent{heap_->Count, heap_->Degrees()});
}
