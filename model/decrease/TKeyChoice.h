#pragma once

#include "THeapRecord.h"
#include "TNodePlace.h"

#include <QString>

#include <vector>

// A key typed to find the node a decrease key or a delete works on: one key
// from 0 to 99 (read as TKeyList reads keys) that the heap holds. Reading is
// a pure function of the text and the heap, so that a dialog can judge the
// text at every keystroke. Where the key occurs more than once, every place
// is listed for the user to choose from, in the order the picture shows
// them (PicturePlacesOf), which is the order a lesson's "at" counts in.
struct TKeyChoice {
    // The places of the key; empty when the text is refused.
    std::vector<TNodePlace> Places;
    // One sentence: why the text is refused, where the key is ("42 is in the
    // tree of order 3, under 12."), or that there are places to choose
    // from ("42 occurs 2 times: choose one.").
    QString Message;

    bool Valid() const { return !Places.empty(); }

    static TKeyChoice Read(const QString &text, const THeapRecord &heap);
};
