#pragma once

#include <QObject>

#include <functional>

class QCheckBox;
class QPushButton;
class QShortcut;
class TFMain;

// The controls of Do it yourself mode in the pacing panel: the "Do it
// yourself" box (key D) below Predict, and the two actions, "Finished"
// (key F) and "Show me" (key S), in the panel's free left end. The actions
// are shown while the box is ticked or a command of the mode runs, and
// work only while a move is awaited; at every other time the panel looks
// and acts as without the mode, and F and S are free.
class TDiyControls : public QObject {
public:
    explicit TDiyControls(TFMain &window);

    QCheckBox *Box;
    QPushButton *Finished;
    QPushButton *ShowMe;

    // Pressed by a click, Space or Enter on the focused button, the key or a screen reader.
    std::function<void()> OnFinished;
    std::function<void()> OnShowMe;

    void SetActionsShown(bool shown);
    void SetActionsEnabled(bool enabled);

    // The other mode's box: ticking either unticks the other, and Tab goes
    // from it to this box.
    void ExcludeWith(QCheckBox *other);

private:
    QShortcut *Key(TFMain &window, Qt::Key key, std::function<void()> action);

    QShortcut *finishedKey_;
    QShortcut *showMeKey_;
};
