/*
 * Tries the plot plugin's file in each given folder and returns the first factory that loads, or
 * null with the collected reasons.
 */
#include "TCostPlotLoader.h"

#include "ICostPlot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

QString TCostPlotLoader::FileName()
{
    return QStringLiteral("quorvel-cost-plot.so");
}

QStringList TCostPlotLoader::DefaultFolders()
{
    const QDir program(QCoreApplication::applicationDirPath());
    // cleanPath resolves the ".." in the text of the path, without asking the file system.
    return {program.path(), QDir::cleanPath(program.filePath(QStringLiteral("../" QUORVEL_PLOT_DIR)))};
}

ICostPlotFactory *TCostPlotLoader::Load(const QStringList &folders, QString &why)
{
    QStringList reasons;
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(FileName());
        // A missing file adds no reason, so an empty list at the end means that no folder held
        // one.
        if (!QFileInfo::exists(path))
            continue;
        // Never unloaded: the plots it made live as long as their windows.
        QPluginLoader loader(path);
        if (auto *factory = qobject_cast<ICostPlotFactory *>(loader.instance()))
            return factory;
        // The error is read before unload, which can replace the loader's error text.
        reasons.append(loader.errorString());
        loader.unload();
    }
    why = reasons.isEmpty() ? QStringLiteral("%1 was found in none of: %2")
                                  .arg(FileName(), folders.join(QStringLiteral(", ")))
                            : reasons.join(QStringLiteral("; "));
    return nullptr;
}
