#pragma once

#include <QString>

// Why a move of Do it yourself mode is wrong; every kind has one sentence
// of its own (see TMoveCheck::Judge for the words and for which kind is
// named when several apply).
enum class TMistake {
    // The move is right.
    None,
    // A link of two trees whose orders differ.
    OrdersDiffer,
    // A link of two trees of one order that consolidation does not link next.
    NotNextPair,
    // A link that takes the first of three trees of one order, which stays.
    FirstOfThree,
    // The right two trees, but the larger key put on top.
    HeapOrder,
    // The right two trees with equal keys, but the earlier root put on top.
    EqualKeys,
    // Finished while two trees still share an order.
    NotFinished,
    // Extract minimum: a root whose key is not the smallest.
    NotSmallest,
    // Extract minimum: the smallest key, but not the first root that holds it.
    NotFirstOfEqual,
    // A rising key: a swap with a node that is not its parent.
    NotParent,
    // A rising key: a swap with its parent, whose key is not larger.
    NoSwap,
    // A rising key: Finished while it is still smaller than its parent.
    NotInPlace,
};

// The judgement on one move. A right move carries no reason: once it is
// made, the step's own narration (the same as without the mode) says what
// happened and why.
struct TMoveVerdict {
    TMistake Mistake = TMistake::None;
    // For a wrong move, one sentence without a closing full stop, so that it
    // can stand alone or be followed by more: "9 is smaller than 25".
    QString Reason;

    bool Right() const { return Mistake == TMistake::None; }
};
