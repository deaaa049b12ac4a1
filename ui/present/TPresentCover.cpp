#include "TPresentCover.h"

#include "ErrorBox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>

namespace {

// The cover has no class of its own for the toolkit (it is built without a
// meta-object), so it is known by its object name; without this a screen
// reader meets it as a nameless filler.
QAccessibleInterface *MakeForCover(const QString &className, QObject *object)
{
    if (className == QLatin1String("QWidget") && object && object->isWidgetType()
        && object->objectName() == QLatin1String("PresentCover"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    return nullptr;
}

// A key that only changes another key (Shift of a remote's Shift+F5) is no
// key of its own and leaves the cover where it is.
bool OnlyModifies(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_unknown:
        return true;
    default:
        return false;
    }
}

} // namespace

TPresentCover::TPresentCover(QWidget *view)
    : QWidget(view)
{
    static const bool installed = [] {
        QAccessible::installFactory(&MakeForCover);
        return true;
    }();
    (void)installed;
    setObjectName(QStringLiteral("PresentCover"));
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    hide();
}

QString TPresentCover::Name(TShade shade)
{
    return shade == TShade::Black ? QStringLiteral("Screen blacked out; any key to go back")
                                  : QStringLiteral("Screen turned white; any key to go back");
}

void TPresentCover::Cover(TShade shade)
{
    shade_ = shade;
    QPalette colours = palette();
    colours.setColor(QPalette::Window, shade == TShade::Black ? Qt::black : Qt::white);
    setPalette(colours);
    if (isHidden()) {
        QWidget *focus = window()->focusWidget();
        focusBefore_ = focus != this ? focus : nullptr;
    }
    setGeometry(parentWidget()->rect());
    raise();
    show();
    setFocus(Qt::OtherFocusReason);
    setAccessibleName(Name(shade));
    // Said once as the cover comes, by the object that has the focus, which
    // is the one a screen reader speaks the changes of.
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
}

void TPresentCover::Uncover(bool restoreFocus)
{
    if (isHidden())
        return;
    QWidget *back = focusBefore_;
    focusBefore_ = nullptr;
    // Away from the cover before it is hidden, so that a screen reader is
    // never left on an object that is no longer shown.
    if (restoreFocus) {
        QWidget *view = parentWidget();
        (back && back->isVisible() && back->focusPolicy() != Qt::NoFocus ? back : view)
            ->setFocus(Qt::OtherFocusReason);
    }
    hide();
}

bool TPresentCover::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // No shortcut of any window takes a key while the view is covered.
        event->accept();
        return true;
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        event->accept();
        // A held key's repeats (the cover key itself, held on a remote) are
        // no key of their own.
        if (OnlyModifies(key->key()) || key->isAutoRepeat())
            return true;
        const int typed = key->key();
        RunGuarded([this, typed] {
            Uncover(true);
            if (OnUncovered)
                OnUncovered(typed);
        });
        return true;
    }
    case QEvent::KeyRelease:
        event->accept();
        return true;
    case QEvent::MouseButtonRelease:
        // On the release, so that no part of the click reaches what is under the cover.
        event->accept();
        RunGuarded([this] {
            Uncover(true);
            if (OnUncovered)
                OnUncovered(0);
        });
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        event->accept();
        return true;
    default:
        return QWidget::event(event);
    }
}
