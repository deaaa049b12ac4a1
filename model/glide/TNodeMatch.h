#pragma once

#include "TAreaLayout.h"
#include "TAreaRecord.h"
#include "TStepEvent.h"

#include <map>
#include <optional>

// Which node of one pause's picture becomes which node of the next, for the
// steps whose nodes move: a merge of two root lists, a link, an extraction
// and a swap of two keys. Found by making the step again on the model's own
// heap, rebuilt from the first record, and following each node object
// through it, so that equal keys are never confused and the rules are the
// heap's own; the result must be the second record, or there is no match.
struct TNodeMatch {
    // Where the key drawn at a node of the first picture is drawn in the
    // second. A node missing here leaves the picture (the root Extract
    // minimum removes).
    std::map<TNodeId, TNodeId> Keys;
    // Where the places lines are tied to go: the nodes themselves, but for
    // a swap, where the keys move between places that stay. The heap-start
    // ids go where their heap's left edge goes.
    std::map<TNodeId, TNodeId> Places;

    static std::optional<TNodeMatch> Of(const TAreaRecord &from, const TAreaRecord &to, const TStepEvent &event);
};
