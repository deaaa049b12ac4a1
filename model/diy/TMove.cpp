/*
 * Each function starts from a default TMove and sets just the fields of its kind; the others stay
 * -1, which keeps equality between moves meaningful.
 */
#include "TMove.h"

TMove TMove::Link(std::int32_t child, std::int32_t parent)
{
    TMove move;
    move.Kind = TMoveKind::Link;
    move.Child = child;
    move.Parent = parent;
    return move;
}

TMove TMove::Finished()
{
    // Finished is the default Kind and needs no position.
    return TMove{};
}

TMove TMove::Pick(std::int32_t position)
{
    TMove move;
    move.Kind = TMoveKind::Pick;
    move.Position = position;
    return move;
}

TMove TMove::Swap(std::int32_t tree, std::int32_t node)
{
    TMove move;
    move.Kind = TMoveKind::Swap;
    move.Tree = tree;
    move.Node = node;
    return move;
}
