#pragma once

#include "TAreaRecord.h"
#include "TStepEvent.h"

#include <QRect>

// The part of the drawing area that the heap's pictures take: the heap's
// circles and lines (and the second heap's beside it), each circle's whole
// cell of 2 * NodeRadius + 1 pixels, and Margin pixels more all round; the
// lead-in is left out but for its end.
// The rings that mark roots reach a little further; a view keeps them in
// sight by what they paint. It never exceeds the drawing area.
namespace TCommandExtent {

inline constexpr std::int32_t Margin = 0;

QRect OfArea(const TAreaRecord &area);

// The largest extent that any picture of a command reaches, told from its
// first step's picture and event: what the rest of the command will do to
// the trees' shapes is known from them, since a shape depends on the
// orders in the root list and never on the keys. A union (a second heap
// beside the first) is merged and consolidated, an extraction
// consolidated, a deletion has its tree's root removed and is
// consolidated; a decrease keeps every shape, and a new heap has one
// picture. The steps are made on a heap rebuilt from the record, never on
// the one on display, and draw nothing but at a pixel ratio of 1; the
// places are those of TAreaLayout.
QRect Largest(TCommandKind command, const TAreaRecord &first, const TStepEvent &firstEvent);

} // namespace TCommandExtent
