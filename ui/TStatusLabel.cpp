/*
 * Joins text parts held under integer keys into one right-aligned plain line, rebuilt whole at
 * every change and also given to assistive tools.
 */
#include "TStatusLabel.h"

#include <QAccessible>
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
    // The map yields its values by ascending key, so part 10 precedes part 20 whichever was set
    // first.
    const QString joined = QStringList(parts_.values()).join(QStringLiteral("  ·  "));
    setText(joined);
    setAccessibleName(joined);
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}
