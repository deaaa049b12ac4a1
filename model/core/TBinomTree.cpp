#include "TBinomTree.h"

#include "Pow2.h"
#include "Settings.h"
#include "TRandomSource.h"

TBinomTree::TBinomTree(std::int32_t key)
    : OwnNode_(std::make_unique<TNode>(key))
    , Root_(OwnNode_.get())
{
    Picture.Canvas().Draw(0, 0, OwnNode_->Picture);
}

void TBinomTree::Link(std::unique_ptr<TBinomTree> A, std::unique_ptr<TBinomTree> B)
{
    if (A->Root()->Key <= B->Root()->Key)
        LinkOrdered(std::move(A), std::move(B));
    else
        LinkOrdered(std::move(B), std::move(A));
}

void TBinomTree::LinkOrdered(std::unique_ptr<TBinomTree> upper, std::unique_ptr<TBinomTree> lower)
{
    Upper_ = std::move(upper);
    Lower_ = std::move(lower);
    Degree_ = Lower_->Degree() + 1;
    const std::int32_t k = Degree_;

    TCanvas &canvas = Picture.Canvas();
    // Without this the circle and key of the tree's own node would show
    // through at the top-left corner of the joined picture.
    canvas.FillRect(0, 0, Picture.Width(), Picture.Height());
    Picture.SetWidth(Pow2(k - 1) * CellSize);
    Picture.SetHeight((k + 1) * CellSize);

    // The edge goes first, so the transparent copies keep it where it crosses
    // white and hide its ends under the two root circles.
    if (k >= 2)
        canvas.MoveTo((Pow2(k - 2) - 1) * CellSize + NodeRadius, CellSize);
    else
        canvas.MoveTo(Pow2(0) * CellSize - 2 * NodeRadius, CellSize);
    canvas.LineTo(Pow2(k - 1) * CellSize - NodeRadius, NodeRadius);
    canvas.Draw(Pow2(k - 2) * CellSize, 0, Upper_->Picture);
    canvas.Draw(0, CellSize, Lower_->Picture);

    Root_ = Upper_->Root_;
    OwnNode_.reset();
}

void TBinomTree::GrowRandom(std::int32_t order)
{
    auto A = std::make_unique<TBinomTree>(TRandomSource::Key());
    auto B = std::make_unique<TBinomTree>(TRandomSource::Key());
    if (order > 1) {
        A->GrowRandom(order - 1);
        B->GrowRandom(order - 1);
    }
    Link(std::move(A), std::move(B));
}
