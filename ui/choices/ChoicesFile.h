#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The settings file on disk, read and written so that nothing in its place
// can hold the program up or be harmed by it.

// The program writes well under a kilobyte (a few flags, two numbers and one
// path of at most 4096 bytes); a larger file is not one it wrote, and
// reading it would only cost time and memory at every start.
constexpr qint64 MaxChoicesFileSize = 64 * 1024;

// The file's bytes, or none unless path is a regular file (or a link to one)
// of at most MaxChoicesFileSize bytes that can be read. Opening never waits,
// so a named pipe or a device in the file's place is passed over at once.
std::optional<QByteArray> ReadChoicesFile(const QString &path);

// Puts contents in path's place whole: a process killed at any moment leaves
// either the old file or the new one. Nothing is written unless path is
// missing or is a regular file (or a link to one): a folder, a pipe or a
// device there is left as it is. Returns whether the file was written.
bool WriteChoicesFile(const QString &path, const QByteArray &contents);
