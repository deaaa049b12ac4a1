#pragma once

#include <QString>
#include <QStringList>

class ICostPlotFactory;

// Finds and loads the plugin that draws the cost view's plot (see
// ICostPlot). It is loaded once, when first asked for, and stays loaded
// until the program ends: the plots it made must outlive every call.
class TCostPlotLoader {
public:
    // The plugin's file name.
    static QString FileName();
    // Where the program looks for it: beside the program, as in the build
    // folder, and in the library folder of the installed tree, found from the
    // program's own folder (../lib/<architecture>/quorvel), so that a moved
    // installation keeps its plot.
    static QStringList DefaultFolders();

    // Looks in the folders in their order and loads the first plugin found;
    // null when none could be loaded, with the reason in why.
    static ICostPlotFactory *Load(const QStringList &folders, QString &why);
};
