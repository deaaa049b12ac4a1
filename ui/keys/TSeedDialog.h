#pragma once

#include "TEntryDialog.h"

#include <cstdint>

// "Use seed": one seed from 0 to 4294967295, from which the keys start
// again at the next command.
class TSeedDialog : public TEntryDialog {
public:
    explicit TSeedDialog(QWidget *parent);

    // The seed typed; meaningful once the dialog is accepted.
    std::uint32_t Seed() const;

    static TEntryVerdict Check(const QString &text);
};
