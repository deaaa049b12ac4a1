#pragma once

#include "TEntryDialog.h"

#include <cstdint>
#include <vector>

// The dialogs for chosen keys: "Add key" takes exactly one key, "Create heap
// from keys" a list of up to MaxElements keys (none at all builds an empty
// heap), both from 0 to 99 and separated by blanks or commas.
class TKeysDialog : public TEntryDialog {
public:
    enum class TMode { OneKey, KeyList };

    TKeysDialog(QWidget *parent, TMode mode);

    // The keys of the text as it stands; complete once the dialog is accepted.
    std::vector<std::int32_t> Keys() const;

    // What the dialog of the given mode makes of a text.
    static TEntryVerdict Check(TMode mode, const QString &text);

private:
    TMode mode_;
};
