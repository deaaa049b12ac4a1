#pragma once

#include "TDiyScore.h"
#include "TMoveCheck.h"
#include "TNodeCircles.h"
#include "TStepEvent.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QEventLoop;
class QPushButton;
class QWidget;
class TDiyControls;
class TDiyMarks;
class TFMain;
class TLesson;
class TNarrationLine;
class TStatusLabel;

// Do it yourself mode: with the box ticked as a union, an extraction, a
// decrease key or a delete starts, the learner makes that command's moves.
// Before each link the window plans, the command waits until the learner
// has made the right one: a root dragged onto the root it goes under, two
// roots clicked one after the other, or the same with Tab and Enter; the
// window's own consolidation then makes the link, so that its picture,
// narration and record are the program's own. Before the final picture the
// learner says "Finished", and before Extract minimum removes a root the
// learner picks it. While a key rises, before each swap and before it
// stays, the learner clicks the node it changes places with (its parent;
// every node can be clicked) or says "Finished"; the window's own rise
// then makes the step. A delete then picks and links as an extraction.
// Each move is judged by TMoveCheck; a wrong one changes nothing but
// the narration line, which gives the reason. "Show me" makes the right
// move, counted as shown. The score (TDiyScore) goes to the bottom strip,
// and each step's verdict, score and wrong tries into the lesson's remark.
//
// The box is read as each command starts, so a change takes effect at the
// next command; ticking Predict, which this mode excludes, ends the mode's
// part in a running command at once, so that the two never share one. A
// waiting move holds the command in an event loop of its own, which sleeps
// until the user acts; a close of the window (Quit or the frame) ends the
// wait, and the command then runs out without further moves. Nothing of
// this touches the heap or its pictures: the marks are drawn over the
// drawing area on screen.
class TDiy : public QObject {
    Q_OBJECT
public:
    // Subscribes to the window's reports; it must subscribe after the
    // narration, the lesson and the history, which see each step before it.
    TDiy(TFMain &window, TLesson &lesson, TNarrationLine &narration, TStatusLabel &status);

    QCheckBox *Box() const;
    QPushButton *FinishedButton() const;
    QPushButton *ShowMeButton() const;
    TDiyMarks *Marks() const { return marks_; }
    // The step waiting for the learner's move, or null.
    const TMoveCheck *Check() const { return check_ ? &*check_ : nullptr; }
    const TDiyScore &Score() const { return score_; }
    // While a rise's move waits, every node the marks offer, in their order;
    // empty at any other step.
    const std::vector<TNodeCircle> &Nodes() const { return nodes_; }
    // Whether the running command's moves are the learner's.
    bool Active() const { return active_; }

    // Set by the history: whether it shows an earlier step now. While it
    // does, the marks are hidden and no move is taken.
    std::function<bool()> LookingBack;
    // To be called when the history has moved: back at the newest step, the
    // waiting move is offered again.
    void HistoryMoved();

    // Whether the narration line's sentence for this step, just shown, is
    // this one's to say: the verdict on the move that made it goes in front
    // of the step's own sentence. The narration then records the step
    // without saying it, so that the line changes once.
    bool WillSay(const TStepEvent &event) const;

    // Predict's box: ticking either unticks the other.
    void ExcludeWith(QCheckBox *predict);

    // The bottom strip's part that shows the score, right of Predict's.
    static constexpr int StatusPart = 30;

signals:
    // A move is awaited (emitted on entering the wait).
    void Awaiting();
    // A move of the learner was judged; a wrong one's reason is in the narration line.
    void Judged(bool right);
    // The wait for a move is over.
    void Ended();

private:
    void CommandStarted(TCommandKind command);
    void CommandEnded();
    void StepComing(TCommandKind command, const TStepEvent &event);
    void StepShown(const TStepEvent &event);
    // lastMove: no move of the command follows this one.
    void Await(TDiyPhase phase, bool lastMove);
    // Moves the focus off the marks and the actions, which are about to go.
    void ReturnFocus(bool lastMove);
    bool CanTakeFocus(const QWidget *control) const;
    // Puts the keyboard's ring on a candidate at once when the move before
    // was made from the keys.
    void RingNext();
    // A rise's step: every node of the heap where the area shows it, named.
    void PlaceNodes();
    void ShowMove();
    // What the narration asks for at the waiting step, with no ringed root.
    QString Prompt() const;
    void Root(std::size_t index);
    void Drag(std::size_t from, std::size_t onto);
    // A click or Enter that names no root: the ringed root is let go and the move asked for again.
    void Miss();
    void Finish();
    void ShowMe();
    void Try(const TMove &move);
    // Ends the step waiting, with the verdict its step's line and remark start with.
    void EndStep(const QString &verdict);
    // Ends the wait without a move and leaves the rest of the command to the program.
    void Stop();
    void KeepWrongTries();
    void WithdrawMarks();
    bool Taking() const;
    bool IsLookingBack() const;
    void UpdateStatus();
    void UpdateActionsShown();

    TFMain &window_;
    TLesson &lesson_;
    TNarrationLine &narration_;
    TStatusLabel &status_;
    TDiyControls *controls_;
    TDiyMarks *marks_;

    bool active_ = false;
    std::optional<TMoveCheck> check_;
    QEventLoop *wait_ = nullptr;
    // The control that had the focus as the command started, and whether
    // the heap picture holds the focus for it until the command ends.
    QPointer<QWidget> commandFocus_;
    bool focusParked_ = false;
    // The candidate the keyboard's ring was on when the last move was made, or -1.
    int ringNext_ = -1;
    // The marks had the focus when they were withdrawn during the wait.
    bool marksHadFocus_ = false;
    // The root ringed to go under another, -1 for none.
    int chosen_ = -1;
    // A rise's step: every node of the heap as offered, with their names,
    // the rising node's index among them and its key.
    std::vector<TNodeCircle> nodes_;
    QStringList nodeNames_;
    int rising_ = -1;
    std::int32_t risingKey_ = 0;
    // Whether the marks of the waiting move are hidden because the history looks back.
    bool hiddenForHistory_ = false;
    // Where the waiting step's wrong tries start in the score's list.
    std::size_t wrongFrom_ = 0;
    // What the step a move ended says once it is shown and recorded.
    std::optional<QString> verdict_;
    QStringList wrongTries_;
    TDiyScore score_;
};
