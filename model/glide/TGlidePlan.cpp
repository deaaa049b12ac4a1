#include "TGlidePlan.h"

#include "TAreaLayout.h"
#include "TNodeMatch.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {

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

} // namespace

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
    std::map<TNodeId, bool> reached;
    for (const TPlacedNode &node : before.Nodes) {
        const auto goes = match->Keys.find(node.Id);
        if (goes == match->Keys.end()) {
            plan.Nodes.push_back(TGlideNode{node.Key, node.Corner, node.Corner, TGlideSpan::Leaving});
            continue;
        }
        plan.Nodes.push_back(TGlideNode{node.Key, node.Corner, cornersAfter.at(goes->second), TGlideSpan::Both});
        reached[goes->second] = true;
    }
    for (const TPlacedNode &node : after.Nodes) {
        if (!reached.count(node.Id))
            plan.Nodes.push_back(TGlideNode{node.Key, node.Corner, node.Corner, TGlideSpan::Arriving});
    }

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
                plan.Lines.push_back(
                    TGlideLine{line.Start, line.End, same->second->Start, same->second->End, TGlideSpan::Both});
                linesAfter.erase(same);
                continue;
            }
        }
        plan.Lines.push_back(TGlideLine{line.Start, line.End, line.Start, line.End, TGlideSpan::Leaving});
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
        plan.Lines.push_back(
            TGlideLine{line.Start + startShift, line.End + endShift, line.Start, line.End, TGlideSpan::Arriving});
    }
    return plan;
}
