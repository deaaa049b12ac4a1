#pragma once

#include <QRect>
#include <QString>

class QFrame;
class QLineEdit;
class QPushButton;
class QWidget;

// Makes the main window's controls as the window's layout places them.
class TControlMaker {
public:
    static QPushButton *Button(QWidget *parent, const char *name, const QString &caption, QRect geometry);
    // A count field, starting at "10".
    static QLineEdit *CountField(QWidget *parent, const char *name, QRect geometry);
    static QFrame *Panel(QWidget *parent, const char *name, QRect geometry);
};
