#pragma once

// The object a screen reader takes for the focused one, found as it finds
// it: down the focus children from the window.

#include <QAccessible>
#include <QWidget>

inline QAccessibleInterface *FocusedObject(QWidget *window)
{
    QAccessibleInterface *object = QAccessible::queryAccessibleInterface(window);
    for (int guard = 0; object && guard < 20; ++guard) {
        QAccessibleInterface *child = object->focusChild();
        if (!child || child == object)
            break;
        object = child;
    }
    return object;
}
