#pragma once

#include <QRect>
#include <QWidget>

#include <functional>

class QLabel;
class QKeyEvent;
class TPresentBinary;
class TPresentButtons;
class TPresentCover;
class TPresentPicture;
class TPresentPseudocode;

// The presentation view's window: the heap picture as large as the screen
// allows, keeping its shape, with the narration sentence below it or, for a
// heap taller than it is wide, beside it; along the bottom, in type sized
// for the back of a room, the binary view, the step counter and the score;
// and, while F2 asks for it, the pseudocode as a column at the right. The
// picture shows the part of the drawing area the heap takes (SetShown), so
// that a small heap fills the view as a large one does. The type grows with
// the screen's height (the narration is a thirtieth of it, 36 pixels at
// 1080 lines); a long sentence is set smaller, down to five lines in the
// room of three, and past that the picture gives up room, so that no word
// is ever cut. The binary view has a place and size of its own, from the
// screen's size alone: it never moves with the heap, and its place stays
// free while a question hides it. Right of it come the main window's
// buttons that it repeats for the mouse. The window only shows what it is
// given and passes on the keys typed in it: F11 and Escape leave it; a
// presenter remote's keys B and "." black it out, W and "," turn it white,
// and the next key brings it back; its start key (F5, Shift+F5) leaves it
// open; F2 shows or hides the pseudocode column; every other key goes to
// the main window's own handlers.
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
    TPresentPseudocode *Pseudocode;

    // The sentence, whole.
    void SetNarration(const QString &sentence);
    const QString &Sentence() const { return sentence_; }
    // The part of the drawing area to fill the picture with
    // (TCommandExtent); the scale follows from it.
    // With glide, the picture glides from the zoom before to the new one.
    void SetShown(const QRect &shown, bool glide = false);
    // How long a glide of the zoom takes.
    static constexpr int ZoomMilliseconds = 300;
    const QRect &Shown() const { return shown_; }
    // F2: the pseudocode column is shown, or hidden.
    void TogglePseudocode();
    // Told when the column is shown or hidden, so that it can be filled.
    std::function<void()> PseudocodeToggled;

    // F11, Escape or a close of the window: the view is to be left.
    std::function<void()> OnLeave;
    // A key typed here that a mark over the main window's drawing area
    // takes before any shortcut; true when it was given the key.
    std::function<bool(const QKeyEvent &)> ToMarkFirst;
    // Any other key, for the main window; true when something took it.
    std::function<bool(const QKeyEvent &)> ToWindow;

    // The narration's type for a screen of this height, in pixels.
    static int NarrationPixels(int height);
    // The lines of the narration's full type that its room holds, and the
    // lines a long sentence may take in that room, in smaller type, before
    // the picture gives up room to it.
    static constexpr int NarrationLines = 3;
    static constexpr int NarrationMostLines = 5;
    // The smallest type a sentence is ever set in.
    static constexpr int MinimumPixels = 6;
    // The binary view's scale for a screen of this size: from the height,
    // within the part of the width left for the buttons beside it.
    static double BinaryScale(QSize screen);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void Layout();
    // The height the sentence takes at its smallest type in a room of this width.
    int NarrationNeeds(int width) const;
    void ShowNarration();
    bool Key(const QKeyEvent &event);
    // Tab or Shift+Tab: the marks' choices, then the buttons, and round again.
    bool Walk(const QKeyEvent &event);

    QString sentence_;
    QRect shown_;
    // The next layout glides from the zoom before.
    bool glideZoom_ = false;
    // The narration's full type, and the type's size a long sentence may go down to.
    int narrationPixels_ = 1;
    int leastPixels_ = 1;
    // The key that took the cover away: its repeats, while it is still
    // held, are not keys of their own.
    int uncoveredBy_ = 0;
};
