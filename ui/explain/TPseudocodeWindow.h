#pragma once

#include "TStepEvent.h"

#include <QList>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <vector>

class QLabel;

// A small window of its own beside the main window with the running
// command's algorithm in pseudocode, the line of the step on display
// marked. It is not modal and does not take the focus when it opens, so
// the main window's keys go on working; F2 opens and closes it from the
// main window and closes it from itself, as does Escape. It follows the
// steps also while closed, so that it is up to date whenever it opens.
class TPseudocodeWindow : public QWidget {
public:
    // The window lives as long as its parent, the main window.
    explicit TPseudocodeWindow(QWidget *mainWindow);

    // A command starts: its lines, none marked yet.
    void ShowCommand(TCommandKind command);
    // A step of the command is on display: its line is marked.
    void ShowStep(TCommandKind command, const TStepEvent &event);
    // While the history looks back, the window shows the recorded step
    // instead; the steps reported meanwhile are kept for ShowLive.
    void ShowRecorded(TCommandKind command, const TStepEvent &event);
    void ShowLive();
    // Opens the window beside the main window, or closes it.
    void Toggle();
    // Opens the window with its frame's top-left at place, as an earlier
    // run left it, when the whole window lies on one of the screens present
    // now; otherwise beside the main window, as Toggle does.
    void OpenAt(QPoint place);

    // Where a window of the given frame size goes: beside the main window's
    // frame with a small gap, right of it, else left of it, below or above,
    // wherever it fits inside the screen's free area without covering the
    // main window. Where none of these fits it may cover the main window,
    // but never its drawing area (given in screen coordinates), unless the
    // screen is too small for even that.
    static QPoint Beside(const QRect &mainFrame, QSize frame, const QRect &screen, const QRect &drawingArea);
    // Whether a frame lies wholly inside one of the screens' free areas.
    static bool OnAScreen(const QRect &frame, const QList<QRect> &screens);

    TCommandKind Command() const { return command_; }
    // The marked line, -1 for none.
    std::int32_t MarkedLine() const { return marked_; }
    // The label of each line, for the tests and screen readers.
    const std::vector<QLabel *> &LineLabels() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Build();
    void SetCommand(TCommandKind command);
    void Mark(std::int32_t line);
    void Display(TCommandKind command, std::int32_t line);
    void PlaceBesideMainWindow();

    QWidget *mainWindow_;
    std::vector<QLabel *> labels_;
    // What is shown: the live step, or the recorded one while looking back.
    TCommandKind command_ = TCommandKind::Create;
    std::int32_t marked_ = -1;
    TCommandKind liveCommand_ = TCommandKind::Create;
    std::int32_t liveMarked_ = -1;
    bool showingRecorded_ = false;
};
