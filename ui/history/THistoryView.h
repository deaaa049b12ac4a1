#pragma once

#include "THistoryCursor.h"
#include "TStepObservers.h"

#include <QImage>
#include <QObject>

#include <functional>

class QAction;
class QPushButton;
class TFMain;
class THistoryPicture;
class TNarrationLine;
struct TBinaryState;

// Looking back through the session's steps, and forward again. While the
// user looks back, the drawing area is covered by the recorded picture of
// the step, the narration line says which step it is, the binary view shows
// that step's state, and a timed pause of a running command holds where it
// is (a manual hold keeps holding); back at the newest step everything shows
// the newest step again and the pause goes on. Forward at the newest step is
// "Next step". A command that starts, a step that is shown, a gate that is
// let go and a close that is put off all return to the newest step first.
class THistoryView : public QObject {
public:
    THistoryView(TFMain &window, const TLesson &lesson, TNarrationLine &narration);

    void Back();
    void Forward();
    void First();
    void Newest();

    bool LookingBack() const { return cursor_.LookingBack(); }
    const THistoryCursor &Cursor() const { return cursor_; }
    // The step the drawing area shows now; null before the first.
    const TLessonStep *ShownStep() const { return cursor_.Shown(); }
    // The picture the drawing area shows now, as the user sees it: the
    // recorded one while looking back, the area's own otherwise; null
    // before the first heap.
    QImage ShownPicture() const;

    // Told whenever the place changes: the step shown while looking back, or
    // null once the newest step is shown live again. Views that describe the
    // step (the pseudocode, what screen readers hear) follow it.
    TObservers<const TLessonStep *> Moved;

    // Shows a step's binary state in the binary view; unset, nothing is shown.
    std::function<void(const TBinaryState &)> ShowBinary;

    // Two small buttons in the pacing panel's free middle.
    QPushButton *BackButton;
    QPushButton *ForwardButton;
    // The same for the drawing area's context menu.
    QAction *BackAction;
    QAction *ForwardAction;

private:
    // Brings the drawing area, the narration line, the binary view, the
    // gate's hold and the controls in line with the cursor.
    void Apply(bool sayNewest);
    // Returns to the newest step because something else is about to show
    // there; the narration line is left to whoever says what comes.
    void LeaveLookingBack();
    void UpdateControls();

    TFMain &window_;
    const TLesson &lesson_;
    TNarrationLine &narration_;
    THistoryCursor cursor_;
    THistoryPicture *cover_;
};
