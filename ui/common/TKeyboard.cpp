#include "TKeyboard.h"

#include "ErrorBox.h"
#include "TFMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>

TKeyboard::TKeyboard(TFMain &window)
    : QObject(&window)
    , window_(window)
    , windowWidget_(&window)
    , speed_(window.TBSpeed)
{
    const auto forward = [this] {
        if (Forward)
            Forward();
        else
            window_.BName->click();
    };
    const auto call = [](const std::function<void()> &hook) {
        if (hook)
            hook();
    };
    Bind(QKeySequence(Qt::Key_PageDown), forward);
    Bind(QKeySequence(Qt::Key_Right), forward);
    Bind(QKeySequence(Qt::Key_PageUp), [this, call] { call(Back); });
    Bind(QKeySequence(Qt::Key_Left), [this, call] { call(Back); });
    Bind(QKeySequence(Qt::Key_Home), [this, call] { call(First); });
    Bind(QKeySequence(Qt::Key_End), [this, call] { call(Newest); });
    Bind(QKeySequence(Qt::Key_F1), [this] { window_.BHelp->click(); });
    Bind(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { window_.BQuit->click(); });
    Bind(QKeySequence(Qt::Key_M), [this] { window_.CBManual->click(); });
    // Enter on a button goes, unused, from the button up to the window.
    window_.installEventFilter(this);
    speed_->installEventFilter(this);
}

void TKeyboard::Bind(const QKeySequence &keys, std::function<void()> action)
{
    auto *shortcut = new QShortcut(keys, &window_);
    shortcut->setContext(Qt::WindowShortcut);
    // A held key repeats; a remote's page key or an arrow then steps on, as
    // pressing the button again would.
    shortcut->setAutoRepeat(true);
    connect(shortcut, &QShortcut::activated, this, Guarded(std::move(action)));
}

bool TKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    // Events also arrive while the window is being destroyed, when it is no
    // longer a TFMain; only the pointers taken at the start are compared.
    if (watched == speed_ && event->type() == QEvent::ShortcutOverride) {
        // The slider moves by the arrows and the page keys; taking them for the
        // window would leave a focused slider deaf to them.
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            event->accept();
            return true;
        default:
            return false;
        }
    }
    if (watched == windowWidget_ && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat()) {
            auto *button = qobject_cast<QPushButton *>(QApplication::focusWidget());
            if (button && button->window() == windowWidget_ && button->isEnabled()) {
                button->click();
                return true;
            }
        }
    }
    return false;
}
