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
    if (watched == speed_ && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        // The slider keeps Up and Down, and + and - for a longer and a
        // shorter pause. The page keys, the side arrows, Home and End step
        // through the lesson wherever the focus is: they are what a
        // presenter remote sends, and the slider must not take them.
        auto *key = static_cast<QKeyEvent *>(event);
        const bool plus = key->key() == Qt::Key_Plus || key->key() == Qt::Key_Equal;
        const bool minus = key->key() == Qt::Key_Minus || key->key() == Qt::Key_Underscore;
        if (event->type() == QEvent::ShortcutOverride) {
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down || plus || minus) {
                event->accept();
                return true;
            }
            return false;
        }
        if (plus || minus) {
            auto *slider = static_cast<QSlider *>(speed_);
            slider->triggerAction(plus ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
            return true;
        }
        switch (key->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            // Reached only when no shortcut took the key (a modifier held):
            // the slider stays as it is.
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
