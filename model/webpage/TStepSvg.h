#pragma once

#include "TAreaRecord.h"

#include <QString>

// A step's picture as SVG, laid out by the same rules that draw the drawing
// area (TAreaRecord::Draw): the lead-in, the lines between the roots, the
// edges of each tree as its links draw them and every node as a silver
// circle with its key, at the same logical pixels, so that a browser shows
// the very picture the program showed, sharp at any zoom. The element
// carries only geometry; how lines, circles and keys look is the page's
// style (the classes pic, and of the circles none), which keeps every step
// small.
namespace TStepSvg {

// The <svg> element of the whole drawing area, 737 x 281 logical pixels,
// named by description for a screen reader (role img).
QString Picture(const TAreaRecord &area, const QString &description);

} // namespace TStepSvg
