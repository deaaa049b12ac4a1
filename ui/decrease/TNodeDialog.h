#pragma once

#include "TEntryDialog.h"
#include "THeapRecord.h"
#include "TKeyChoice.h"
#include "TNodePlace.h"

#include <functional>
#include <optional>

class QListWidget;

// Asks for the node a decrease key or a delete works on by its key (see
// TKeyChoice). Where the key occurs more than once, a list of its places
// appears under the field, numbered in the order the picture shows them
// (the numbers a lesson's "at" names), with the first chosen; Up and Down
// in the field move through it as well as in the list itself. The place
// chosen is told to Highlight as the choice moves, and none once the
// dialog closes.
class TNodeDialog : public TEntryDialog {
public:
    enum class TPurpose { Decrease, Delete };

    TNodeDialog(QWidget *parent, TPurpose purpose, THeapRecord heap);

    // The place chosen for the text as it stands; none while it is refused.
    std::optional<TNodePlace> Place() const;

    // What the dialog makes of a text for that heap.
    static TEntryVerdict Check(const QString &text, const THeapRecord &heap);

    QListWidget *Places;
    // Shows where the chosen place is in the picture; unset, nothing shows it.
    std::function<void(const std::optional<TNodePlace> &)> Highlight;

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowPlaces();
    void TellHighlight();

    THeapRecord heap_;
    TKeyChoice choice_;
};
