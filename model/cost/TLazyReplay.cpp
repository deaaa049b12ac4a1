#include "TLazyReplay.h"

#include "TLesson.h"

#include <variant>

TCostFigures TLazyReplay::Command(const TLessonStep &first)
{
    TCostFigures figures;
    figures.PhiBefore = heap_.Phi();
    // The element a decrease or delete picked, if its place is known.
    const auto *set = std::get_if<TKeySetEvent>(&first.Event);
    const std::optional<std::int32_t> picked =
        set ? ids_.IdAt(set->Tree, set->Node, set->OldKey) : std::nullopt;
    // Every command kind has its case, so that a new one is pointed out here.
    switch (first.Command) {
    case TCommandKind::Create:
    case TCommandKind::CreateFromKeys:
        figures.Actual = heap_.Create(first.Area.Heap, nextId_);
        break;
    case TCommandKind::Union:
    case TCommandKind::Add:
    case TCommandKind::AddKey:
        if (const auto *second = std::get_if<TSecondHeapEvent>(&first.Event))
            figures.Actual = heap_.Unite(second->Second, nextId_);
        break;
    case TCommandKind::Extract:
        figures.Actual = heap_.ExtractMin();
        break;
    case TCommandKind::DecreaseKey:
        if (set && !(picked && heap_.DecreaseElement(*picked, set->OldKey, set->NewKey, figures.Actual)))
            figures.Actual = heap_.DecreaseKey(set->OldKey, set->NewKey);
        break;
    case TCommandKind::Delete:
        if (set && !(picked && heap_.DeleteElement(*picked, set->OldKey, figures.Actual)))
            figures.Actual = heap_.Delete(set->OldKey);
        break;
    }
    figures.PhiAfter = heap_.Phi();
    return figures;
}

void TLazyReplay::Follow(const TLessonStep &step)
{
    ids_.Follow(step, nextId_);
}
