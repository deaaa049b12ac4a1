#include "TAreaMenu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

TAreaMenu::TAreaMenu(QWidget *area)
    : QObject(area)
    , area_(area)
    , menu_(new QMenu(area))
{
    menu_->setObjectName(QStringLiteral("AreaMenu"));
    area->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(area, &QWidget::customContextMenuRequested, menu_,
            [this](const QPoint &at) { menu_->popup(area_->mapToGlobal(at)); });
}

void TAreaMenu::AddGroup(const QList<QAction *> &actions)
{
    if (!menu_->isEmpty())
        menu_->addSeparator();
    for (QAction *action : actions) {
        action->setShortcutContext(Qt::WindowShortcut);
        menu_->addAction(action);
        // Added to the window too, so that the shortcut works without the menu.
        area_->window()->addAction(action);
    }
}
