#include "TOpenDialog.h"

#include <QDir>
#include <QFileInfo>

QString TOpenDialog::ExistingFolder(const QString &folder)
{
    // Named a folder that is missing, the toolkit's dialog would open in its
    // parent with the missing name filled in as the file to open.
    QString path = folder.isEmpty() ? QDir::homePath() : QDir::cleanPath(QDir(folder).absolutePath());
    while (!QFileInfo(path).isDir()) {
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            return QDir::homePath();
        path = parent;
    }
    return path;
}

TOpenDialog::TOpenDialog(QWidget *parent, const QString &caption, const QString &folder, const QString &filter)
    // Opened on the folder at once, so that it examines no other folder first.
    : dialog_(parent, caption, ExistingFolder(folder))
{
    // First: only the toolkit's own dialog has the list that takes the icons.
    dialog_.setOption(QFileDialog::DontUseNativeDialog);
    dialog_.setIconProvider(&icons_);
    dialog_.setAcceptMode(QFileDialog::AcceptOpen);
    dialog_.setFileMode(QFileDialog::ExistingFile);
    dialog_.setNameFilters({filter, QStringLiteral("All files (*)")});
}

QString TOpenDialog::Ask()
{
    if (dialog_.exec() != QDialog::Accepted)
        return QString();
    return dialog_.selectedFiles().value(0);
}
