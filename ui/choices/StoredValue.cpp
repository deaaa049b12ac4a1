/*
 * Reads stored variants strictly: each function checks the variant's type before its content and
 * returns nullopt for whatever it does not accept.
 */
#include "StoredValue.h"

#include <QFileInfo>

namespace {

constexpr int CoordinateLimit = 100000;

} // namespace

std::optional<bool> StoredFlag(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // An ini file hands its values back as strings, so the two exact spellings are compared below;
    // "True" or "1" gives nullopt.
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = value.toString();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

std::optional<int> StoredCoordinate(const QVariant &value)
{
    bool ok = false;
    int number = 0;
    if (value.typeId() == QMetaType::Int)
        number = value.toInt(&ok);
    else if (value.typeId() == QMetaType::QString)
        number = value.toString().toInt(&ok, 10);
    // For a variant of another type ok is still false, so the initial 0 is not returned as a
    // coordinate; 100000 passes, 100001 does not.
    if (!ok || number < -CoordinateLimit || number > CoordinateLimit)
        return std::nullopt;
    return number;
}

std::optional<QString> StoredFolder(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString path = value.toString();
    const QFileInfo folder(path);
    // A relative path would depend on the folder the program starts in.
    if (path.isEmpty() || !folder.isAbsolute() || !folder.isDir())
        return std::nullopt;
    return path;
}
