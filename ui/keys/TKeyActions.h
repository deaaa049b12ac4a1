#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class TFMain;
class TNarrationLine;

// "Add key…" (key K) and "Create heap from keys…": each asks for the keys in
// a small dialog and runs the main window's command with them. Like every
// command, they are refused while a command runs, and Add key also until
// the first heap exists; a refused command opens no dialog.
class TKeyActions : public QObject {
public:
    // Add key refused for want of a heap says so on the narration line.
    TKeyActions(TFMain &window, TNarrationLine &narration);

    QList<QAction *> Actions() const { return {AddKey, CreateFromKeys}; }

    bool CanAddKey() const;
    bool CanCreateFromKeys() const;

    // Shows the actions as refused or not while the menu is open. A
    // disabled action's key would not even reach the refusal, and the window
    // tells nobody when a command ends, so outside the menu the actions stay
    // enabled and their handlers refuse.
    void FollowMenu(QMenu &menu);

    QAction *AddKey;
    QAction *CreateFromKeys;

    // Whether another feature holds the commands now (a lesson that runs),
    // which refuses these as a running command does; unset, none does.
    std::function<bool()> Busy;

private:
    void AddKeyTriggered();
    void CreateFromKeysTriggered();

    TFMain &window_;
    TNarrationLine &narration_;
    // The list typed last, offered again so that a lesson's heap is rebuilt
    // with one keystroke.
    QString lastList_;
};
