#pragma once

#include "THeapRecord.h"

#include <cstdint>
#include <optional>
#include <vector>

struct TLessonStep;

// Which element stands where in the binomial heap on display, followed step
// by step from the recorded steps' events, so that the lazy heap can be
// told the very element a decrease or a delete picks even where a key
// occurs more than once. Elements get ids as they come in, in the order of
// their record's keys, as TLazyHeap gives them: a created heap's from the
// step's drawing area, a union's second heap's from its TSecondHeapEvent.
// The moves are the heap's own (THeap): the merge places each incoming tree
// by degree, a link puts the later tree on top on equal keys, an
// extraction returns the removed root's children highest order first, and
// a swap moves the rising element up. After every step the keys followed
// are checked against the step's drawing area; once they differ (a step
// left out), no place is known until the next Create heap.
class TEagerIds {
public:
    // Follows a step of the heap on display. nextId is the first id not yet
    // given, and is moved past the ids this step gives.
    void Follow(const TLessonStep &step, std::int32_t &nextId);

    // The id of the element at a node (see TKeySetEvent) that holds key;
    // none when the place is not known or holds another key.
    std::optional<std::int32_t> IdAt(std::int32_t tree, std::int32_t node, std::int32_t key) const;

    // Whether every step so far agreed with the drawing area.
    bool Known() const { return known_; }

private:
    // A tree as TTreeRecord keeps it, with an id beside each key.
    struct TTree {
        std::int32_t Degree = 0;
        std::vector<std::int32_t> Keys;
        std::vector<std::int32_t> Ids;
    };

    static std::vector<TTree> Numbered(const THeapRecord &record, std::int32_t &nextId);
    // THeap::PlaceByDegree on this list.
    void PlaceByDegree(TTree tree, std::int32_t &position);
    bool Matches(const THeapRecord &record) const;

    std::vector<TTree> trees_;
    // A union's second heap, from its first step to its merge.
    std::vector<TTree> incoming_;
    bool known_ = true;
};
