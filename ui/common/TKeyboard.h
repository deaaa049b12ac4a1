#pragma once

#include <QObject>

#include <functional>

class TFMain;

// The main window's keys. Each acts through the same handler as the
// control it stands for (a click on the button, a click on the check box),
// so that the step gate's rules and the command panel's refusal hold for
// keys too. A focused count field keeps its own keys; the speed slider keeps
// only Up, Down, + and -, and the step keys step wherever the focus is.
//   PageDown, Right   forward (without history: "Next step")
//   PageUp, Left      back          Home, End   first and newest step
//   F1 Help    Ctrl+Q Quit    M Manual
//   Enter or Return on a focused button clicks it.
class TKeyboard : public QObject {
public:
    explicit TKeyboard(TFMain &window);

    // What the history does with its keys; unset, Back, First and Newest do
    // nothing and Forward is "Next step".
    std::function<void()> Forward;
    std::function<void()> Back;
    std::function<void()> First;
    std::function<void()> Newest;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Bind(const QKeySequence &keys, std::function<void()> action);

    TFMain &window_;
    QObject *windowWidget_;
    QObject *speed_;
};
