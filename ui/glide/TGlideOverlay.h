#pragma once

#include "TGlideFrame.h"
#include "TGlidePlan.h"

#include <QImage>
#include <QWidget>

#include <functional>

class QVariantAnimation;

// The frames of a glide, drawn over a picture of the heap on screen and
// never into it: the overlay covers the picture exactly, under every other
// mark over it, only while a glide runs, and lets every mouse event through.
// Each glide eases in and out. Its first frame is the picture of the pause
// before as the picture below last showed it, when that is at hand, so that
// nothing is drawn again before it; each frame after draws and paints only
// what moved since the one before (TGlideFrame), and once the glide is over
// the overlay hides, so that the picture below, the pause's own, is what is
// seen, and no timer runs.
class TGlideOverlay : public QWidget {
    Q_OBJECT
public:
    explicit TGlideOverlay(QWidget *picture);
    ~TGlideOverlay() override;

    // Device pixels per logical pixel of the drawing area in the frames.
    // Unset, the overlay's own device width over the drawing area's
    // logical width, so that a frame fills it one pixel to one.
    std::function<double()> PixelRatio;
    // The picture below as it is drawn now, at PixelRatio, if it is the
    // picture of that record, else a null image: a glide's first frame when
    // it is of the pause before.
    std::function<QImage(const TAreaRecord &)> Below;
    // How much of the drawing area, from its top-left corner, the frames
    // draw (in its logical pixels): the part a picture below at a large
    // ratio shows, so that no frame is larger than that picture. Unset, the
    // whole area.
    std::function<QSize()> Extent;

    // Shows the first frame at once and glides to the last in the given
    // time; a glide still running is given up first. `first`, when not
    // null, is the picture of the pause before as drawn at the frames'
    // ratio, which spares drawing it again.
    void Play(TGlidePlan plan, int milliseconds, const QImage &first = {});
    // Gives the glide up at once and hides, showing the picture below.
    void Stop();

    bool Playing() const;
    // The eased progress of the frame shown, 0 to 1.
    double Progress() const;
    // The frames painted since the overlay was made.
    int Frames() const { return painted_; }
    // The frame of the glide running as last drawn, at its pixel ratio;
    // null while none runs.
    QImage LastFrame() const;

signals:
    // A glide has run to its end and the overlay is hidden.
    void Ended();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double Ratio() const;
    // Draws the frame at the animation's progress and asks for the part of
    // the overlay that changed to be painted.
    void Advance();

    QVariantAnimation *animation_;
    TGlideFrame frames_;
    int painted_ = 0;
};
