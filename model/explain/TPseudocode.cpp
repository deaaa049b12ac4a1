/*
 * Builds the fixed pseudocode of a command and finds the line at which one of its steps stands.
 * Marked is the single source: it gives text, indentation and step mark together, and Lines drops
 * the marks while LineOf searches them. Both build the list anew from the same command, so an
 * index from LineOf fits the list from Lines and can be passed on to Spoken. No state is kept
 * between calls.
 */
#include "TPseudocode.h"

#include "TNarration.h"

#include <cstddef>

namespace TPseudocode {

namespace {

// A line and the step that stands at it, by the step's place in TStepEvent.
struct TMarkedLine {
    // Entries written with the line alone keep the default mark, the largest std::size_t, which is
    // no position of a step type in TStepEvent.
    TLine Line;
    std::size_t MarkedBy = Unmarked;
    static constexpr std::size_t Unmarked = std::size_t(-1);
};

// Takes the position from a default-made event instead of a written number, so the marks follow
// when the alternatives of TStepEvent are reordered. Each Step must therefore be default
// constructible.
template <typename Step>
constexpr std::size_t MarkOf()
{
    return TStepEvent(Step{}).index();
}

// The union pass over a root list sorted by degree, with at most two trees
// of one degree before it starts (one more may come from a link).
void AppendConsolidation(std::vector<TMarkedLine> &lines)
{
    lines.push_back({{1, QStringLiteral("x := the first tree")}});
    lines.push_back({{1, QStringLiteral("while x has a next tree y:")}});
    lines.push_back({{2, QStringLiteral("if order(x) \u2260 order(y): x := y")}});
    // Roots of orders 0, 0, 1, 1 show the case: linking the first two gives 1, 1, 1, so x moves
    // on, the last two are linked, and orders 1 and 2 remain.
    lines.push_back({{2, QStringLiteral("else if the tree after y has the same order: x := y"
                                        "   // three in a row: skip the first, link the last two")}});
    // Only links and the end carry marks in this pass; moving x on has no step of its own here.
    lines.push_back({{2, QStringLiteral("else: link x and y; x := the new tree"
                                        "   // smaller root on top, y's if equal")},
                     MarkOf<TLinkedEvent>()});
    lines.push_back({{1, QStringLiteral("done: no two trees have the same order")}, MarkOf<TFinishedEvent>()});
}

// A line's place in the result is the number LineOf returns, so inserting a line shifts those
// after it. Within one command a step type should mark one line only, since LineOf stops at the
// first match. A command without a case here would get an empty list.
std::vector<TMarkedLine> Marked(TCommandKind command)
{
    std::vector<TMarkedLine> lines;
    switch (command) {
    case TCommandKind::Create:
        lines.push_back({{0, QStringLiteral("Create heap H of n random elements")}});
        lines.push_back({{1, QStringLiteral("H := an empty root list")}});
        lines.push_back({{1, QStringLiteral("for each bit i of n that is 1, from bit 0 up:")}});
        lines.push_back({{2, QStringLiteral("append a tree of order i with random keys")}});
        lines.push_back({{1, QStringLiteral("show H: one tree for each 1 of n in binary")}, MarkOf<TCreatedEvent>()});
        break;
    case TCommandKind::CreateFromKeys:
        lines.push_back({{0, QStringLiteral("Create heap H from the keys k1, ..., kn")}});
        lines.push_back({{1, QStringLiteral("H := an empty root list")}});
        lines.push_back({{1, QStringLiteral("for each key k in turn:")}});
        lines.push_back({{2, QStringLiteral("unify H with a heap of the one element k")}});
        lines.push_back({{1, QStringLiteral("show H: one tree for each 1 of n in binary")}, MarkOf<TCreatedEvent>()});
        break;
    case TCommandKind::Union:
    case TCommandKind::Add:
    case TCommandKind::AddKey:
        // The three commands differ in this heading alone and share all their marks.
        lines.push_back({{0, command == TCommandKind::Union ? QStringLiteral("Unify H with a heap H2 of n random elements")
                             : command == TCommandKind::Add ? QStringLiteral("Add element: unify H with a heap H2 of one random element")
                                                            : QStringLiteral("Add key k: unify H with a heap H2 of the one element k")}});
        lines.push_back({{1, QStringLiteral("build H2 and show it to the right of H")}, MarkOf<TSecondHeapEvent>()});
        lines.push_back({{1, QStringLiteral("merge the root lists by order, H's tree first on equal orders")},
                         MarkOf<TMergedEvent>()});
        // Three lines stand before the shared pass here, so a link is at index 7; Extract has four
        // before it, which puts the link at 8.
        AppendConsolidation(lines);
        break;
    case TCommandKind::DecreaseKey:
        // The textbook's loop, with its y and z; a key may not stay the same,
        // as the dialog refuses that too.
        lines.push_back({{0, QStringLiteral("Decrease the key of node x in H to k")}});
        lines.push_back({{1, QStringLiteral("if k \u2265 key(x): refuse, the new key must be smaller")}});
        lines.push_back({{1, QStringLiteral("key(x) := k; y := x; z := parent(y)")}, MarkOf<TKeySetEvent>()});
        // The settled step stands at the loop's test, because that is where the loop ends.
        lines.push_back({{1, QStringLiteral("while z exists and key(y) < key(z):")}, MarkOf<TSettledEvent>()});
        lines.push_back({{2, QStringLiteral("swap key(y) and key(z)   // y's key rises one level")},
                         MarkOf<TSwappedEvent>()});
        lines.push_back({{2, QStringLiteral("y := z; z := parent(y)")}});
        lines.push_back({{1, QStringLiteral("done: heap order holds, and no tree changed its shape")},
                         MarkOf<TFinishedEvent>()});
        break;
    case TCommandKind::Delete:
        lines.push_back({{0, QStringLiteral("Delete node x from H: decrease its key to \u2212\u221E, then extract minimum")}});
        lines.push_back({{1, QStringLiteral("key(x) := \u2212\u221E; y := x; z := parent(y)")}, MarkOf<TKeySetEvent>()});
        // The whole loop is one line here, so the swap marks it and the settled step gets the next
        // line instead of the loop's test.
        lines.push_back({{1, QStringLiteral("while z exists and key(y) < key(z): swap key(y) and key(z); y := z; z := parent(y)")},
                         MarkOf<TSwappedEvent>()});
        lines.push_back({{1, QStringLiteral("y is a root now, and \u2212\u221E is the smallest key")},
                         MarkOf<TSettledEvent>()});
        lines.push_back({{1, QStringLiteral("extract minimum: remove y; put its children into the root list by order")},
                         MarkOf<TExtractedEvent>()});
        AppendConsolidation(lines);
        break;
    case TCommandKind::Extract:
        lines.push_back({{0, QStringLiteral("Extract minimum from H")}});
        lines.push_back({{1, QStringLiteral("if H is empty: stop, there is no minimum")}, MarkOf<TNothingToExtractEvent>()});
        lines.push_back({{1, QStringLiteral("m := the root with the smallest key, the first of equal ones")},
                         MarkOf<TExtractPlannedEvent>()});
        lines.push_back({{1, QStringLiteral("remove m; put its children into the root list by order")},
                         MarkOf<TExtractedEvent>()});
        AppendConsolidation(lines);
        break;
    }
    return lines;
}

} // namespace

std::vector<TLine> Lines(TCommandKind command)
{
    std::vector<TLine> lines;
    for (const TMarkedLine &line : Marked(command))
        lines.push_back(line.Line);
    return lines;
}

// Compares only the kind of step, not its contents: for Extract, every TLinkedEvent gives 8,
// whichever trees were linked.
std::int32_t LineOf(TCommandKind command, const TStepEvent &event)
{
    const std::vector<TMarkedLine> lines = Marked(command);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].MarkedBy == event.index())
            return std::int32_t(i);
    }
    return -1;
}

QString Spoken(TCommandKind command, std::int32_t line)
{
    const std::vector<TLine> lines = Lines(command);
    const QString name = TNarration::CommandName(command);
    // Testing for a negative line first also keeps the later conversion to std::size_t within the
    // list.
    if (line < 0 || line >= std::int32_t(lines.size()))
        return QStringLiteral("%1 in pseudocode, %2 lines; no step yet.").arg(name).arg(lines.size());
    return QStringLiteral("%1, now at line %2 of %3: %4")
        .arg(name)
        .arg(line + 1)
        .arg(lines.size())
        .arg(lines[std::size_t(line)].Text);
}

} // namespace TPseudocode
