#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>

// The text of the settings file, in the toolkit's INI layout, so that a file
// written by an earlier version is read as before: "[Group]" lines, then
// "Name=value" lines, whose full key is "Group/Name" ("Name" alone in the
// group General). Only the plain forms the program itself writes are
// understood; the toolkit's encoded values ("@Variant(...)", lists,
// escapes other than \\ and \") are read as nonsense, never decoded.
using TChoiceValues = QMap<QString, QString>;

// Every key and its value as text, or none when the text as a whole is not
// such a file (not UTF-8, a control character, a line that is neither a
// group, a setting, a comment nor blank). A value that is not one of the
// plain forms is left out, so that its choice keeps its default.
std::optional<TChoiceValues> ParseChoices(const QByteArray &text);

// The text that ParseChoices reads back as values. A value holding a control
// character is left out: no path the program keeps has one, and the
// toolkit would write it in an escape that this reader refuses.
QByteArray ChoicesText(const TChoiceValues &values);
