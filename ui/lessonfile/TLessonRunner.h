#pragma once

#include "TLessonCommand.h"
#include "TLessonScript.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QEventLoop;
class TFMain;
class TInputBlocker;
class TLesson;
class TNarrationLine;
class TNoteCaption;
class TSayCaption;
class TSeedActions;

// Runs a lesson file's commands on the main window, one after the other,
// each through the same handler as its button or dialog, so that a lesson
// shows exactly what those commands show and every feature that follows the
// window's reports follows the lesson too:
// - create random n and unify random n set the count field and run Create
//   heap and Unify; add random is Add element, extract is Extract minimum;
// - create k1 ... kn, unify k1 ... kn and add k are the chosen-key
//   commands (TChosenKeys);
// - decrease k at p to k2 and delete k at p work on the p-th place of k
//   (the first without "at") in the order the picture shows the nodes,
//   tree by tree from the left, in each tree from the top down, then left
//   to right, as Decrease key and Delete node do (TRiseCommand); on a heap
//   without k (random keys), or with fewer places of it, the line is
//   skipped, and the narration line and the session's record say so
//   ("Line 4: there is no 99 in the heap; skipped.", TLesson::Note);
// - seed n is "Use seed", manual on/off ticks or unticks Manual, predict
//   and diy on/off tick or untick Predict and Do it yourself, speed sets
//   the speed control, and say keeps the teacher's sentence in the
//   session's record (TLesson::Say) and shows it before the next command;
// - pause holds before the next command (or the lesson's end) until "Next
//   step", as Manual does, with Manual ticked or not, and the line says
//   "Paused: PageDown to go on.";
// - ask is put to the class through Ask (Predict's way of asking) and
//   waits for its answer; the verdict is shown with the next command;
// - note is shown to the teacher in the main window alone (TNoteCaption)
//   and kept with the next command (TLesson::SpeakerNote);
// - title names the lesson: in the session's record (TLesson::SetTitle),
//   the window's title and the lesson's counter (Counter).
// Before each heap command the lesson waits at the step gate like any pause
// (timed, or held by Manual), and the narration line says what was said and
// what comes next ("Next: unify with 3 9 1, line 4 of 9."); what was said,
// when too long for the line, is shown whole over the picture (TSayCaption). The run happens
// inside one handler, queued by Start; it ends after the last command, after
// the running command once Stop is asked for, and at once, running nothing
// more, when the window is closed (a close during a command is carried out
// when the command ends, as always).
//
// While a lesson runs the command panel refuses input, as during a command,
// and no second lesson starts; the pacing panel keeps working.
//
// The last lesson started is kept: Restart runs it again from its first
// line, and Restart with a line runs every command before that line at
// once, without a pause, a question or a hold, and then holds there as a
// pause does.
class TLessonRunner : public QObject {
    Q_OBJECT
public:
    TLessonRunner(TFMain &window, TLesson &lesson, TNarrationLine &narration, TSeedActions &seeds);

    // Takes a script read without error and starts running it once the
    // event loop next turns; the command panel refuses input from now on.
    // Refused, changing nothing, while a lesson runs, a command runs or a
    // modal window holds the main window. name is the file's name, for the
    // narration.
    bool Start(const TLessonScript &script, const QString &name);
    // Runs the last lesson started again from its first line, or runs its
    // commands before toLine at once and holds before the first command at
    // or after it. A lesson that runs ends first, after its running command
    // (as Stop), and the new run starts once it has. Refused, as Start is,
    // while a command runs or a modal window holds the main window, and
    // when no lesson was started yet.
    bool Restart(std::int32_t toLine = 0);
    // Whether Restart may be asked for now.
    bool CanRestart() const;
    // The last lesson started, with its file's name; empty before the first.
    const TLessonScript &Script() const { return script_; }
    // Ends the lesson after the running command; between commands a manual
    // hold is let go at once (a timed pause runs out first). Nothing while
    // no lesson runs.
    void Stop();

    bool Running() const { return running_; }
    // Whether the lesson waits at the gate before its next command.
    bool BetweenCommands() const { return between_; }
    // Says the sentence of the wait between commands again, as something
    // else (looking back at earlier steps) has replaced it; nothing unless
    // the lesson waits between commands.
    void SayAgain();
    // Whether the lesson holds at a pause line now.
    bool Paused() const { return holding_ != nullptr; }

    // Where the lesson is, for a step counter: "Heaps, lecture 3 · step 4
    // of 9", its title (or its file's name) and the line of the command it
    // is at; empty while no lesson runs.
    QString Counter() const;

    // Asks the teacher's question of an "ask" line and waits for its answer;
    // returns the verdict, none when it went unanswered. Unset, the line is
    // passed over.
    std::function<std::optional<QString>(const TLessonCommand &)> Ask;
    // Ends a question Ask waits for, unanswered.
    std::function<void()> EndAsk;
    // The boxes that "predict" and "diy" lines tick and untick, asked for
    // when a lesson needs them; unset, the lines change nothing.
    std::function<QCheckBox *()> PredictBox;
    std::function<QCheckBox *()> DiyBox;

signals:
    void Started();
    // On entry to the wait before a heap command, once its sentence is said.
    void Waiting();
    void Ended();
    // The counter (Counter) may say something else now.
    void Moved();
    // A speaker note was shown in the main window.
    void NoteShown(const QString &note);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Run();
    void Finish();
    bool Closed() const;
    bool ShouldEnd() const;
    void WaitBefore(const TLessonCommand &command, std::int32_t line);
    void RunCommand(const TLessonCommand &command);
    // Decrease and delete: the place of the key the line names.
    void RunOnNode(const TLessonCommand &command);
    // Manual, speed, predict and diy lines, on the controls or, while
    // running at once, kept for when that ends.
    void SetControl(const TLessonCommand &command);
    // The pause of a pause line, before a command or at the end.
    void HoldPaused(const QString &after);
    void RunAsk(const TLessonCommand &command);
    void SetTitle(const QString &title);
    // Running at once before the line a restart was asked to go to.
    bool Fast() const { return fastUntil_.has_value(); }
    void BeginFast();
    void EndFast();
    // Says before and after as one sentence; said tells that before is the
    // teacher's, shown whole over the picture when the line must cut it.
    void SayWith(const QString &before, const QString &after, bool said = false);

    TFMain &window_;
    // Compared with what the filter watches: events also arrive while the
    // window is being destroyed, when it is no longer a TFMain.
    QObject *windowObject_;
    TLesson &lesson_;
    TNarrationLine &narration_;
    TSeedActions &seeds_;
    // The lesson's own, beside the one the window keeps for a command, so
    // that the panel stays refusing between commands too.
    TInputBlocker *panelInput_;
    TSayCaption *caption_;
    TNoteCaption *notes_;

    std::vector<TLessonCommand> commands_;
    std::vector<std::int32_t> lines_;
    QString name_;
    // The last lesson started, for a restart, and its file's name as given.
    TLessonScript script_;
    QString scriptName_;
    // A restart asked for while the lesson ran: started once it has ended.
    std::optional<std::int32_t> restartTo_;
    // Running at once up to this line.
    std::optional<std::int32_t> fastUntil_;
    // The controls as they were when running at once began, changed by the
    // lines read meanwhile, put back when it ends.
    bool manualAfter_ = false;
    int speedAfter_ = 0;
    bool predictAfter_ = false;
    bool diyAfter_ = false;
    // A pause line was read: the next wait holds.
    bool pauseNext_ = false;
    QEventLoop *holding_ = nullptr;
    QString title_;
    // The line of the command the lesson is at, for the counter.
    std::int32_t atLine_ = 0;
    // The next command to run.
    std::size_t next_ = 0;
    bool running_ = false;
    bool between_ = false;
    bool stopAsked_ = false;
    // The window was closed while the lesson ran.
    bool hidden_ = false;
    // No heap command has run yet.
    bool first_ = true;
    // The lesson ended in the wait before a command, which did not run.
    bool endedAtGate_ = false;
    // Said since the last heap command, with the notes of lines skipped,
    // shown before the next one.
    QStringList said_;
    // The last step's sentence when the wait between commands began, and
    // that wait's sentence in its two parts, and whether the first is the
    // teacher's.
    QString shown_;
    QString before_;
    QString after_;
    bool beforeSaid_ = false;
};
