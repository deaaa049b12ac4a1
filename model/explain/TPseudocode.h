#pragma once

#include "TStepEvent.h"

#include <QString>

#include <cstdint>
#include <vector>

// Each command's algorithm in a few lines of plain pseudocode, and the line
// that each of its steps stands at. The lines follow what the heap really
// does: the union merges from the back with the receiving heap's tree first
// on equal orders, and consolidation walks the list once with its three
// cases, linking so that the later tree's root stays on top on equal keys.
namespace TPseudocode {

struct TLine {
    // The indentation level, from 0 for the heading.
    std::int32_t Depth = 0;
    QString Text;
};

std::vector<TLine> Lines(TCommandKind command);

// The line of Lines(command) at which the step stands, or -1 for a step the
// command does not make.
std::int32_t LineOf(TCommandKind command, const TStepEvent &event);

// "Line 8 of 10: ..." for a screen reader, or the heading alone when no line
// is marked.
QString Spoken(TCommandKind command, std::int32_t line);

} // namespace TPseudocode
