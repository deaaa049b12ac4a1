#pragma once

#include <QString>

#include <functional>

class QIODevice;

// Writes a file whole or not at all: the data goes to a temporary file
// beside the target, which replaces the target only once everything has been
// written. A target that cannot be written (no such folder, no permission,
// disk full) is left as it was, and no partial file remains anywhere.
//
// write fills the device and returns false when it could not make its data.
// Returns an empty text on success, otherwise one sentence that names the
// file and says why it was not written, for the error box.
QString SaveWhole(const QString &path, const std::function<bool(QIODevice &)> &write);
