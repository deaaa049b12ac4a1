#include "THeapPictureAccessible.h"

#include "TSpeechAccessible.h"

#include <QVariant>
#include <QWidget>

THeapPictureAccessible::THeapPictureAccessible(QWidget *picture)
    : QAccessibleWidget(picture, QAccessible::Graphic)
{
}

QString THeapPictureAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Description) {
        const QVariant described = widget()->property(TSpeechAccessible::DescriptionProperty);
        if (described.isValid())
            return described.toString();
    }
    return QAccessibleWidget::text(t);
}

QList<QPair<QAccessibleInterface *, QAccessible::Relation>> THeapPictureAccessible::relations(
    QAccessible::Relation match) const
{
    auto found = QAccessibleWidget::relations(match);
    if (match & QAccessible::Label) {
        // The line says what the picture shows now; it lives in the same window.
        if (QWidget *line = widget()->window()->findChild<QWidget *>(QStringLiteral("NarrationLine"))) {
            if (QAccessibleInterface *label = QAccessible::queryAccessibleInterface(line))
                found.append({label, QAccessible::Label});
        }
    }
    return found;
}
