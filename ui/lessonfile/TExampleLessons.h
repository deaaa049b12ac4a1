#pragma once

#include <QString>
#include <QStringList>

// The example lessons that come with the program, found as the help text
// is: in the current folder's data/lessons when the program runs from its
// source tree, otherwise in the copy installed beside the executable,
// ../share/quorvel/lessons, so that a moved installation finds its own.
namespace TExampleLessons {

// The folder the examples are taken from; it may not exist.
QString Folder();

// The lesson files there (*.quorvel), by name; none when there is no folder.
// Only names are listed: no file is opened.
QStringList Files();

// A file's name as a menu shows it: "worked-union.quorvel" is "Worked union".
QString Title(const QString &path);

} // namespace TExampleLessons
