#pragma once

#include <QObject>
#include <QPointer>

#include <utility>
#include <vector>

class QWidget;

// Makes a widget and everything inside it refuse mouse, keyboard and wheel
// input, drops and the focus, and show no highlight under the mouse, while
// keeping their look: a disabled QWidget would
// grey its children, which the program's panels and windows must not do.
// Children added later are covered too. Painting and timers go on as usual.
// A press that comes as no event (a screen reader's or another assistive
// tool's press action calls the button's click() directly) is refused by the
// handlers that ask Refuses.
class TInputBlocker : public QObject {
public:
    explicit TInputBlocker(QWidget *root);
    ~TInputBlocker() override;

    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }

    // True when the event is one that a refusing widget must not see.
    static bool IsInputEvent(const QEvent *event);
    // Whether any blocker now refuses input to this widget: its root is the
    // widget or one of the widget's ancestors.
    static bool Refuses(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Watch(QWidget *widget);
    static void ShowNotUnderMouse(QWidget *control);

    QWidget *root_;
    bool enabled_ = true;
    // The focus policies taken away while input is refused, so that Tab
    // passes the refusing controls by; given back when it is allowed again.
    std::vector<std::pair<QPointer<QWidget>, Qt::FocusPolicy>> savedPolicies_;
};
