#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

// A plain black or white sheet over the whole presentation view, as a
// presenter remote's "blank screen" keys ask for: while it is shown nothing
// of the view can be seen, it has the focus, and the first key typed (or a
// click) takes it away and does nothing else; a held key's repeats and a
// key that only modifies another (Shift) leave it. A screen reader meets it by
// its name, which says how to go back.
class TPresentCover : public QWidget {
public:
    enum class TShade { Black, White };

    explicit TPresentCover(QWidget *view);

    // Covers the view in the shade and takes the focus, which goes back to
    // where it was when the cover is taken away.
    void Cover(TShade shade);
    // Takes the cover away; the focus goes back only when asked for, as a
    // view that is being left needs none.
    void Uncover(bool restoreFocus);
    bool Covering() const { return !isHidden(); }
    TShade Shade() const { return shade_; }

    // Told when a key or a click has taken the cover away, with the key (0
    // for a click), so that the view can keep that key's repeats to itself.
    std::function<void(int key)> OnUncovered;

    static QString Name(TShade shade);

protected:
    bool event(QEvent *event) override;

private:
    TShade shade_ = TShade::Black;
    QPointer<QWidget> focusBefore_;
};
