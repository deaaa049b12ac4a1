/*
 * Hands out a new TCostPlot, seen by the caller only as an ICostPlot.
 */
#include "TCostPlotPlugin.h"

#include "TCostPlot.h"

ICostPlot *TCostPlotPlugin::MakePlot(QWidget *parent)
{
    return new TCostPlot(parent);
}
