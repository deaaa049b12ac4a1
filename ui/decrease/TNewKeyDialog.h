#pragma once

#include "TEntryDialog.h"
#include "TNodePlace.h"

#include <cstdint>
#include <optional>

// Asks for the new key of a decrease key: a whole number from 0 to one less
// than the node's key (see TNewKeyText, whose sentences it shows). For a
// node of key 0 it says that it cannot be decreased, and OK stays disabled.
class TNewKeyDialog : public TEntryDialog {
public:
    TNewKeyDialog(QWidget *parent, const TNodePlace &place);

    // The new key of the text as it stands; none while it is refused.
    std::optional<std::int32_t> NewKey() const;

    // What the dialog makes of a text for a node of that key.
    static TEntryVerdict Check(const QString &text, std::int32_t currentKey);

private:
    std::int32_t currentKey_;
};
