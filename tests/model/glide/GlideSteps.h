#pragma once

// The pictures of a command's pauses as the main window shows them, each a
// drawing area record with the step it shows, made on the model's heap
// alone: the union's second heap beside the first, the merge, every link;
// an extraction and its links; a decreased key and its swaps.

#include "HeapFixture.h"
#include "TAreaRecord.h"
#include "THeap.h"
#include "TStepEvent.h"

#include <memory>
#include <optional>
#include <vector>

namespace GlideSteps {

struct TShown {
    TAreaRecord Area;
    TStepEvent Event;
};

using TSteps = std::vector<TShown>;

// Records every pause of the heap's own steps from now on.
inline void Follow(THeap &heap, TSteps &steps)
{
    heap.OnEvent = [&heap, &steps](const TStepEvent &event) {
        steps.push_back(TShown{TAreaRecord{THeapRecord::Of(heap), std::nullopt}, event});
    };
}

// The heap on display as a command starts, as its first picture.
inline TSteps Start(const THeap &heap)
{
    return {TShown{TAreaRecord{THeapRecord::Of(heap), std::nullopt}, TCreatedEvent{}}};
}

inline TSteps Union(std::unique_ptr<THeap> first, std::unique_ptr<THeap> second)
{
    TSteps steps = Start(*first);
    const THeapRecord shown = THeapRecord::Of(*second);
    steps.push_back(TShown{TAreaRecord{THeapRecord::Of(*first), shown}, TSecondHeapEvent{first->Count, second->Count, shown}});
    Follow(*first, steps);
    second->MergeInto(*first);
    first->Consolidate();
    steps.push_back(TShown{TAreaRecord{THeapRecord::Of(*first), std::nullopt}, TFinishedEvent{}});
    return steps;
}

inline TSteps Extraction(std::unique_ptr<THeap> heap)
{
    TSteps steps = Start(*heap);
    Follow(*heap, steps);
    heap->ExtractMin();
    heap->Consolidate();
    steps.push_back(TShown{TAreaRecord{THeapRecord::Of(*heap), std::nullopt}, TFinishedEvent{}});
    return steps;
}

// Decrease key, or Delete node when newKey is none: the key set in place,
// every swap, the settled key, and for Delete node the extraction and its
// links.
inline TSteps Decrease(std::unique_ptr<THeap> heap, std::size_t tree, std::int32_t node,
                       std::optional<std::int32_t> newKey)
{
    TSteps steps = Start(*heap);
    Follow(*heap, steps);
    if (newKey)
        heap->DecreaseKeyBegin(tree, node, *newKey);
    else
        heap->DeleteBegin(tree, node);
    while (heap->SwapUp()) {
    }
    if (!newKey) {
        heap->ExtractMin();
        heap->Consolidate();
    }
    return steps;
}

} // namespace GlideSteps
