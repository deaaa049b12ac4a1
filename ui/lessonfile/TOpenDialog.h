#pragma once

#include "TNameOnlyFileIcons.h"

#include <QFileDialog>
#include <QString>

class QWidget;

// The dialog that asks which lesson file to open, opened on the given
// folder. Like the save dialog (TSaveDialog) it never reads a file to tell
// its type (see TNameOnlyFileIcons), so that no file it lists or that is
// typed into it can hang the program, and it is always the toolkit's own
// dialog. Only an existing file can be chosen; the lesson reader then opens
// only a regular file. A folder that does not exist (no Documents folder, or
// one removed since) opens the nearest folder above it that does, with no
// file name filled in.
class TOpenDialog {
public:
    TOpenDialog(QWidget *parent, const QString &caption, const QString &folder, const QString &filter);

    // The dialog itself, for looking at it without running it.
    QFileDialog &Dialog() { return dialog_; }

    // The folder itself when it exists, else the nearest one above it that
    // does, else the home folder; an empty name is the home folder too.
    static QString ExistingFolder(const QString &folder);

    // Asks modally; the path chosen, or empty when the user cancelled.
    QString Ask();

private:
    // Declared before the dialog, so that it outlives it: the dialog's
    // listing thread may still ask it until the dialog is gone.
    TNameOnlyFileIcons icons_;
    QFileDialog dialog_;
};
