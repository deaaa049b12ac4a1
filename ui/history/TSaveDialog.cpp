#include "TSaveDialog.h"

#include <QFileInfo>

TSaveDialog::TSaveDialog(QWidget *parent, const QString &caption, const QString &suggested, const QString &filter,
                         const QString &suffix)
    // Opened on the folder at once: a dialog made without one would first
    // show the folder some earlier dialog left. It examines no file of it
    // before the event loop runs, so the icons are in place in time.
    : dialog_(parent, caption, QFileInfo(suggested).absolutePath())
{
    // First: only the toolkit's own dialog has the list that takes the icons.
    dialog_.setOption(QFileDialog::DontUseNativeDialog);
    dialog_.setIconProvider(&icons_);
    dialog_.setAcceptMode(QFileDialog::AcceptSave);
    dialog_.setFileMode(QFileDialog::AnyFile);
    dialog_.setNameFilter(filter);
    dialog_.setDefaultSuffix(suffix);
    dialog_.selectFile(QFileInfo(suggested).fileName());
}

QString TSaveDialog::Ask()
{
    if (dialog_.exec() != QDialog::Accepted)
        return QString();
    return dialog_.selectedFiles().value(0);
}
