/*
 * Turns two menu actions into heap commands. Each handler tests whether a command may start, runs
 * a modal dialog, tests again and hands the parsed keys to TChosenKeys. The handlers and the menu
 * share the same two tests, so what the open menu greys out is what a handler would refuse.
 */
#include "TKeyActions.h"

#include "ErrorBox.h"
#include "TChosenKeys.h"
#include "TFMain.h"
#include "TKeysDialog.h"
#include "TNarrationLine.h"

#include <QAction>
#include <QMenu>

TKeyActions::TKeyActions(TFMain &window, TNarrationLine &narration)
    : QObject(&window)
    , AddKey(new QAction(QStringLiteral("Add key…"), this))
    , CreateFromKeys(new QAction(QStringLiteral("Create heap from keys…"), this))
    , window_(window)
    , narration_(narration)
{
    AddKey->setObjectName(QStringLiteral("AddKeyAction"));
    AddKey->setShortcut(QKeySequence(Qt::Key_K));
    CreateFromKeys->setObjectName(QStringLiteral("CreateFromKeysAction"));
    connect(AddKey, &QAction::triggered, this, Guarded([this] { AddKeyTriggered(); }));
    connect(CreateFromKeys, &QAction::triggered, this, Guarded([this] { CreateFromKeysTriggered(); }));
}

bool TKeyActions::CanCreateFromKeys() const
{
    // Busy is tested before it is called, because calling an empty std::function throws.
    return !window_.CommandRunning() && window_.FormEnabled() && !(Busy && Busy());
}

bool TKeyActions::CanAddKey() const
{
    // Asks for a heap object, not for keys in it: a heap built from an empty list can be added to.
    return CanCreateFromKeys() && window_.CurrentHeap != nullptr;
}

void TKeyActions::FollowMenu(QMenu &menu)
{
    connect(&menu, &QMenu::aboutToShow, this, [this] {
        AddKey->setEnabled(CanAddKey());
        CreateFromKeys->setEnabled(CanCreateFromKeys());
    });
    connect(&menu, &QMenu::aboutToHide, this, [this] {
        AddKey->setEnabled(true);
        CreateFromKeys->setEnabled(true);
    });
}

void TKeyActions::AddKeyTriggered()
{
    // K before the first heap would otherwise do nothing without a word;
    // a refusal while a command runs is the busy panel's, which says nothing.
    if (CanCreateFromKeys() && !window_.CurrentHeap) {
        narration_.Say(QStringLiteral("Add key needs a heap to add to: press \"Create heap\" first "
                                      "(with 0 elements for an empty one)."));
        return;
    }
    if (!CanAddKey())
        return;
    TKeysDialog dialog(&window_, TKeysDialog::TMode::OneKey);
    // Nothing can start a command while the dialog is shown modally, but the
    // window is checked again rather than trusted.
    if (dialog.exec() != QDialog::Accepted || !CanAddKey())
        return;
    // front() needs at least one key; in OneKey mode TKeysDialog::Check refuses a text without
    // any.
    TChosenKeys::Add(window_, dialog.Keys().front());
}

void TKeyActions::CreateFromKeysTriggered()
{
    if (!CanCreateFromKeys())
        return;
    TKeysDialog dialog(&window_, TKeysDialog::TMode::KeyList);
    dialog.SetText(lastList_);
    if (dialog.exec() != QDialog::Accepted || !CanCreateFromKeys())
        return;
    // Stored only past the second test, so a cancelled or refused dialog leaves the earlier list
    // to be offered next time.
    lastList_ = dialog.Text();
    TChosenKeys::Create(window_, dialog.Keys());
}
