#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

// The marks of the features over the presentation view's picture: each
// widget that a feature shows over the drawing area (Predict's rings,
// Do it yourself's) painted again here at the picture's scale, from the
// widget itself, whenever it is shown and whenever it changes. It covers
// the picture above everything else there (a glide's frames included, as
// in the drawing area) and lets the mouse through to the picture. A screen
// reader meets the shown overlay's choices here too, placed where the view
// shows them (TPresentMarksAccessible).
class TPresentMarks : public QWidget {
public:
    explicit TPresentMarks(QWidget *picture);

    // The one added last is the topmost. focusedChoice tells which of the
    // overlay's accessible children the keyboard is on (-1 for none); unset,
    // none ever is.
    void AddOverlay(QWidget *overlay, std::function<int()> focusedChoice = {});
    // The topmost overlay shown now, or null.
    QWidget *ShownOverlay() const;
    void SetScale(double scale);

    // The choice of the shown overlay the keyboard is on, or -1.
    int FocusedChoice() const;
    // Whether the view has the keys, which then reach the shown overlay.
    bool HasKeys() const;
    // A rectangle on screen over the drawing area, where the view shows it.
    QRect FromOverlay(const QRect &global) const;
    // The point on screen over the drawing area under a point on screen here.
    QPoint ToOverlay(const QPoint &global) const;
    // Tells a screen reader of the choice the keyboard has moved to, if it
    // moved; for after each key the view has passed on.
    void TellFocus();
    // What the shown overlays paint, as a rectangle of the drawing area
    // from its top-left corner; empty when they paint nothing. The view
    // keeps this part in sight.
    QRect Bounds() const;
    // The colours a mark draws in that are too light on white for the back
    // of a room, each with the darker one of the same hue that the view
    // draws instead (Predict's and Do it yourself's orange, 3.3 : 1 on
    // white, becomes 5.5 : 1); the main window keeps its own.
    struct TRecolour {
        QRgb From;
        QRgb To;
    };
    static constexpr TRecolour Recoloured[] = {{0xffe06c00u, 0xffb34700u}};
    // Told when an overlay is shown or hidden over the drawing area.
    std::function<void()> ShownChanged;
    // A mark may have changed without painting itself over the drawing
    // area (a key moved its focus, a drag its line): painted again from it.
    void MarksChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static void Recolour(QImage &marks);
    // Draws the shown marks, their colours replaced, over the part of this
    // widget in sight into cache_.
    void Cache(const QRect &part);

    struct TOverlay {
        QPointer<QWidget> widget;
        std::function<int()> focusedChoice;
    };
    std::vector<TOverlay> overlays_;
    // The overlay and choice last told to a screen reader as focused.
    QPointer<QWidget> toldOverlay_;
    int toldChoice_ = -1;
    double scale_ = 1.0;
    // While an overlay paints itself here, its paint event must not ask for
    // yet another paint of the marks.
    bool rendering_ = false;
    // The marks as last drawn, over cached_ of this widget: a glide's
    // frames under them have them painted again at every frame, which then
    // copies this, until a mark changes or the view's zoom does.
    QImage cache_;
    QRect cached_;
};
