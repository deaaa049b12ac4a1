#pragma once

#include "TStepEvent.h"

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
    // Opens the window beside the main window, or closes it.
    void Toggle();

    // Where a window of the given frame size goes: right of the main
    // window's frame with a small gap, tops level, but kept inside the
    // screen's free area (over the main window if the screen is too narrow).
    static QPoint Beside(const QRect &mainFrame, QSize frame, const QRect &screen);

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
    void PlaceBesideMainWindow();

    QWidget *mainWindow_;
    std::vector<QLabel *> labels_;
    TCommandKind command_ = TCommandKind::Create;
    std::int32_t marked_ = -1;
};
