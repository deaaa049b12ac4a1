#pragma once

#include "TEntryDialog.h"
#include "THeapRecord.h"
#include "TKeyChoice.h"
#include "TNodePlace.h"

#include <optional>

class QListWidget;

// Asks for the node a decrease key or a delete works on by its key (see
// TKeyChoice). Where the key occurs more than once, a list of its places
// appears under the field, in list order with the first chosen; Up and
// Down in the field move through it as well as in the list itself.
class TNodeDialog : public TEntryDialog {
public:
    enum class TPurpose { Decrease, Delete };

    TNodeDialog(QWidget *parent, TPurpose purpose, THeapRecord heap);

    // The place chosen for the text as it stands; none while it is refused.
    std::optional<TNodePlace> Place() const;

    // What the dialog makes of a text for that heap.
    static TEntryVerdict Check(const QString &text, const THeapRecord &heap);

    QListWidget *Places;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowPlaces();

    THeapRecord heap_;
    TKeyChoice choice_;
};
