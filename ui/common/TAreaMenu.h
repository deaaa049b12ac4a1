#pragma once

#include <QObject>

#include <QContextMenuEvent>
#include <QPoint>

#include <optional>

class QAction;
class QMenu;
class QWidget;

// The context menu of the drawing area. Each teaching feature adds its own
// group of actions; groups are kept apart by separators in the order added.
// The menu key opens it from anywhere in the main window where the focused
// widget has no menu of its own (a count field has), since the drawing area
// never has the focus and some items have no key.
class TAreaMenu : public QObject {
public:
    explicit TAreaMenu(QWidget *area);

    // Adds the actions of one feature. The actions' shortcuts work in the
    // whole main window, not only while the menu is open.
    void AddGroup(const QList<QAction *> &actions);

    QMenu *Menu() const { return menu_; }

    // Opens the menu at a global point of another view of the drawing area
    // (the presentation view) as if the area had been right-clicked at
    // areaPoint, so that whatever notes where the area's menu was asked for
    // (the node under a click) sees the very point of the area.
    void OpenAt(QContextMenuEvent::Reason reason, const QPoint &areaPoint, const QPoint &globalPoint);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *area_;
    QMenu *menu_;
    // Where OpenAt opens the menu instead of under the area's own point.
    std::optional<QPoint> openAt_;
};
