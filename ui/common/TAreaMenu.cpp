#include "TAreaMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QWidget>

#include <utility>

TAreaMenu::TAreaMenu(QWidget *area)
    : QObject(area)
    , area_(area)
    , menu_(new QMenu(area))
{
    menu_->setObjectName(QStringLiteral("AreaMenu"));
    area->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(area, &QWidget::customContextMenuRequested, menu_, [this](const QPoint &at) {
        menu_->popup(openAt_ ? *openAt_ : area_->mapToGlobal(at));
    });
    // A menu key that no widget took comes up to the window last.
    area->window()->installEventFilter(this);
}

bool TAreaMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == area_->window() && event->type() == QEvent::ContextMenu
        && static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard) {
        // Over the area's middle, as a menu key pressed on the area would open it.
        const QPoint middle = area_->rect().center();
        OpenAt(QContextMenuEvent::Keyboard, middle, area_->mapToGlobal(middle));
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void TAreaMenu::OpenAt(QContextMenuEvent::Reason reason, const QPoint &areaPoint, const QPoint &globalPoint)
{
    openAt_ = globalPoint;
    QContextMenuEvent event(reason, areaPoint, globalPoint);
    QCoreApplication::sendEvent(area_, &event);
    openAt_.reset();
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
