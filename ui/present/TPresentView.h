#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QKeyEvent;
class TPresentBinary;
class TPresentButtons;
class TPresentCover;
class TPresentPicture;

// The presentation view's window: the heap picture as large as the screen
// allows, keeping its shape, and below it, in type sized for the back of a
// room, the narration sentence, the binary view, the step counter and the
// score. The type grows with the screen's height (the narration is a
// thirtieth of it, 36 pixels at 1080 lines); the picture takes the width,
// or the height where the screen is too wide for its shape. Right of the
// binary view, which is narrower than the picture, come the main window's
// buttons that it repeats for the mouse. The window only shows what it is
// given and passes on the keys typed in it: F11 and Escape leave it; a
// presenter remote's keys B and "." black it out, W and "," turn it white,
// and the next key brings it back; its start key (F5, Shift+F5) leaves it
// open; every other key goes to the main window's own handlers.
class TPresentView : public QWidget {
public:
    // A window of its own, owned by the main window.
    explicit TPresentView(QWidget *mainWindow);

    TPresentPicture *Picture;
    QLabel *Narration;
    TPresentBinary *Binary;
    QLabel *Counter;
    QLabel *Score;
    // Over everything while the view is blacked out or turned white.
    TPresentCover *Cover;
    TPresentButtons *Buttons;

    // The sentence, cut at the end with an ellipsis where it needs more
    // than the lines the view has for it.
    void SetNarration(const QString &sentence);
    const QString &Sentence() const { return sentence_; }

    // F11, Escape or a close of the window: the view is to be left.
    std::function<void()> OnLeave;
    // A key typed here that a mark over the main window's drawing area
    // takes before any shortcut; true when it was given the key.
    std::function<bool(const QKeyEvent &)> ToMarkFirst;
    // Any other key, for the main window; true when something took it.
    std::function<bool(const QKeyEvent &)> ToWindow;

    // The narration's type for a screen of this height, in pixels.
    static int NarrationPixels(int height);
    // The lines the narration has at most.
    static constexpr int NarrationLines = 3;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void Layout();
    void ShowNarration();
    bool Key(const QKeyEvent &event);
    // Tab or Shift+Tab: the marks' choices, then the buttons, and round again.
    bool Walk(const QKeyEvent &event);

    QString sentence_;
    // The key that took the cover away: its repeats, while it is still
    // held, are not keys of their own.
    int uncoveredBy_ = 0;
};
