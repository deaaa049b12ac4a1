#pragma once

#include "ICostPlot.h"

#include <QObject>

// The plugin's entry: the loader finds this object by its interface.
class TCostPlotPlugin : public QObject, public ICostPlotFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ICostPlotFactory_iid)
    Q_INTERFACES(ICostPlotFactory)

public:
    ICostPlot *MakePlot(QWidget *parent) override;
};
