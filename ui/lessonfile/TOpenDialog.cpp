#include "TOpenDialog.h"

TOpenDialog::TOpenDialog(QWidget *parent, const QString &caption, const QString &folder, const QString &filter)
    // Opened on the folder at once, so that it examines no other folder first.
    : dialog_(parent, caption, folder)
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
