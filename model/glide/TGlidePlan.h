#pragma once

#include "TAreaRecord.h"
#include "TStepEvent.h"

#include <QPoint>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// When a part of a glide is drawn: throughout, only in the first picture
// (it is gone as soon as the glide starts), or from the first frame after
// the start on (it is not in the first picture).
enum class TGlideSpan { Both, Leaving, Arriving };

// A key's circle on its way: the top-left corners of its cell in the two
// pictures, in the drawing area's logical pixels, and the corners it passes
// on the way, reached at even shares of the glide (with two, at a third and
// at two thirds), so that the circles of one glide that share a number of
// them turn at the same moments; without any it goes straight.
struct TGlideNode {
    std::int32_t Key = 0;
    QPoint From;
    QPoint To;
    TGlideSpan Span = TGlideSpan::Both;
    std::vector<QPoint> Via;

    bool Moves() const { return From != To || !Via.empty(); }
    // The corner at the progress (0 to 1), on whole pixels, exactly From at
    // 0 and To at 1.
    QPoint At(double progress) const;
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
    // The glide nodes (indices into TGlidePlan::Nodes) whose way the start
    // and the end follow, so that a line stays on its circles when they
    // turn; -1 for an end that goes straight, as the heap's left edge does.
    std::int32_t StartNode = -1;
    std::int32_t EndNode = -1;

    bool Moves() const { return FromStart != ToStart || FromEnd != ToEnd; }
};

// The glide from one pause's picture to the next: a merge of two root
// lists, a link (the lower tree goes under its new parent), an extraction
// (the removed root goes at once and its children rise into the root
// list) or a swap of two keys (the two keys change places straight along
// the line between them, through each other halfway, while both circles,
// left empty under them, and every line stay).
//
// Where the trees of a merge or of an extraction would pass through each
// other on a straight way, they take turns instead: in a merge the second
// root list goes down into a lane of its own under the first, both slide
// along to their places and the lower trees rise into the gaps left for
// them; in an extraction the rising children go down into free rows where
// they would cross a tree, slide there, and rise into the root list. Each
// tree takes the lowest lane that crosses no other node and keeps inside
// the drawing area; where the area is too low for one (trees that must pass
// each other and are together taller than its seven rows), it takes the
// lane where it crosses fewest.
struct TGlidePlan {
    std::vector<TGlideNode> Nodes;
    std::vector<TGlideLine> Lines;
    // The top-left corners of the circles that stay while their keys are
    // on their way (the two places of a swap): drawn empty, under the keys,
    // strictly between the two pictures.
    std::vector<QPoint> Blanks;
    // Whether some tree of a merge or an extraction found no lane free of
    // other nodes inside the drawing area, and passes over some on its way.
    bool Crossing = false;
    // The two pictures themselves, which the first and the last frame are.
    TAreaRecord From;
    TAreaRecord To;

    // Whether anything moves, appears or goes: a glide where nothing does
    // would draw frames for nothing.
    bool Moves() const;

    // Whether a part of the given span is drawn at the progress.
    static bool Shown(TGlideSpan span, double progress);
    // The start and the end of line `line` at the progress.
    std::pair<QPoint, QPoint> LineAt(std::size_t line, double progress) const;
    // Whether the line's ends ever leave their places in the first picture.
    bool LineMoves(std::size_t line) const;

    // The glide from `from`, the picture of the pause before, to `to`, the
    // picture of the step reported by `event`; none for the steps that
    // move nothing (a new heap, the second heap of a union, a key set in
    // place, the end of a command) and when `to` is not what the step makes
    // of `from`.
    static std::optional<TGlidePlan> Between(const TAreaRecord &from, const TAreaRecord &to, const TStepEvent &event);
};
