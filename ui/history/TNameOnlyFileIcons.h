#pragma once

#include <QFileIconProvider>
#include <QIcon>

// Icons and type names for a file dialog, told from each file's name and
// kind alone. Telling a type from a file's contents means opening the file,
// and some files block whoever reads them for ever (a kernel file under
// /proc, a pipe); the dialog asks from its listing thread and, for a typed
// path, from the main thread, so such a file would hang the program.
//
// The dialog's listing thread calls it while the dialog lives: the icons are
// made once, in the thread that builds it, and only copied afterwards.
class TNameOnlyFileIcons : public QFileIconProvider {
public:
    TNameOnlyFileIcons();

    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo &info) const override;
    QString type(const QFileInfo &info) const override;

private:
    QIcon drive_;
    QIcon folder_;
    QIcon file_;
};
