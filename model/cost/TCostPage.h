#pragma once

#include "TCommandCost.h"

#include <QRectF>
#include <QSizeF>

#include <functional>
#include <vector>

class QPainter;

// The lesson handout's cost page: its heading, the unit and Φ with their
// reasons and where each heap pays, the plot when there is one, and the
// table of every command's figures, with the same columns as the cost view's
// table (the first headed "No."), going on over further pages with its header repeated.
namespace TCostPage {

// Draws the plot into a rectangle of the page.
using TPlot = std::function<void(QPainter &painter, const QRectF &target)>;

// Draws the page within page (see TLessonAppendix), calling newPage for
// each further page the table needs. Without plot the table follows the
// texts at once.
bool Draw(QPainter &painter, const QSizeF &page, const std::function<void()> &newPage,
          const std::vector<TCommandCost> &rows, const TPlot &plot);

} // namespace TCostPage
