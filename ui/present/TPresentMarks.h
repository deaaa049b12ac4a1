#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

// The marks of the features over the presentation view's picture: each
// widget that a feature shows over the drawing area (Predict's rings,
// Do it yourself's) painted again here at the picture's scale, from the
// widget itself, whenever it is shown and whenever it changes. It covers
// the picture above everything else there (a glide's frames included, as
// in the drawing area) and lets the mouse through to the picture.
class TPresentMarks : public QWidget {
public:
    explicit TPresentMarks(QWidget *picture);

    // The one added last is the topmost.
    void AddOverlay(QWidget *overlay);
    // The topmost overlay shown now, or null.
    QWidget *ShownOverlay() const;
    void SetScale(double scale);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::vector<QPointer<QWidget>> overlays_;
    double scale_ = 1.0;
    // While an overlay paints itself here, its paint event must not ask for
    // yet another paint of the marks.
    bool rendering_ = false;
};
