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
    // Only while the picture itself has the focus: read as the context of a
    // focused mark inside it (a Predict candidate, a root to link), the
    // line would be said again before the mark, which says it already.
    if ((match & QAccessible::Label) && widget()->hasFocus()) {
        // The line says what the picture shows now; it lives in the same window.
        if (QWidget *line = widget()->window()->findChild<QWidget *>(QStringLiteral("NarrationLine"))) {
            if (QAccessibleInterface *label = QAccessible::queryAccessibleInterface(line))
                found.append({label, QAccessible::Label});
        }
    }
    return found;
}
