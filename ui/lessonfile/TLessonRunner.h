#pragma once

#include "TLessonCommand.h"
#include "TLessonScript.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <vector>

class TFMain;
class TInputBlocker;
class TLesson;
class TNarrationLine;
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
// - decrease k to k2 and delete k work on the first place of k in list
//   order, as Decrease key and Delete node do (TRiseCommand); on a heap
//   without k (random keys) the line is skipped, and the narration line and
//   the session's record say so ("Line 4: there is no 99 in the heap;
//   skipped.", TLesson::Note);
// - seed n is "Use seed", manual on/off ticks or unticks Manual, and say
//   keeps the teacher's sentence in the session's record (TLesson::Say) and
//   shows it before the next command.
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

signals:
    void Started();
    // On entry to the wait before a heap command, once its sentence is said.
    void Waiting();
    void Ended();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Run();
    void Finish();
    bool Closed() const;
    bool ShouldEnd() const;
    void WaitBefore(const TLessonCommand &command, std::int32_t line);
    void RunCommand(const TLessonCommand &command);
    // Decrease and delete: the first place of the key in list order.
    void RunOnNode(const TLessonCommand &command);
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

    std::vector<TLessonCommand> commands_;
    std::vector<std::int32_t> lines_;
    QString name_;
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
