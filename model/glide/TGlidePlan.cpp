#include "TGlidePlan.h"

#include "Settings.h"
#include "TAreaLayout.h"
#include "TNodeMatch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <variant>

namespace {

// The whole-pixel point at the progress along the way, exactly the ends at
// 0 and 1.
QPoint Along(QPoint from, QPoint to, double progress)
{
    return from + QPoint(std::int32_t(std::lround((to.x() - from.x()) * progress)),
                         std::int32_t(std::lround((to.y() - from.y()) * progress)));
}

using TLineKey = std::tuple<TLineKind, TNodeId, TNodeId>;

TLineKey KeyOf(const TPlacedLine &line)
{
    return {line.Kind, line.From, line.To};
}

std::map<TNodeId, QPoint> Corners(const TAreaLayout &layout)
{
    std::map<TNodeId, QPoint> corners;
    for (const TPlacedNode &node : layout.Nodes)
        corners[node.Id] = node.Corner;
    return corners;
}

// How many progress samples a lane is checked at: at the fastest, two
// trees close in on each other by less than a circle's width between two.
constexpr int LaneSamples = 120;

// Whether two circles, by the top-left corners of their cells, cover some
// of the same pixels; touching rims do not count.
bool Overlap(QPoint a, QPoint b)
{
    const QPoint d = a - b;
    return d.x() * d.x() + d.y() * d.y() < 4 * NodeRadius * NodeRadius;
}

// A tree on its way in a merge or an extraction: the glide nodes it is made
// of, all moving by one offset.
struct TMover {
    std::vector<std::size_t> Nodes;
    // The top of its highest and its lowest cell on the way, in its own row.
    std::int32_t Highest = 0;
    std::int32_t Lowest = 0;
};

// The mover of the given glide nodes, with its extent.
TMover MoverOf(const std::vector<TGlideNode> &nodes, std::vector<std::size_t> of)
{
    TMover mover;
    mover.Nodes = std::move(of);
    mover.Highest = std::numeric_limits<std::int32_t>::max();
    for (const std::size_t m : mover.Nodes) {
        mover.Highest = std::min({mover.Highest, nodes[m].From.y(), nodes[m].To.y()});
        mover.Lowest = std::max(mover.Lowest, nodes[m].From.y());
    }
    return mover;
}

// The way of a node that slides in the middle third of the glide, after it
// has gone `down` pixels below its place and before it rises to its new
// one: a node that stays where it is stays put.
void SetLane(TGlideNode &node, std::int32_t down)
{
    if (node.From == node.To && down == 0) {
        node.Via.clear();
        return;
    }
    node.Via = {node.From + QPoint(0, down), QPoint(node.To.x(), node.From.y() + down)};
}

// How many pairs of the mover's nodes and the others' overlap over the
// samples of the glide, stopping at the first when only that matters.
int Overlaps(const std::vector<TGlideNode> &nodes, const TMover &mover, const std::vector<std::size_t> &others,
             bool first)
{
    int count = 0;
    for (int sample = 0; sample <= LaneSamples; ++sample) {
        const double progress = double(sample) / LaneSamples;
        for (const std::size_t m : mover.Nodes) {
            const QPoint at = nodes[m].At(progress);
            for (const std::size_t o : others) {
                if (!TGlidePlan::Shown(nodes[o].Span, progress) || !Overlap(at, nodes[o].At(progress)))
                    continue;
                if (first)
                    return 1;
                ++count;
            }
        }
    }
    return count;
}

// Gives each mover the lowest lane, from its own row down, where it
// crosses no node of the others and of the movers placed before it, and
// which keeps its lowest circle inside the drawing area; a mover without
// one takes the lane where it crosses fewest, and true is given back. The
// others slide in the middle third, as the movers do, so that everything
// turns together.
bool PlaceInLanes(std::vector<TGlideNode> &nodes, std::vector<TMover> movers, std::vector<std::size_t> others)
{
    bool crossing = false;
    for (const std::size_t o : others)
        SetLane(nodes[o], 0);
    // The movers that travel furthest first: they have the most to cross.
    const auto travel = [&](const TMover &mover) {
        const TGlideNode &node = nodes[mover.Nodes.front()];
        return std::abs(node.To.x() - node.From.x());
    };
    std::stable_sort(movers.begin(), movers.end(),
                     [&](const TMover &a, const TMover &b) { return travel(a) > travel(b); });
    for (const TMover &mover : movers) {
        const std::int32_t lowest = mover.Lowest;
        std::int32_t best = 0;
        int fewest = std::numeric_limits<int>::max();
        // Its own row first, then the free row above (where a rising child
        // has one), then ever lower.
        std::vector<std::int32_t> lanes{0};
        if (mover.Highest - CellSize >= NodeRadius)
            lanes.push_back(-CellSize);
        for (std::int32_t down = CellSize; lowest + down + 2 * NodeRadius <= AreaHeight; down += CellSize)
            lanes.push_back(down);
        for (const std::int32_t down : lanes) {
            for (const std::size_t m : mover.Nodes)
                SetLane(nodes[m], down);
            const int crossed = Overlaps(nodes, mover, others, fewest == std::numeric_limits<int>::max());
            if (crossed == 0) {
                best = down;
                fewest = 0;
                break;
            }
            if (crossed < fewest) {
                fewest = crossed;
                best = down;
            }
        }
        for (const std::size_t m : mover.Nodes)
            SetLane(nodes[m], best);
        crossing = crossing || fewest > 0;
        others.insert(others.end(), mover.Nodes.begin(), mover.Nodes.end());
    }
    return crossing;
}

// The nodes of each tree of the first picture, by heap and tree. The first
// glide nodes are the first picture's nodes in the layout's order, so an
// index into the layout is one into the glide nodes too.
std::map<std::pair<std::int32_t, std::int32_t>, TMover> TreesOf(const TAreaLayout &layout)
{
    std::map<std::pair<std::int32_t, std::int32_t>, TMover> trees;
    for (std::size_t i = 0; i < layout.Nodes.size(); ++i) {
        const TNodeId &id = layout.Nodes[i].Id;
        TMover &tree = trees[{id.Heap, id.Tree}];
        tree.Nodes.push_back(i);
    }
    return trees;
}

// The two lanes of a merge: the second heap's trees are the movers.
bool PlanMerge(std::vector<TGlideNode> &nodes, const TAreaLayout &before)
{
    std::vector<TMover> movers;
    std::vector<std::size_t> others;
    for (const auto &[tree, ofTree] : TreesOf(before)) {
        if (tree.first == 0)
            others.insert(others.end(), ofTree.Nodes.begin(), ofTree.Nodes.end());
        else
            movers.push_back(MoverOf(nodes, ofTree.Nodes));
    }
    return PlaceInLanes(nodes, std::move(movers), std::move(others));
}

// In an extraction every tree after the step is a mover: a rising child
// (the nodes of one old tree that go up a row by one offset together) or a
// root-list tree that keeps its row; the removed root is gone.
bool PlanExtraction(std::vector<TGlideNode> &nodes, const TAreaLayout &before)
{
    std::vector<TMover> movers;
    for (const auto &[tree, ofTree] : TreesOf(before)) {
        std::map<std::pair<std::int32_t, std::int32_t>, std::vector<std::size_t>> byOffset;
        for (const std::size_t m : ofTree.Nodes) {
            if (nodes[m].Span != TGlideSpan::Both)
                continue;
            const QPoint offset = nodes[m].To - nodes[m].From;
            byOffset[{offset.x(), offset.y()}].push_back(m);
        }
        for (auto &[offset, of] : byOffset)
            movers.push_back(MoverOf(nodes, std::move(of)));
    }
    return PlaceInLanes(nodes, std::move(movers), {});
}

} // namespace

QPoint TGlideNode::At(double progress) const
{
    progress = std::clamp(progress, 0.0, 1.0);
    if (Via.empty())
        return Along(From, To, progress);
    const std::size_t segments = Via.size() + 1;
    const double scaled = progress * double(segments);
    const std::size_t segment = std::min(std::size_t(scaled), segments - 1);
    const QPoint start = segment == 0 ? From : Via[segment - 1];
    const QPoint end = segment + 1 == segments ? To : Via[segment];
    return Along(start, end, scaled - double(segment));
}

bool TGlidePlan::Shown(TGlideSpan span, double progress)
{
    switch (span) {
    case TGlideSpan::Both:
        return true;
    case TGlideSpan::Leaving:
        return progress <= 0.0;
    case TGlideSpan::Arriving:
        return progress > 0.0;
    }
    return true;
}

std::pair<QPoint, QPoint> TGlidePlan::LineAt(std::size_t line, double progress) const
{
    progress = std::clamp(progress, 0.0, 1.0);
    const TGlideLine &way = Lines[line];
    const auto end = [&](std::int32_t node, QPoint from, QPoint to) {
        if (node < 0)
            return Along(from, to, progress);
        const TGlideNode &tied = Nodes[std::size_t(node)];
        return tied.At(progress) + Along(from - tied.From, to - tied.To, progress);
    };
    return {end(way.StartNode, way.FromStart, way.ToStart), end(way.EndNode, way.FromEnd, way.ToEnd)};
}

bool TGlidePlan::LineMoves(std::size_t line) const
{
    const TGlideLine &way = Lines[line];
    const auto tiedMoves = [&](std::int32_t node) { return node >= 0 && Nodes[std::size_t(node)].Moves(); };
    return way.Moves() || tiedMoves(way.StartNode) || tiedMoves(way.EndNode);
}

bool TGlidePlan::Moves() const
{
    return std::any_of(Nodes.begin(), Nodes.end(),
                       [](const TGlideNode &node) { return node.Span != TGlideSpan::Both || node.Moves(); })
           || std::any_of(Lines.begin(), Lines.end(),
                          [](const TGlideLine &line) { return line.Span != TGlideSpan::Both || line.Moves(); });
}

std::optional<TGlidePlan> TGlidePlan::Between(const TAreaRecord &from, const TAreaRecord &to, const TStepEvent &event)
{
    const std::optional<TNodeMatch> match = TNodeMatch::Of(from, to, event);
    if (!match)
        return std::nullopt;
    const TAreaLayout before = TAreaLayout::Of(from);
    const TAreaLayout after = TAreaLayout::Of(to);
    const std::map<TNodeId, QPoint> cornersAfter = Corners(after);

    TGlidePlan plan;
    plan.From = from;
    plan.To = to;
    // The glide node of each node of either picture, by its id there.
    std::map<TNodeId, std::int32_t> nodeBefore;
    std::map<TNodeId, std::int32_t> reached;
    for (const TPlacedNode &node : before.Nodes) {
        nodeBefore[node.Id] = std::int32_t(plan.Nodes.size());
        const auto goes = match->Keys.find(node.Id);
        if (goes == match->Keys.end()) {
            plan.Nodes.push_back(TGlideNode{node.Key, node.Corner, node.Corner, TGlideSpan::Leaving, {}});
            continue;
        }
        reached[goes->second] = std::int32_t(plan.Nodes.size());
        plan.Nodes.push_back(
            TGlideNode{node.Key, node.Corner, cornersAfter.at(goes->second), TGlideSpan::Both, {}});
    }
    for (const TPlacedNode &node : after.Nodes) {
        if (!reached.count(node.Id)) {
            reached[node.Id] = std::int32_t(plan.Nodes.size());
            plan.Nodes.push_back(TGlideNode{node.Key, node.Corner, node.Corner, TGlideSpan::Arriving, {}});
        }
    }
    const bool swap = std::holds_alternative<TSwappedEvent>(event);
    if (std::holds_alternative<TMergedEvent>(event))
        plan.Crossing = PlanMerge(plan.Nodes, before);
    else if (std::holds_alternative<TExtractedEvent>(event))
        plan.Crossing = PlanExtraction(plan.Nodes, before);
    else if (swap)
        for (TGlideNode &node : plan.Nodes)
            if (node.From != node.To)
                plan.Blanks.push_back(node.From);
    // A line's end follows the circle it is tied to, but in a swap, where
    // the lines belong to the places, which stay.
    const auto tiedBefore = [&](const TNodeId &id) {
        const auto found = nodeBefore.find(id);
        return swap || found == nodeBefore.end() ? -1 : found->second;
    };
    const auto tiedAfter = [&](const TNodeId &id) {
        const auto found = reached.find(id);
        return swap || found == reached.end() ? -1 : found->second;
    };

    // A line of the first picture whose ends' places both go somewhere, to
    // a line of the same kind between them, is that line on its way; the
    // others go, and the lines of the second picture left over arrive.
    std::map<TLineKey, const TPlacedLine *> linesAfter;
    for (const TPlacedLine &line : after.Lines)
        linesAfter[KeyOf(line)] = &line;
    std::map<TNodeId, TNodeId> cameFrom;
    for (const auto &[was, is] : match->Places)
        cameFrom[is] = was;
    const std::map<TNodeId, QPoint> cornersBefore = Corners(before);
    for (const TPlacedLine &line : before.Lines) {
        const auto start = match->Places.find(line.From);
        const auto end = match->Places.find(line.To);
        if (start != match->Places.end() && end != match->Places.end()) {
            if (const auto same = linesAfter.find({line.Kind, start->second, end->second}); same != linesAfter.end()) {
                plan.Lines.push_back(TGlideLine{line.Start, line.End, same->second->Start, same->second->End,
                                                TGlideSpan::Both, tiedBefore(line.From), tiedBefore(line.To)});
                linesAfter.erase(same);
                continue;
            }
        }
        plan.Lines.push_back(TGlideLine{line.Start, line.End, line.Start, line.End, TGlideSpan::Leaving, -1, -1});
    }
    // An arriving line starts out where the places of its ends were; a
    // heap's left edge keeps its place across and moves only up or down with
    // the root its line goes to.
    const auto shift = [&](const TNodeId &id) {
        const auto was = cameFrom.find(id);
        if (was == cameFrom.end() || !cornersBefore.count(was->second) || !cornersAfter.count(id))
            return QPoint();
        return cornersBefore.at(was->second) - cornersAfter.at(id);
    };
    for (const TPlacedLine &line : after.Lines) {
        if (!linesAfter.count(KeyOf(line)))
            continue;
        const QPoint endShift = shift(line.To);
        const QPoint startShift = line.From.IsHeapStart() ? QPoint(0, endShift.y()) : shift(line.From);
        plan.Lines.push_back(TGlideLine{line.Start + startShift, line.End + endShift, line.Start, line.End,
                                        TGlideSpan::Arriving, tiedAfter(line.From), tiedAfter(line.To)});
    }
    return plan;
}
