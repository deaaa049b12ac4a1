#pragma once

#include "TCommandCost.h"

#include <QtPlugin>

#include <cstdint>
#include <vector>

class QIODevice;
class QImage;
class QPainter;
class QRectF;
class QWidget;

// The cost view's plot, which the charting library draws. It lives in a
// plugin of its own, loaded when the plot is first needed, so that the
// program does not link the charting library and starts as fast without it.
// Nothing but these calls crosses between the program and the plugin.
class ICostPlot {
public:
    virtual ~ICostPlot() = default;

    // The plot as a widget, owned by the parent it was made with.
    virtual QWidget *Widget() = 0;
    // Draws the commands' figures; marked is the index of the row on
    // display, -1 for none.
    virtual void Show(const std::vector<TCommandCost> &rows, std::ptrdiff_t marked) = 0;
    // The plot as a picture for a PNG file: as it stands on screen, drawn
    // at a scale that makes it at least 1600 pixels wide, for a slide.
    virtual QImage Picture() = 0;
    // Writes the plot as an SVG document; false when it could not be made.
    virtual bool WriteSvg(QIODevice &device) = 0;
    // Draws the plot into a rectangle of a painter's device, such as a page.
    virtual void Render(QPainter &painter, const QRectF &target) = 0;
};

// What the plugin offers: a plot for a parent widget.
class ICostPlotFactory {
public:
    virtual ~ICostPlotFactory() = default;
    virtual ICostPlot *MakePlot(QWidget *parent) = 0;
};

#define ICostPlotFactory_iid "io.github.quorvel.Quorvel.CostPlotFactory/1"
Q_DECLARE_INTERFACE(ICostPlotFactory, ICostPlotFactory_iid)
