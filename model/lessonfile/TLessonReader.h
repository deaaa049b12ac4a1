#pragma once

#include "TLessonScript.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// Reads a lesson file: UTF-8 text, one command a line (see TLessonLine for
// the commands), checked whole before anything runs. The first fault stops
// the reading and is returned with its line; a script without an error can
// be run command by command, and every command of it is one its button or
// dialog would take at that point:
// - every line reads as a command, a comment or a blank line;
// - no command makes the heap hold more than MaxElements elements (counted
//   from the lines before: create sets the count, unify and add raise it,
//   extract lowers it, but never below zero, since extract on an empty heap
//   is allowed, as the button is);
// - unify, add, extract, decrease and delete come only after a create, as
//   their buttons are disabled before the first heap;
// - a decrease's new key is one the dialog would take (TNewKeyText::Fault:
//   smaller than the key, and key 0 is never decreased);
// - a decrease or delete "at N" names a place the key has: the heap holds
//   the key N times or more, wherever the keys are known (see below);
// - a lesson has at most one title line;
// - decrease and delete name a key the heap holds, wherever the keys are
//   known: from a create with keys on, through unify and add with keys,
//   "unify random 0", extract (the smallest goes), decrease and delete,
//   until a line draws random keys. After that their presence is left to
//   the replay, which changes nothing when the key is not there, as a
//   dialog that finds no such key does.
// A file that is not a regular file, cannot be opened, holds a NUL byte or
// anything but UTF-8, has a line over MaxLineLength characters or more than
// MaxLines lines is refused the same way. A UTF-8 byte order mark at the
// start is allowed, and lines may end in "\n", "\r\n" or a lone "\r".
namespace TLessonReader {

inline constexpr std::int32_t MaxLines = 10000;
// In characters (Unicode code points), without the line break.
inline constexpr std::int32_t MaxLineLength = 1000;
// The ending of a lesson file's name, for a file dialog's filter: "*.quorvel".
inline constexpr char Suffix[] = "quorvel";

// On since the heap can decrease a key and delete one: the one place where
// those commands would be refused. The reader counts them (decrease keeps
// the count, delete takes one away) and checks them as above.
inline constexpr bool DecreaseAndDeleteAvailable = true;

// Reads the file at path. Only a regular file is opened (a folder, a pipe or
// a device is refused before opening, so the reading never waits), and the
// error names the file by its name without the folder.
TLessonScript Read(const QString &path);

// Reads a lesson from its bytes; fileName is the name the error gives.
TLessonScript Parse(const QByteArray &bytes, const QString &fileName);

// Checks the file at path as Read does, but goes on past a faulty command
// and lists every fault in the script's Errors, in line order, at most
// maxErrors of them (MoreErrors when there are more); Error is the first and
// the commands are kept only when there is none. A line after a faulty one
// is judged as far as the fault lets it be known: after a faulty line that
// would change the heap (its first word is create, unify, add, extract,
// decrease or delete), the heap's count and keys are not checked again
// until the next create that reads well. A fault of the file as a whole
// (one that Read gives at line 0, a NUL byte, a line that is not UTF-8, too
// many lines) ends the check, every line with a NUL byte or not in UTF-8
// named first. For "quorvel --check".
TLessonScript Check(const QString &path, std::size_t maxErrors);
TLessonScript CheckBytes(const QByteArray &bytes, const QString &fileName, std::size_t maxErrors);

// Reads the file at path as a lesson to be run: as Read, and a file without
// a single command (empty, or only blank lines and comments), which would
// run nothing and end at once, is refused too, so that opening it says why
// nothing happens.
TLessonScript ReadToRun(const QString &path);

} // namespace TLessonReader
