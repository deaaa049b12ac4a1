/*
 * Turns a recorded step into the matching operation on its own lazy heap and sets the cost between
 * the tree counts before and after. The heap lasts from call to call, so each command works on
 * what the earlier ones left.
 */
#include "TLazyReplay.h"

#include "TLesson.h"

#include <variant>

TCostFigures TLazyReplay::Command(const TLessonStep &first)
{
    TCostFigures figures;
    figures.PhiBefore = heap_.Trees();
    // Every command kind has its case, so that a new one is pointed out here.
    switch (first.Command) {
    case TCommandKind::Create:
    case TCommandKind::CreateFromKeys:
        figures.Actual = heap_.Create(first.Area.Heap);
        break;
    case TCommandKind::Union:
    case TCommandKind::Add:
    case TCommandKind::AddKey:
        // A step with another kind of event leaves the heap alone, so both tree counts come out
        // equal.
        if (const auto *second = std::get_if<TSecondHeapEvent>(&first.Event))
            figures.Actual = heap_.Unite(second->Second);
        break;
    case TCommandKind::Extract:
        figures.Actual = heap_.ExtractMin();
        break;
    case TCommandKind::DecreaseKey:
        if (const auto *set = std::get_if<TKeySetEvent>(&first.Event))
            figures.Actual = heap_.DecreaseKey(set->OldKey, set->NewKey);
        break;
    case TCommandKind::Delete:
        if (const auto *set = std::get_if<TKeySetEvent>(&first.Event))
            figures.Actual = heap_.Delete(set->OldKey);
        break;
    }
    figures.PhiAfter = heap_.Trees();
    return figures;
}
