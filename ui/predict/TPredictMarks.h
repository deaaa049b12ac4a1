#pragma once

#include <QRect>
#include <QStringList>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <vector>

// The marks of a prediction question, drawn over the drawing area on screen
// and never into its picture: a ring around each candidate root, or a row
// of numbered boxes, with a focus mark on the candidate the keyboard is on.
// It covers the drawing area exactly and is shown only while a question
// waits, so that at every other time the area looks and acts as before.
// While shown it takes the left clicks on the area (a right click still
// opens the area's menu) and, with the focus, Tab, Shift+Tab and Enter.
// Screen readers see it as a group named by the question whose children
// are the candidates, each a button that answers when pressed
// (TPredictMarksAccessible).
class TPredictMarks : public QWidget {
    Q_OBJECT
public:
    enum class TShape { Ring, Box };

    explicit TPredictMarks(QWidget *area);

    // Shows the candidates: their places in the area, the label drawn with
    // each (the digit key that picks it), the name of each one's accessible
    // object, and what the marks' description says while the keyboard is
    // on each; question is what the marks are announced as.
    void Ask(std::vector<QRect> places, TShape shape, QStringList labels, QStringList names, QStringList described,
             const QString &question);
    // Hides the marks and lets the area take its clicks again.
    void Clear();

    const std::vector<QRect> &Places() const { return places_; }
    // The candidate the keyboard is on, or -1 before the first Tab.
    int Focused() const { return focused_; }
    // The candidate at a point of the area, or -1.
    int CandidateAt(const QPoint &point) const;
    // The area a candidate takes clicks in, in the marks' coordinates: its
    // ring's square, or its box.
    QRect HitArea(std::size_t index) const;
    // The digit drawn with a candidate and the name of its accessible object.
    QString Label(std::size_t index) const;
    QString Name(std::size_t index) const;
    // Puts the keyboard's ring on a candidate, as Tab does; the marks must have the focus.
    void FocusCandidate(int index);
    // Whether a candidate is picked and waits for a second one (a ringed
    // root); screen readers see it as selected.
    virtual bool Picked(int index) const;
    // Picks a candidate as a click on it does; an index of no candidate
    // (a screen reader's stale object) does nothing.
    void Press(std::size_t index);

    // A candidate was clicked, or Enter pressed on it.
    std::function<void(std::size_t)> OnChoice;
    // A click, or Enter, that picked no candidate.
    std::function<void()> OnMiss;

    static constexpr QRgb RingColour = 0xffe06c00u;
    static constexpr QRgb FocusColour = 0xff005ac8u;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void SetFocused(int index);
    // Tells screen readers of every candidate shown under a new name.
    void TellRenamed();

    std::vector<QRect> places_;
    TShape shape_ = TShape::Ring;
    QStringList labels_;
    QStringList names_;
    // The names as screen readers were last given them, kept over a
    // Clear: a candidate's object stays the same for its index, and one
    // shown again under another name is told of the change.
    QStringList namesTold_;
    QStringList described_;
    int focused_ = -1;
    int pressed_ = -1;
};
