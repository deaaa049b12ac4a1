#pragma once

#include <QObject>

class QAction;
class QMenu;
class QWidget;

// The context menu of the drawing area. Each teaching feature adds its own
// group of actions; groups are kept apart by separators in the order added.
class TAreaMenu : public QObject {
public:
    explicit TAreaMenu(QWidget *area);

    // Adds the actions of one feature. The actions' shortcuts work in the
    // whole main window, not only while the menu is open.
    void AddGroup(const QList<QAction *> &actions);

    QMenu *Menu() const { return menu_; }

private:
    QWidget *area_;
    QMenu *menu_;
};
