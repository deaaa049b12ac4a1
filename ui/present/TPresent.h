#pragma once

#include "TKeyRelay.h"
#include "TStepObservers.h"

#include <QContextMenuEvent>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QKeyEvent;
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
// area's menu) opens it full screen on the main window's screen, and F11,
// Escape or a close leaves it and gives the main window the focus again;
// F5 and Shift+F5, a presenter remote's start key, open it too and never
// leave it.
// It follows the main window through its reports and the features' own
// notices, never by reaching into its widgets: the step shown (the newest,
// or the one the history looks back at), the narration sentence, the binary
// view and the score; the marks over the drawing area are painted again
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
    // The score the view shows, asked for whenever it may have changed.
    std::function<QString()> Score;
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
    // The view's picture, for a glide to be shown over it.
    QWidget *Picture() const;
    // Device pixels per logical pixel of the drawing area in the picture.
    double PictureRatio() const;

    // Brings the view in line with the main window; nothing while it is closed.
    void Refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void MakeView();
    QString CounterText() const;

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
};
