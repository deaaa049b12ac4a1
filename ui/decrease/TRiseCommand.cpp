/*
 * Runs a decrease or a delete as a window command: begin the change on the heap, let Rise swap the
 * key upwards, then finish. Whatever is refused returns false before RunCommand is reached.
 */
#include "TRiseCommand.h"

#include "TFMain.h"
#include "THeap.h"
#include "TNewKeyText.h"
#include "TRiseStep.h"

#include <cstddef>

bool TRiseCommand::Holds(const TFMain &window, const TNodePlace &place)
{
    // A negative tree is refused before the cast, which would turn -1 into a huge index; HasNode
    // guards the lookups below.
    if (!window.CurrentHeap || place.Tree < 0 || !window.CurrentHeap->HasNode(std::size_t(place.Tree), place.Node))
        return false;
    const TTreeRecord tree = TTreeRecord::Of(*window.CurrentHeap->Trees()[std::size_t(place.Tree)]);
    return tree.Keys[std::size_t(place.Node)] == place.Key;
}

bool TRiseCommand::Decrease(TFMain &window, const TNodePlace &place, std::int32_t newKey)
{
    if (window.CommandRunning() || !Holds(window, place) || newKey < 0
        || !TNewKeyText::Fault(place.Key, newKey).isEmpty())
        return false;
    window.RunCommand(TCommandKind::DecreaseKey, [&window, place, newKey] {
        window.CurrentHeap->DecreaseKeyBegin(std::size_t(place.Tree), place.Node, newKey);
        Rise(window);
        window.ShowFinished();
    });
    return true;
}

bool TRiseCommand::Delete(TFMain &window, const TNodePlace &place)
{
    if (window.CommandRunning() || !Holds(window, place))
        return false;
    window.RunCommand(TCommandKind::Delete, [&window, place] {
        window.CurrentHeap->DeleteBegin(std::size_t(place.Tree), place.Node);
        Rise(window);
        window.ExtractSteps();
    });
    return true;
}

void TRiseCommand::Rise(TFMain &window)
{
    // The key as set, then one pause per swap and one where it stays.
    window.ShowStep();
    // Two swaps take three passes, the last for the key that stays. Each step is reported before
    // SwapUp, while the heap still stands as listeners must judge it.
    while (const std::optional<TStepEvent> coming = NextRiseStep(*window.CurrentHeap)) {
        window.ReportComing(*coming);
        window.CurrentHeap->SwapUp();
        window.ShowStep();
    }
}
