#pragma once

#include "TAreaRecord.h"
#include "TStepEvent.h"

#include <QSize>

// The part of the drawing area that the heap's pictures take, from the
// area's top-left corner: the lead-in, the heap (and the second heap beside
// it) and a narrow margin on the right and below, which holds the rings
// that mark roots. It never exceeds the drawing area.
namespace TCommandExtent {

QSize OfArea(const TAreaRecord &area);

// The largest extent that any picture of a command reaches, told from its
// first step's picture and event: what the rest of the command will do to
// the trees' shapes is known from them, since a shape depends on the
// orders in the root list and never on the keys. A union (a second heap
// beside the first) is merged and consolidated, an extraction
// consolidated, a deletion has its tree's root removed and is
// consolidated; a decrease keeps every shape, and a new heap has one
// picture. The steps are made on a heap rebuilt from the record, never on
// the one on display, and draw nothing but at a pixel ratio of 1.
QSize Largest(TCommandKind command, const TAreaRecord &first, const TStepEvent &firstEvent);

} // namespace TCommandExtent
