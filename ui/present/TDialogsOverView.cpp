#include "TDialogsOverView.h"

#include "ErrorBox.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

TDialogsOverView::TDialogsOverView(QWidget &mainWindow, QWidget &view)
    : QObject(&view)
    , mainWindow_(mainWindow)
    , view_(view)
{
}

void TDialogsOverView::Start()
{
    if (watching_)
        return;
    watching_ = true;
    qApp->installEventFilter(this);
}

void TDialogsOverView::Stop()
{
    if (!watching_)
        return;
    watching_ = false;
    qApp->removeEventFilter(this);
    // A window left open as the view goes (a tool window) is the main window's again.
    QWindow *viewHandle = view_.windowHandle();
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        QWindow *handle = widget->windowHandle();
        if (handle && viewHandle && handle->transientParent() == viewHandle && Owned(*widget))
            handle->setTransientParent(widget->parentWidget() ? mainWindow_.windowHandle() : nullptr);
    }
}

bool TDialogsOverView::Owned(const QWidget &widget) const
{
    if (&widget == &view_ || !widget.isWindow())
        return false;
    // Exact types: a menu or a tooltip has the dialog's bits among its own.
    const Qt::WindowType type = widget.windowType();
    if (type != Qt::Dialog && type != Qt::Tool)
        return false;
    const QWidget *parent = widget.parentWidget();
    return !parent || parent->window() == &mainWindow_;
}

void TDialogsOverView::Shown(QWidget &dialog)
{
    QWindow *handle = dialog.windowHandle();
    QWindow *viewHandle = view_.windowHandle();
    // The show event comes before the window is mapped, so the window
    // manager learns the new owner with the window itself.
    if (handle && viewHandle && handle->transientParent() != viewHandle)
        handle->setTransientParent(viewHandle);
}

void TDialogsOverView::Hidden(QWidget &dialog)
{
    QWindow *handle = dialog.windowHandle();
    if (!handle || handle->transientParent() != view_.windowHandle())
        return;
    // Shown again after the view has gone, it belongs to the main window again.
    handle->setTransientParent(dialog.parentWidget() ? mainWindow_.windowHandle() : nullptr);
    // Once the dialog's own code has run on: a dialog that opens the next
    // one (the node, then its new key) keeps the activation for that one.
    QTimer::singleShot(0, &view_, Guarded([this] {
        QWidget *active = QApplication::activeWindow();
        if (view_.isVisible() && (!active || active == &mainWindow_))
            view_.activateWindow();
    }));
}

bool TDialogsOverView::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType()) {
        auto &widget = static_cast<QWidget &>(*watched);
        if (Owned(widget))
            RunGuarded([&] { type == QEvent::Show ? Shown(widget) : Hidden(widget); });
    }
    return QObject::eventFilter(watched, event);
}
