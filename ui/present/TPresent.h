#pragma once

#include "TKeyRelay.h"
#include "TPresentZoom.h"
#include "TStepObservers.h"

#include <QContextMenuEvent>
#include <QObject>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QKeyEvent;
class QMenu;
class QScreen;
class QPoint;
class QPushButton;
class QWidget;
class TBinaryStrip;
class TDialogsOverView;
class TFMain;
class THistoryView;
class TLesson;
class TNarrationLine;
class TPresentView;

// The presentation view for a projector: F11 (or its item in the drawing
// area's menu) opens it full screen, on the screen chosen in "Show on
// screen" while it is there, else on a screen other than the main
// window's, so that a projector gets the view and the laptop keeps the
// main window, else on the main window's; screens that come or go while
// it is open move it to the screen it would open on now. F11,
// Escape or a close leaves it and gives the main window the focus again;
// F5 and Shift+F5, a presenter remote's start key, open it too and never
// leave it.
// It follows the main window through its reports and the features' own
// notices, never by reaching into its widgets: the step shown (the newest,
// or the one the history looks back at), the narration sentence, the binary
// view, the score and the pseudocode (F2 in the view shows it as a column
// there); the picture shows the part of the drawing area that the shown
// step's command takes at most (TCommandExtent), so that its scale stays
// the same at every pause of a command, grown where a mark needs more
// room, and the marks over the drawing area are painted again
// over the picture and take the clicks made on it. Both windows stay open
// together, and every key typed in the view goes to the main window's own
// handlers (TKeyRelay). The view's window is made hidden with this and is
// laid out when first shown; while it is closed, following it costs
// nothing but a test.
class TPresent : public QObject {
public:
    TPresent(TFMain &window, const TLesson &lesson, THistoryView &history, TNarrationLine &narration,
             TBinaryStrip &binary);
    ~TPresent() override;

    // "Presentation view" (F11), checked while the view is open; for the
    // drawing area's menu, which also makes its key work in the main window.
    QAction *Action;
    // F5 and Shift+F5: opens the view, or brings it up again while it is open.
    QAction *StartAction;

    // A mark drawn over the drawing area (a child widget of it of its size),
    // painted again over the view's picture and given its clicks and keys;
    // the one added last is the topmost. focusedChoice tells which of its
    // accessible children the keyboard is on (-1 for none), so that a
    // screen reader hears it in the view too.
    void AddOverlay(QWidget *overlay, std::function<int()> focusedChoice = {});
    // A button of the main window repeated in the view for the mouse, shown
    // there while it can be pressed; a press there presses it, refused as
    // its key would be.
    void AddButton(QPushButton *button);
    // Whether the view's zoom glides when a new command needs another;
    // unset, it never does.
    std::function<bool()> ZoomGlides;
    // The score the view shows, asked for whenever it may have changed.
    std::function<QString()> Score;
    // Where a running lesson is ("Heaps, lecture 3 · step 4 of 9"), which
    // the step counter shows in place of the command's step while the
    // newest step is on display; empty, or unset, while no lesson runs.
    std::function<QString()> LessonCounter;
    // A right click on the view's picture (or the menu key there): how it
    // was asked for, the point of the drawing area under it and the global
    // point where the menu opens.
    std::function<void(QContextMenuEvent::Reason, const QPoint &, const QPoint &)> ContextMenu;

    void Open();
    void Leave();
    void Toggle();
    bool IsOpen() const;
    // Told once the view has opened (true) or been left (false), for the
    // windows that must move over it or back beside the main window.
    TObservers<bool> Switched;
    // The view's window, hidden until first opened.
    TPresentView *View() const { return view_; }
    // The widget a glide is shown on, over the view's picture: the whole
    // drawing area at the zoom's scale (see Zoom), of which the picture
    // shows the top-left part, so that a glide's frame of the drawing area
    // drawn over all of it at PictureRatio() stands where the picture does.
    QWidget *Picture() const;
    // Device pixels per logical pixel of the drawing area in the picture.
    double PictureRatio() const;
    // Where the view shows the drawing area: the part shown and the scale,
    // which map a point of the area to one of Picture() and back.
    const TPresentZoom &Zoom() const;

    // "Show on screen": one item per screen, by its name, the one in use checked.
    QMenu *ScreenMenu() const { return screenMenu_; }
    QAction *ScreenAction() const;
    // The name of the screen chosen there, kept between runs; empty for
    // none, or the screen chosen is not present now.
    QString ChosenScreen;
    // Puts the view on the screen of that name now, if it is open, and
    // keeps the name for the next opening.
    void ShowOnScreen(const QString &name);
    // The screen the view opens on now.
    QScreen *TargetScreen() const;

    // Brings the view in line with the main window; nothing while it is closed.
    void Refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void MakeView();
    void MakeScreenMenu();
    QString CounterText() const;
    // Puts the open view full screen on the screen it belongs on; gone is a
    // screen that is being removed and must not be chosen.
    void Place(const QScreen *gone = nullptr);
    QScreen *TargetScreen(const QScreen *gone) const;
    // The part of the drawing area the shown step's command takes.
    QRect ShownPart();
    void ShowPseudocode();

    TFMain &window_;
    const TLesson &lesson_;
    THistoryView &history_;
    TNarrationLine &narration_;
    TBinaryStrip &binary_;
    // Owned by the main window, as its other windows are.
    TPresentView *view_ = nullptr;
    TKeyRelay relay_;
    // Owned by the view.
    TDialogsOverView *dialogs_ = nullptr;
    QMenu *screenMenu_ = nullptr;
    // The extent of the command last shown, by its number, grown by the
    // marks shown during it.
    struct TShownPart {
        std::int64_t Command = 0;
        QRect Part;
    };
    std::optional<TShownPart> shown_;
    // The newest command the view has shown a step of as it came.
    std::int64_t liveCommand_ = 0;
};
