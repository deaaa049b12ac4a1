#pragma once

#include "TNode.h"
#include "TVisDinStruct.h"

#include <cstdint>
#include <memory>

// A binomial tree of order k, kept as the textbook recursion builds it: for
// k >= 1 it is the link of two trees of order k-1, Upper (which holds the
// root) and Lower (hung under the root, its root key not smaller). It holds
// 2^k nodes, and the root's children are Lower, Upper.Lower,
// Upper.Upper.Lower, ... of orders k-1, k-2, ..., 0. Its picture is the
// finished drawing of the whole tree: Pow2(k-1) cells wide (one for k = 0),
// k+1 cells high, the root in the top-right cell.
class TBinomTree : public TVisDinStruct {
public:
    // An order-0 tree whose own node holds the key.
    explicit TBinomTree(std::int32_t key);

    // Called once, on a freshly constructed order-0 tree: it becomes the link
    // of A and B, which must have equal degrees. On equal root keys A gives
    // the root. The tree's own node is released.
    void Link(std::unique_ptr<TBinomTree> A, std::unique_ptr<TBinomTree> B);

    // Called once, on a freshly constructed order-0 tree: it becomes the tree
    // whose Upper (which gives the root) and Lower are the given trees, of
    // equal degrees, whatever their root keys. Link chooses the sides by the
    // keys and then does this, so both draw alike. A tree rebuilt from its
    // record while heap order is broken, as during a decrease key before its
    // swaps, keeps its shape only this way.
    void LinkOrdered(std::unique_ptr<TBinomTree> upper, std::unique_ptr<TBinomTree> lower);

    // Called once, on a freshly constructed order-0 tree, with order >= 1: it
    // becomes a random tree of that order whose keys are independent draws.
    void GrowRandom(std::int32_t order);

    // Hands the subtrees over to whoever takes this tree apart.
    std::unique_ptr<TBinomTree> TakeLower() { return std::move(Lower_); }
    std::unique_ptr<TBinomTree> TakeUpper() { return std::move(Upper_); }

    const TBinomTree *Lower() const { return Lower_.get(); }
    const TBinomTree *Upper() const { return Upper_.get(); }
    // For order 0 the tree's own node; for k >= 1 the very node of Upper's root.
    const TNode *Root() const { return Root_; }
    std::int32_t Degree() const { return Degree_; }

private:
    std::unique_ptr<TBinomTree> Lower_;
    std::unique_ptr<TBinomTree> Upper_;
    std::unique_ptr<TNode> OwnNode_;
    const TNode *Root_ = nullptr;
    std::int32_t Degree_ = 0;
};
