#include "TSpeechAccessible.h"

#include "THeapPictureAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

QAccessibleInterface *MakeForSpeech(const QString &className, QObject *object)
{
    // Qt asks with each class name of the object, the most derived first;
    // these widgets declare no class of their own, so their names tell them.
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    const QString name = object->objectName();
    // The toolkit gives a frame the role of a window, inside which a screen
    // reader drops every focus event; the window's two panels are groupings.
    if (className == QLatin1String("QFrame")) {
        if (name == QLatin1String("Panel1") || name == QLatin1String("Panel2"))
            return new QAccessibleWidget(widget, QAccessible::Grouping);
        return nullptr;
    }
    // An entry dialog's live check is read as the field's description and
    // spoken as it changes; as a label of its own it would also be read with
    // the dialog as it opens, a second time.
    if (className == QLatin1String("QLabel")) {
        if (name == QLatin1String("EntryMessage"))
            return new QAccessibleWidget(widget, QAccessible::Grouping);
        return nullptr;
    }
    if (className != QLatin1String("QWidget"))
        return nullptr;
    if (name == QLatin1String(TSpeechAccessible::StatusBarName))
        return new QAccessibleWidget(widget, QAccessible::StatusBar);
    if (name == QLatin1String(TSpeechAccessible::NotificationName))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    if (name == QLatin1String("IVisual"))
        return new THeapPictureAccessible(widget);
    return nullptr;
}

} // namespace

void TSpeechAccessible::Install()
{
    static const bool installed = [] {
        QAccessible::installFactory(&MakeForSpeech);
        return true;
    }();
    (void)installed;
}
