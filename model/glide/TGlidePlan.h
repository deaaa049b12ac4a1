#pragma once

#include "TAreaRecord.h"
#include "TStepEvent.h"

#include <QPoint>

#include <cstdint>
#include <optional>
#include <vector>

// When a part of a glide is drawn: throughout, only in the first picture
// (it is gone as soon as the glide starts), or from the first frame after
// the start on (it is not in the first picture).
enum class TGlideSpan { Both, Leaving, Arriving };

// A key's circle on its way: the top-left corners of its cell in the two
// pictures, in the drawing area's logical pixels.
struct TGlideNode {
    std::int32_t Key = 0;
    QPoint From;
    QPoint To;
    TGlideSpan Span = TGlideSpan::Both;

    bool Moves() const { return From != To; }
};

// A line on its way: its ends in the first picture and in the second. A
// line's ends move with the nodes they are tied to, so an edge goes down
// with the tree hung under a new parent and a root-list line stretches
// while the roots move apart.
struct TGlideLine {
    QPoint FromStart;
    QPoint FromEnd;
    QPoint ToStart;
    QPoint ToEnd;
    TGlideSpan Span = TGlideSpan::Both;

    bool Moves() const { return FromStart != ToStart || FromEnd != ToEnd; }
};

// The glide from one pause's picture to the next: a merge of two root
// lists, a link (the lower tree goes under its new parent), an extraction
// (the removed root goes at once and its children rise into the root
// list) or a swap of two keys (the two circles change places; every line
// stays).
struct TGlidePlan {
    std::vector<TGlideNode> Nodes;
    std::vector<TGlideLine> Lines;
    // The two pictures themselves, which the first and the last frame are.
    TAreaRecord From;
    TAreaRecord To;

    // Whether anything moves, appears or goes: a glide where nothing does
    // would draw frames for nothing.
    bool Moves() const;

    // The glide from `from`, the picture of the pause before, to `to`, the
    // picture of the step reported by `event`; none for the steps that
    // move nothing (a new heap, the second heap of a union, a key set in
    // place, the end of a command) and when `to` is not what the step makes
    // of `from`.
    static std::optional<TGlidePlan> Between(const TAreaRecord &from, const TAreaRecord &to, const TStepEvent &event);
};
