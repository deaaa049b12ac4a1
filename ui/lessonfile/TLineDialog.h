#pragma once

#include "TEntryDialog.h"

#include <cstdint>
#include <vector>

// "Go to line…": the line of the lesson to go to, a whole number from its
// first command's line to its last's. The commands before it run at once;
// the lesson holds before the first command at or after it.
class TLineDialog : public TEntryDialog {
public:
    // lines: the lesson's commands' lines, in file order (not empty).
    TLineDialog(QWidget *parent, std::vector<std::int32_t> lines);

    // The line typed; meaningful once the dialog is accepted.
    std::int32_t Line() const;

    static TEntryVerdict Check(const QString &text, const std::vector<std::int32_t> &lines);
};
