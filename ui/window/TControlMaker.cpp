#include "TControlMaker.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

QPushButton *TControlMaker::Button(QWidget *parent, const char *name, const QString &caption, QRect geometry)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
}

QLineEdit *TControlMaker::CountField(QWidget *parent, const char *name, QRect geometry)
{
    auto *field = new QLineEdit(QStringLiteral("10"), parent);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(geometry);
    // The field stands in the gap of blanks of its button's caption, so it
    // keeps the frame small to leave room for two digits.
    field->setTextMargins(0, 0, 0, 0);
    return field;
}

QFrame *TControlMaker::Panel(QWidget *parent, const char *name, QRect geometry)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setGeometry(geometry);
    return panel;
}
