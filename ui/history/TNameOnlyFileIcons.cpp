#include "TNameOnlyFileIcons.h"

#include <QFileInfo>
#include <QMimeDatabase>

TNameOnlyFileIcons::TNameOnlyFileIcons()
    : drive_(QFileIconProvider::icon(Drive))
    , folder_(QFileIconProvider::icon(Folder))
    , file_(QFileIconProvider::icon(File))
{
}

QIcon TNameOnlyFileIcons::icon(const QFileInfo &info) const
{
    if (info.isRoot())
        return drive_;
    return info.isDir() ? folder_ : file_;
}

QString TNameOnlyFileIcons::type(const QFileInfo &info) const
{
    if (info.isRoot())
        return QStringLiteral("Drive");
    if (info.isDir())
        return QStringLiteral("Folder");
    // By the ending of the name only; a pipe, a socket or a device is told
    // by its kind, which needs no reading either.
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    return mime.comment().isEmpty() ? mime.name() : mime.comment();
}
