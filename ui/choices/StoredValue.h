#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// Strict readers of the values found in the settings file. A value the
// program did not write there (another type, another spelling, a number out
// of range) reads as none, so that the choice keeps its default: the
// toolkit's own conversions would take "maybe" for true and "12px" for 0.

// true or false, as the toolkit writes them.
std::optional<bool> StoredFlag(const QVariant &value);
// A whole number in -100000..100000, which holds every place on any screen.
std::optional<int> StoredCoordinate(const QVariant &value);
// The absolute path of a folder that exists now.
std::optional<QString> StoredFolder(const QVariant &value);
