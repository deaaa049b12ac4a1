/*
 * Keeps keyed text parts and shows them as one joined line; SetPart updates the map, the label and
 * the accessible name.
 */
#include "TStatusLabel.h"

#include <QStringList>

TStatusLabel::TStatusLabel(QWidget *parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("StatusLabel"));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TStatusLabel::SetPart(int order, const QString &text)
{
    if (text.isEmpty())
        parts_.remove(order);
    else
        parts_.insert(order, text);
    const QString joined = QStringList(parts_.values()).join(QStringLiteral("  ·  "));
    setText(joined);
    // A changed name is announced by the toolkit itself.
    setAccessibleName(joined);
    // Notified last, so that an observer reading the label or Part already gets the new text.
    Changed.Notify();
}
