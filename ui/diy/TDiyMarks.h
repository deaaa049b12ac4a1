#pragma once

#include "TPredictMarks.h"

#include <QPoint>

#include <cstddef>
#include <functional>

// The marks of a move awaited in Do it yourself mode, over the drawing area
// on screen and never in its picture. Every root can be picked (during the
// rise of a key every node, the rising one ringed); no ring is drawn until
// the learner acts: the keyboard's ring (Tab, Shift+Tab) goes
// from root to root, a click or Enter on a root rings it as the root that
// goes under, and dragging a root draws a line from it to the pointer.
// Clicks, Tab, Enter and Space, the roots' places and their accessible
// objects (buttons named "root 8, tree 2 of 4" that a screen reader can
// press) are those of Predict's marks, whose class this extends.
class TDiyMarks : public TPredictMarks {
    Q_OBJECT
public:
    explicit TDiyMarks(QWidget *area);

    // Shows the roots that can be picked, with each one's accessible name
    // and its description while the keyboard is on it; prompt names the
    // whole group for screen readers. Nothing is ringed yet.
    void Offer(std::vector<QRect> places, QStringList names, QStringList described, const QString &prompt);
    // Hides the marks and forgets the ringed root.
    void Withdraw();

    // The root ringed to go under another, or -1.
    int Chosen() const { return chosen_; }
    void SetChosen(int index);
    bool Picked(int index) const override;
    // The node whose key rises, ringed as a chosen root is, or -1. Unlike a
    // chosen root it stays ringed until the next offer, and Escape is not
    // taken for it.
    int Rising() const { return rising_; }
    void SetRising(int index);

    // A root was dragged onto another one: from goes under onto.
    std::function<void(std::size_t from, std::size_t onto)> OnDrag;
    // Escape: let go of the ringed root. While a root is ringed the key is
    // the marks', before any of the window's shortcuts.
    std::function<void()> OnCancel;

    static constexpr QRgb ChosenColour = RingColour;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int chosen_ = -1;
    int rising_ = -1;
    // The root the left button went down on, -1 for none, and where the
    // pointer is while that root is dragged.
    int pressed_ = -1;
    QPoint pressedAt_;
    bool dragging_ = false;
    QPoint dragAt_;
};
