#pragma once

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <vector>

class QPushButton;
class QWidget;

// Buttons of the main window repeated in the presentation view for the
// mouse (Do it yourself's Finished and Show me, which the view otherwise
// reaches only by their keys): each is shown in the view, in large black
// on white type, while its original is shown and enabled, and a press of
// it presses the original through Press, which refuses it wherever the
// main window would. They are the view's widgets, named as the originals
// for a screen reader; Tab walks them, and past the last (or before the
// first with Shift+Tab) hands the focus back to the view through OnTabOut.
class TPresentButtons : public QObject {
public:
    explicit TPresentButtons(QWidget *view);

    // Repeats the main window's button in the view, after those added before.
    void Add(QPushButton *original);
    // The view's button for the original, or null.
    QPushButton *Repeat(const QPushButton *original) const;

    // Presses the original; refuses it where the main window would.
    std::function<void(QPushButton &original)> Press;
    // Tab past the last button (true) or Shift+Tab before the first (false).
    std::function<void(bool next)> OnTabOut;

    // Shows the buttons whose originals can be pressed now, and no other.
    void Update();
    // Whether any button is shown.
    bool Shown() const;
    // Whether one of the buttons has the view's focus.
    bool HasFocus() const;
    // Gives the first (or the last) button shown the focus; false when none is shown.
    bool FocusEnd(bool first);
    // Lays the shown buttons out side by side, the last at the right edge
    // of the room and as high as it, in the type (its size in pixels), or
    // smaller where all of them would not fit the room's width.
    void Place(const QRect &room, QFont type);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::vector<QPushButton *> ShownButtons() const;
    static int Width(const QPushButton &button, const QFont &font);
    void Layout();
    // Tab or Shift+Tab on a button: to the next one, or out of the row.
    void Walk(QPushButton *from, bool next);

    struct TRepeat {
        QPointer<QPushButton> original;
        QPushButton *own;
    };
    QWidget *view_;
    std::vector<TRepeat> repeats_;
    QRect room_;
    int pixels_ = 0;
};
