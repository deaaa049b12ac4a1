#pragma once

#include "TQuestion.h"
#include "TScore.h"
#include "TStepEvent.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QEventLoop;
class QShortcut;
class QWidget;
class TFMain;
class TLesson;
class TNarrationLine;
class TPredictMarks;
class TStatusLabel;

// Predict mode: with the "Predict" box ticked, the learner is asked before
// each link which root becomes the parent, before Extract minimum removes a
// root which one goes, after a union's merge how many links it will make,
// and once Decrease key or Delete node has set a key below the root how
// many swaps its rise will take; after the answer the narration says
// whether it was right and why,
// and the step is made and paced as usual. The command's closing sentence
// ends with the verdict on its last question, which without pauses would
// otherwise be replaced before it could be read. The box is read whenever a
// question would be asked, so a change takes effect at the next step.
//
// A waiting question holds the command in an event loop of its own, which
// sleeps until the user acts, as a manual hold does. The wait ends with an
// answer; unticking the box or a close of the window (Quit or the frame)
// ends it unanswered, and after a close no further question is asked.
// Nothing of this touches the heap, its pictures or the step gate: the marks
// are drawn over the drawing area on screen.
class TPredict : public QObject {
    Q_OBJECT
public:
    // Subscribes to the window's reports; it must subscribe after the
    // narration, which records each step before this sees it.
    TPredict(TFMain &window, TLesson &lesson, TNarrationLine &narration, TStatusLabel &status);

    QCheckBox *Box() const { return box_; }
    TPredictMarks *Marks() const { return marks_; }
    // The question waiting for its answer, or null.
    const TQuestion *Question() const { return question_ ? &*question_ : nullptr; }
    const TScore &Score() const { return score_; }

    // Set by the history: whether it shows an earlier step now. While it
    // does, the marks are hidden and no answer is taken.
    std::function<bool()> LookingBack;
    // To be called when the history has moved: back at the newest step, a
    // waiting question is shown and asked again.
    void HistoryMoved();
    // Ends the waiting question with its answer shown instead of given
    // (PageDown): the verdict says what the answer is and why, and the
    // score counts it as shown, not as answered. Nothing while no question
    // waits or the history looks back.
    void ShowAnswer();

    // Whether the narration line's sentence for this step, just shown, is
    // this one's to say: a question follows at once (whose prompt must not
    // be preceded by a sentence that gives its answer away), a verdict goes
    // in front of the step's own sentence, or the command's closing
    // sentence carries the verdict on its last question. The narration then
    // records the step without saying it, so that the line changes once.
    bool WillSay(const TStepEvent &event) const;

    // Asks a question of the teacher's own (TQuestion::Own), between two
    // commands of a lesson, and waits for the answer as for any question:
    // its choices in numbered boxes below the picture, picked by digit, Tab
    // and Enter or a click, or shown by PageDown. It is asked whether the
    // box is ticked or not, and counts in the same score; the verdict and
    // the score are kept in the lesson among the sentences said before the
    // next command. Returns the verdict the narration line says; none when
    // the wait ended unanswered (EndOwn, a close) or a question already waits.
    std::optional<QString> AskOwn(TQuestion question);
    // Ends a waiting question of the teacher's own unanswered; nothing otherwise.
    void EndOwn();

signals:
    // A question is on screen and waits (emitted on entering the wait).
    void Asked();
    // An answer was judged; the verdict is in the narration line.
    void Answered(bool right);
    // The answer was shown instead of given; the verdict is in the narration line.
    void AnswerShown();
    // The wait for an answer is over, answered or not.
    void Ended();

private:
    void StepComing(const TStepEvent &event);
    void StepShown(const TStepEvent &event);
    bool Asking() const;
    // Whether the links or the swaps question will be asked once this step,
    // just shown, has been recorded.
    bool WillAsk(const TStepEvent &event) const;
    bool IsLookingBack() const;
    void Ask(TQuestion question, std::vector<QRect> places);
    void ShowQuestion();
    void Choose(std::size_t index);
    // Ends the waiting question with a verdict, given or shown; index is
    // the choice picked, none when the answer was shown.
    void Conclude(const QString &verdict, std::optional<bool> right, std::optional<std::size_t> index = {});
    // Counts an answer, right or wrong, or a shown one, and shows the score.
    void Count(std::optional<bool> right);
    // Lets the wait for the answer end and tells how it ended.
    void EndWait(std::optional<bool> right);
    // The teacher's choices as boxes in a row below the picture, each as
    // wide as its label, all narrowed alike where the row would not fit.
    std::vector<QRect> OwnPlaces(const QStringList &labels) const;
    // A teacher's choice as its box shows it: its digit and its words.
    QString OwnLabel(std::size_t index) const;
    // The focus leaves the marks before they are hidden, so that a screen
    // reader is never left on a candidate that is gone.
    void ReturnFocus();
    void Miss();
    void Digit(int digit);
    // Ends the wait without an answer.
    void GiveUp();
    void SetKeysEnabled(bool enabled);

    TFMain &window_;
    TLesson &lesson_;
    TNarrationLine &narration_;
    TStatusLabel &status_;
    QCheckBox *box_;
    TPredictMarks *marks_;
    std::vector<QShortcut *> digitKeys_;

    std::optional<TQuestion> question_;
    std::vector<QRect> places_;
    QEventLoop *wait_ = nullptr;
    QPointer<QWidget> focusBefore_;
    // Whether the marks of the waiting question are hidden because the
    // history looks back.
    bool hiddenForHistory_ = false;
    // The verdict on the answer just given and the remark for the lesson,
    // both used once the step it predicted is shown.
    std::optional<QString> verdict_;
    QString remark_;
    // The verdict on the running command's last question, said again at the
    // end of the command's closing sentence; none when that question went
    // unanswered.
    std::optional<QString> lastVerdict_;
    // The verdict on the teacher's question just answered, for AskOwn to return.
    std::optional<QString> ownVerdict_;
    TScore score_;
};
