#pragma once

#include "TNameOnlyFileIcons.h"

#include <QFileDialog>
#include <QString>

class QWidget;

// The dialog that asks where to save an export, opened on the suggested
// folder with the suggested name. It never reads a file to tell its type
// (see TNameOnlyFileIcons), so that no file it lists or that is typed into
// it can hang the program. It is always the toolkit's own dialog: a
// platform's dialog would list files its own way, past that rule.
class TSaveDialog {
public:
    // suggested is a path: the folder to open and the name to offer. A name
    // chosen without an ending gets suffix before the dialog checks whether
    // the file exists, so that replacing a file is always confirmed.
    TSaveDialog(QWidget *parent, const QString &caption, const QString &suggested, const QString &filter,
                const QString &suffix);

    // The dialog itself, for looking at it without running it.
    QFileDialog &Dialog() { return dialog_; }

    // Asks modally; the path chosen, or empty when the user cancelled.
    QString Ask();

private:
    // Declared before the dialog, so that it outlives it: the dialog's
    // listing thread may still ask it until the dialog is gone.
    TNameOnlyFileIcons icons_;
    QFileDialog dialog_;
};
