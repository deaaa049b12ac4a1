#pragma once

#include "TCommandCost.h"

#include <QString>

// What the cost view says about its figures, for the view itself and for
// the Help text: each rule on a line of its own, followed by a line that
// says why. The view shows these; the help file holds HelpSection().
namespace TCostTexts {

// The unit every cost is counted in, and why it measures the work.
QString Unit();
QString UnitReason();

// The potential Φ, and why trees are what it counts: on the eager heap
// one per tree, on the lazy heap two (LazyPotential), and the bounds that
// these potentials prove.
QString Potential();
QString PotentialReason();
QString LazyPotential();
QString LazyPotentialReason();
QString Bounds();

// How the amortised cost is made from the actual cost and Φ.
QString Amortised();

// What a union counts, of all the roots of a merged list, and why.
QString MergeRule();
QString MergeReason();

// What Create heap counts, and why its Φ may fall.
QString CreateRule();
QString CreateReason();

// What the lazy heap's Extract minimum counts, and why its consolidation
// is not counted again.
QString LazyExtractRule();
QString LazyExtractReason();

// Where each of the two heaps pays for its trees.
QString WhereEachPays();

// What the command of a row cost each heap, and how Φ paid for it, as the
// plot says it under the command on display: "Command 2, Add key: the eager
// heap did 3 units, Φ fell from 2 to 1 and paid 1 of them, amortised 2;
// ...". A command still running says "so far".
QString CommandSentence(const TCommandCost &row);
// What the plot says while there is no command yet.
QString NoCommand();

// The help file's section on the cost view: the lines above under a
// heading, in plain text of at most 50 characters a line, Φ written "Phi"
// and every character Latin-1, as the help file is read.
QString HelpSection();

} // namespace TCostTexts
