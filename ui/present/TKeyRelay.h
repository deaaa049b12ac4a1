#pragma once

#include <functional>

class QAbstractButton;
class QKeyEvent;
class QWidget;
class TFMain;

// Passes a key typed in another window (the presentation view) to the main
// window as if it had been typed there: to the mark over the drawing area
// that takes it first (as the toolkit asks the focused widget before any
// shortcut), else to the main window's shortcut or action for it, else,
// for the keys that walk and pick candidates (Tab, Shift+Tab, Enter,
// Space), to the mark shown. So every key keeps the one handler it has in
// the main window, with the same refusals, and a key a feature adds there
// later works here without further code.
class TKeyRelay {
public:
    // Overlay: the mark over the drawing area that keys may go to, or null.
    TKeyRelay(TFMain &window, std::function<QWidget *()> overlay);

    // Whether the mark shown takes the key before any shortcut (it asks for
    // it as the focused widget would); if so, it has been given the key.
    bool ToMarkFirst(const QKeyEvent &event) const;
    // Gives the key to the main window's shortcut or action, or to the mark
    // shown; false when nothing there takes it, and for Tab or Shift+Tab
    // when the mark passes the focus on past its last (or first) choice.
    bool ToWindow(const QKeyEvent &event) const;
    // Presses a button of the main window as a click there would: refused
    // while the window or the button's panel refuses its input, and while
    // the button is hidden or disabled.
    bool Press(QAbstractButton &button) const;

private:
    bool ToShortcut(const QKeyEvent &event) const;
    // Tab or Shift+Tab for the mark, as in the main window: a mark without
    // the window's focus is entered at its first (or last) choice, a mark
    // with it walks its choices; false once it passes the focus on.
    bool Walk(QWidget &mark, const QKeyEvent &event) const;
    // The mark the keys go to: the main window's focused one, else the topmost shown.
    QWidget *Mark() const;

    TFMain &window_;
    std::function<QWidget *()> overlay_;
};
