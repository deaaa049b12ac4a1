#pragma once

#include "TNodePlace.h"

#include <QList>
#include <QObject>
#include <QPoint>

#include <functional>
#include <optional>

class QAction;
class QMenu;
class TFMain;
class TNarrationLine;
class TPlaceMark;

// "Decrease key…" (key Minus) and "Delete node" (key Delete) in the drawing
// area's menu. Opened by a right-click on a node, the menu's actions work on
// that node; from a key, or from a menu opened away from a node, a dialog
// first asks for the node by its key (TNodeDialog). Decrease key then asks
// for the new key (TNewKeyDialog), and the command runs (TRiseCommand); while
// the node dialog is open, the place its list is on is ringed in the
// picture (TPlaceMark). Like
// every command they are refused, opening no dialog, while a command runs,
// while a modal window holds the main window and while another feature is
// Busy; before the first heap and on an empty heap they say on the narration
// line that there is no node.
class TDecreaseActions : public QObject {
public:
    TDecreaseActions(TFMain &window, TNarrationLine &narration);

    QList<QAction *> Actions() const { return {Decrease, Delete}; }

    // Whether a command could start now.
    bool CanRun() const;

    // Shows the actions as refused or not while the menu is open, and
    // notes the node the menu was opened on. Outside the menu the actions
    // stay enabled and their handlers refuse, as Add key's do.
    void FollowMenu(QMenu &menu);

    // The node whose circle holds the drawing area's pixel, in the heap on
    // display; none while the history shows an earlier step.
    std::optional<TNodePlace> NodeAt(QPoint areaPixel) const;

    QAction *Decrease;
    QAction *Delete;

    // Whether another feature holds the commands now (a lesson that runs);
    // unset, none does.
    std::function<bool()> Busy;
    // Whether the drawing area shows an earlier step instead of the heap on
    // display; unset, it never does.
    std::function<bool()> LookingBack;
    // Brings the history back to the newest step, so that what the actions
    // say and ask is about the heap on display; unset, nothing is moved.
    std::function<void()> ShowNewest;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class TPurpose { Decrease, Delete };

    void Triggered(TPurpose purpose);
    // The node to work on: the menu's, or the one the dialog names.
    std::optional<TNodePlace> ChooseNode(TPurpose purpose);

    TFMain &window_;
    TNarrationLine &narration_;
    // The node the menu was opened on, while its actions may still trigger.
    std::optional<TNodePlace> menuNode_;
    // Rings the place the node dialog's list is on.
    TPlaceMark *mark_;
};
