#pragma once

#include "TGlideFrame.h"
#include "TGlidePlan.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVariantAnimation;
class TBitmap;

// The frames of a glide, drawn over a picture of the heap on screen and
// never into it: the overlay covers the picture exactly, under every other
// mark over it, only while a glide runs, and lets every mouse event through.
// Each glide eases in and out; a frame is drawn only when the screen is
// painted while something moves, and once the glide is over the overlay
// hides, so that the picture below, the pause's own, is what is seen, and
// no timer runs.
class TGlideOverlay : public QWidget {
    Q_OBJECT
public:
    explicit TGlideOverlay(QWidget *picture);
    ~TGlideOverlay() override;

    // Device pixels per logical pixel of the drawing area in the frames.
    // Unset, the overlay's own device width over the drawing area's
    // logical width, so that a frame fills it one pixel to one.
    std::function<double()> PixelRatio;

    // Shows the first frame at once and glides to the last in the given
    // time; a glide still running is given up first.
    void Play(TGlidePlan plan, int milliseconds);
    // Gives the glide up at once and hides, showing the picture below.
    void Stop();

    bool Playing() const;
    // The eased progress of the frame shown, 0 to 1.
    double Progress() const;
    // The frames painted since the overlay was made.
    int Frames() const { return painted_; }
    // The last frame painted, at its pixel ratio; null before the first.
    QImage LastFrame() const;

signals:
    // A glide has run to its end and the overlay is hidden.
    void Ended();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double Ratio() const;

    QVariantAnimation *animation_;
    std::optional<TGlidePlan> plan_;
    TGlideFrame frames_;
    std::unique_ptr<TBitmap> frame_;
    int painted_ = 0;
};
