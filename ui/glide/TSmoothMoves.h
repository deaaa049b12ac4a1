#pragma once

#include "TAreaRecord.h"

#include <QImage>
#include <QObject>

#include <optional>

class QAction;
class QWidget;
class TFMain;
class TGlideOverlay;
class TLesson;

// Smooth moves: with the option on, the nodes glide between two pauses from
// their places in the picture of the pause before to their places in the
// new one, over a picture of the heap (the drawing area, or another view of
// the same steps): the trees of a merge slide together, the lower tree of a
// link goes under its new parent, an extracted root's children rise into
// the root list and two swapped keys change places. A glide takes at most
// 400 ms and half the pause (GlideMilliseconds); at no pause, and over a
// picture that is not shown, nothing glides. The picture itself, the step gate and its pauses are left as
// they are: the frames are the overlay's, which hides at the end of the
// glide, so that the pause shows the picture the window drew. Any other
// step shows at once, and Stop() gives a glide up, as looking back must.
class TSmoothMoves : public QObject {
    Q_OBJECT
public:
    // Subscribes to the window's reports; it must subscribe after the
    // narration, which records each step before this sees it, and before
    // any feature that waits inside its subscriber, so that the glide runs
    // while it waits. The picture is what the overlay covers.
    TSmoothMoves(TFMain &window, const TLesson &lesson, QWidget *picture, bool enabled);

    // "Smooth moves", ticked while the option is on.
    QAction *Action() const { return action_; }
    bool Enabled() const;
    void SetEnabled(bool enabled);

    // Gives a running glide up and shows the picture below at once.
    void Stop();

    TGlideOverlay *Overlay() const { return overlay_; }

signals:
    // The option was turned on or off, by the menu or by SetEnabled.
    void EnabledChanged(bool enabled);

private:
    // How long a glide of a step shown now may last, by the pacing
    // controls: the pause that follows is read from them the same way.
    int Milliseconds() const;

    TFMain &window_;
    const TLesson &lesson_;
    QAction *action_;
    TGlideOverlay *overlay_;
    // The picture of the last step shown, from which the next one glides,
    // and the picture below as it was drawn for it (null when unknown).
    std::optional<TAreaRecord> shown_;
    QImage shownPicture_;
};
