#include "THeap.h"

#include "KeyText.h"
#include "Pow2.h"
#include "Settings.h"
#include "TRandomSource.h"

#include <algorithm>
#include <cstddef>

THeap::THeap(std::uint16_t n)
    : Count(n)
{
    for (std::int32_t i = 0; (n >> i) != 0; ++i) {
        if ((n >> i) & 1) {
            auto tree = std::make_unique<TBinomTree>(TRandomSource::Key());
            if (i > 0)
                tree->GrowRandom(i);
            Trees_.push_back(std::move(tree));
        }
    }
}

THeap::THeap(TTreeList trees)
    : Trees_(std::move(trees))
{
    for (const auto &tree : Trees_)
        Count += Pow2(tree->Degree());
}

std::unique_ptr<THeap> THeap::FromKeys(const std::vector<std::int32_t> &keys)
{
    auto heap = std::make_unique<THeap>(TTreeList{});
    for (const std::int32_t key : keys) {
        TTreeList one;
        one.push_back(std::make_unique<TBinomTree>(key));
        THeap single(std::move(one));
        single.MergeInto(*heap);
        heap->Consolidate();
    }
    return heap;
}

std::vector<std::int32_t> THeap::Degrees() const
{
    std::vector<std::int32_t> degrees;
    degrees.reserve(Trees_.size());
    for (const auto &tree : Trees_)
        degrees.push_back(tree->Degree());
    return degrees;
}

void THeap::Render()
{
    // The picture is one cell wider than the trees side by side, and only
    // ever grows in height. Taking that size at once, rather than widening
    // tree by tree, gives the same picture: all of it is cleared below.
    std::int32_t width = CellSize;
    std::int32_t height = Picture.Height();
    for (const auto &T : Trees_) {
        width += T->Picture.Width();
        height = std::max(height, (T->Degree() + 1) * CellSize);
    }
    Picture.SetWidth(width);
    Picture.SetHeight(height);
    TCanvas &canvas = Picture.Canvas();
    canvas.FillRect(0, 0, Picture.Width(), Picture.Height());
    std::int32_t c = 0;
    for (auto &T : Trees_) {
        // From the right edge of the previous root circle (left of the
        // picture for the first tree) to 8 pixels inside this tree's root.
        canvas.MoveTo(c * CellSize - CellSize + 2 * NodeRadius, NodeRadius);
        T->RootX = T->Picture.Width() + c * CellSize - 2 * NodeRadius;
        canvas.LineTo(T->RootX, NodeRadius);
        canvas.Draw(c * CellSize, 0, T->Picture);
        c += Pow2(T->Degree() - 1) + (T->Degree() == 0 ? 1 : 0);
    }
}

void THeap::PlaceByDegree(std::unique_ptr<TBinomTree> T, std::int32_t &Pos)
{
    while (Pos >= 0 && Trees_[std::size_t(Pos)]->Degree() > T->Degree())
        --Pos;
    Trees_.insert(Trees_.begin() + (Pos + 1), std::move(T));
}

void THeap::MergeInto(THeap &Target)
{
    rise_.reset();
    Target.rise_.reset();
    Target.Count += Count;
    std::int32_t Pos = std::int32_t(Target.Trees_.size()) - 1;
    for (std::size_t j = Trees_.size(); j-- > 0;)
        Target.PlaceByDegree(std::move(Trees_[j]), Pos);
    Trees_.clear();
    if (Target.OnEvent) {
        TMergedEvent merged;
        merged.Degrees = Target.Degrees();
        for (std::size_t j = 1; j < merged.Degrees.size(); ++j) {
            if (merged.Degrees[j] == merged.Degrees[j - 1]
                && (merged.Doubled.empty() || merged.Doubled.back() != merged.Degrees[j]))
                merged.Doubled.push_back(merged.Degrees[j]);
        }
        Target.OnEvent(merged);
    }
}

std::size_t THeap::MinPosition() const
{
    std::size_t m = 0;
    for (std::size_t j = 0; j < Trees_.size(); ++j) {
        if (Trees_[j]->Root()->Key < Trees_[m]->Root()->Key)
            m = j;
    }
    return m;
}

void THeap::ExtractMin()
{
    rise_.reset();
    Count -= 1;
    const std::size_t m = MinPosition();
    std::unique_ptr<TBinomTree> T = std::move(Trees_[m]);
    Trees_.erase(Trees_.begin() + std::ptrdiff_t(m));
    TExtractedEvent extracted;
    extracted.Key = T->Root()->Key;
    extracted.Position = std::int32_t(m);
    extracted.Comparisons = std::int32_t(Trees_.size());
    std::int32_t Pos = std::int32_t(m) - 1;
    // Each step hands back one child and goes down the Upper chain; the
    // records left behind and, last, the extracted node are released.
    while (T->Degree() > 0) {
        extracted.ChildOrders.push_back(T->Lower()->Degree());
        PlaceByDegree(T->TakeLower(), Pos);
        T = T->TakeUpper();
    }
    if (OnEvent) {
        extracted.DegreesAfter = Degrees();
        OnEvent(extracted);
    }
}

bool THeap::LinkNext()
{
    rise_.reset();
    // Every call scans from the front. A link leaves the trees up to the new
    // one with strictly increasing degrees (a stepped-over first of three is
    // one degree below it), so after a link the scan passes them all and
    // goes on where one loop over the whole list would, with steppedOver
    // false: the calls in a row make the links of that one loop, in its
    // order and with its reports.
    std::size_t i = 1;
    // Set when the last pass stepped over the first of three trees of a degree.
    bool steppedOver = false;
    while (i < Trees_.size()) {
        const TBinomTree &P = *Trees_[i];
        const TBinomTree &Q = *Trees_[i - 1];
        const bool thirdOfDegree = i + 1 < Trees_.size() && Trees_[i + 1]->Degree() == Q.Degree();
        if (Q.Degree() != P.Degree() || thirdOfDegree) {
            steppedOver = Q.Degree() == P.Degree();
            ++i;
            continue;
        }
        TLinkedEvent link;
        const bool reported = OnEvent || OnLinkPlanned;
        if (reported) {
            link.Order = P.Degree();
            link.EarlierPosition = std::int32_t(i - 1);
            link.LaterPosition = std::int32_t(i);
            link.EarlierKey = Q.Root()->Key;
            link.LaterKey = P.Root()->Key;
            link.EqualKeys = link.EarlierKey == link.LaterKey;
            // The later tree is the link's first argument, so it wins a tie.
            const bool laterOnTop = link.LaterKey <= link.EarlierKey;
            link.ParentKey = laterOnTop ? link.LaterKey : link.EarlierKey;
            link.ChildKey = laterOnTop ? link.EarlierKey : link.LaterKey;
            link.SteppedOver = steppedOver;
            link.DegreesAfter = Degrees();
            link.DegreesAfter.erase(link.DegreesAfter.begin() + std::ptrdiff_t(i));
            link.DegreesAfter[i - 1] += 1;
            if (OnLinkPlanned)
                OnLinkPlanned(link);
        }
        auto joined = std::make_unique<TBinomTree>(0);
        joined->Link(std::move(Trees_[i]), std::move(Trees_[i - 1]));
        Trees_.erase(Trees_.begin() + std::ptrdiff_t(i));
        Trees_[i - 1] = std::move(joined);
        Render();
        if (reported && OnEvent)
            OnEvent(link);
        if (OnLink)
            OnLink();
        return true;
    }
    return false;
}

void THeap::Consolidate()
{
    while (LinkNext()) {
    }
}

bool THeap::HasNode(std::size_t tree, std::int32_t node) const
{
    return tree < Trees_.size() && node >= 0 && node < Pow2(Trees_[tree]->Degree());
}

std::int32_t THeap::SwapsFor(std::size_t tree, std::int32_t node, std::int32_t newKey) const
{
    const TTreeRecord record = TTreeRecord::Of(*Trees_[tree]);
    std::int32_t swaps = 0;
    for (std::int32_t i = node; i > 0 && newKey < record.Keys[std::size_t(TTreeRecord::Parent(i))];
         i = TTreeRecord::Parent(i))
        ++swaps;
    return swaps;
}

bool THeap::DecreaseKeyBegin(std::size_t tree, std::int32_t node, std::int32_t newKey)
{
    if (!HasNode(tree, node) || newKey < 0)
        return false;
    return BeginRise(tree, node, newKey, false);
}

bool THeap::DeleteBegin(std::size_t tree, std::int32_t node)
{
    if (!HasNode(tree, node))
        return false;
    return BeginRise(tree, node, MinusInfinity, true);
}

bool THeap::BeginRise(std::size_t tree, std::int32_t node, std::int32_t newKey, bool deleting)
{
    TTreeRecord record = TTreeRecord::Of(*Trees_[tree]);
    const std::int32_t oldKey = record.Keys[std::size_t(node)];
    if (newKey >= oldKey)
        return false;
    TKeySetEvent set;
    set.OldKey = oldKey;
    set.NewKey = newKey;
    set.Tree = std::int32_t(tree);
    set.Order = record.Degree;
    set.Node = node;
    for (std::int32_t i = node; i > 0;) {
        i = TTreeRecord::Parent(i);
        set.Ancestors.push_back(record.Keys[std::size_t(i)]);
    }
    set.Swaps = SwapsFor(tree, node, newKey);
    for (std::size_t j = 0; j < tree; ++j) {
        const TTreeRecord earlier = TTreeRecord::Of(*Trees_[j]);
        set.SameKeyBefore += std::int32_t(std::count(earlier.Keys.begin(), earlier.Keys.end(), oldKey));
    }
    set.SameKeyBefore +=
        std::int32_t(std::count(record.Keys.begin(), record.Keys.begin() + std::ptrdiff_t(node), oldKey));

    record.Keys[std::size_t(node)] = newKey;
    Trees_[tree] = record.Build();
    rise_ = TRise{TRisingNode{std::int32_t(tree), node, newKey, deleting, 0}, std::move(record)};
    Render();
    if (OnEvent)
        OnEvent(set);
    return true;
}

bool THeap::SwapUp()
{
    if (!rise_)
        return false;
    TRisingNode &rising = rise_->Node;
    std::vector<std::int32_t> &keys = rise_->Record.Keys;
    const std::int32_t node = rising.Node;
    const std::int32_t parent = TTreeRecord::Parent(node);
    const std::size_t tree = std::size_t(rising.Tree);
    if (node > 0 && keys[std::size_t(node)] < keys[std::size_t(parent)]) {
        std::swap(keys[std::size_t(node)], keys[std::size_t(parent)]);
        Trees_[tree] = rise_->Record.Build();
        rising.Node = parent;
        ++rising.Swaps;
        Render();
        if (OnEvent)
            OnEvent(TSwappedEvent{rising.Key, keys[std::size_t(node)], rising.Tree, rise_->Record.Degree, node, parent,
                                  rising.Swaps});
        return true;
    }
    TSettledEvent settled;
    settled.Key = rising.Key;
    settled.Tree = rising.Tree;
    settled.Order = rise_->Record.Degree;
    settled.Node = node;
    settled.AtRoot = node == 0;
    settled.ParentKey = node == 0 ? 0 : keys[std::size_t(parent)];
    settled.Swaps = rising.Swaps;
    rise_.reset();
    Render();
    if (OnEvent)
        OnEvent(settled);
    return false;
}

std::optional<TRisingNode> THeap::Rising() const
{
    if (!rise_)
        return std::nullopt;
    return rise_->Node;
}
