#pragma once

#include "TDiyTally.h"
#include "TMove.h"
#include "TMoveCheck.h"
#include "TMoveVerdict.h"

#include <QString>
#include <QStringList>

#include <vector>

// A wrong try of the command under way, as the transcript lists it.
struct TWrongTry {
    TMove Move;
    TMistake Mistake = TMistake::None;
    // The move in the learner's words ("28 under 37") and why it is wrong.
    QString Words;
    QString Reason;
};

// The score of Do it yourself mode, for the command under way and for the
// session, and the wrong tries of the command. The learner's moves go
// through Try, which judges and counts them, and Show me through Show, so
// that no step is counted twice or missed:
//
//   score.BeginCommand();                       // as each heap command starts
//   TMoveCheck check(phase, heap);              // at each step
//   TMoveVerdict verdict = score.Try(check, move);
//   if (verdict.Right()) { make the move } else { show verdict.Reason }
//   ... or, on Show me: TMove move = score.Show(check); make the move.
//
// Making the move is the caller's: heap.LinkNext() for a link,
// heap.ExtractMin() for the pick, heap.SwapUp() for a swap and for the
// Finished of a rise, ending the command for the Finished of a
// consolidation.
class TDiyScore {
public:
    // Which count of TDiyTally a step goes to, by the phase of its check.
    enum class TStepKind { Consolidation, Pick, Swap };

    // Starts the count of a new command; the session's count goes on. The
    // previous command's tally and wrong tries are let go, so read them
    // (Command(), Transcript()) before. A step left open, with wrong tries
    // but neither a right move nor Show me, is dropped uncounted.
    void BeginCommand();

    // Judges the move on the step check describes and counts it: a wrong
    // move is kept as a wrong try of the step, a right move ends the step
    // (right first time if it had no wrong try). Throws std::invalid_argument
    // unless check.Fits(move), counting nothing.
    TMoveVerdict Try(const TMoveCheck &check, const TMove &move);

    // Ends the step check describes as shown and returns its right move,
    // check.Next(). Wrong tries made before stay listed.
    TMove Show(const TMoveCheck &check);

    const TDiyTally &Command() const { return command_; }
    const TDiyTally &Session() const { return session_; }
    // The command's wrong tries, oldest first.
    const std::vector<TWrongTry> &WrongTries() const { return wrongTries_; }

    // The command's lines for the transcript: its sentence, then one line
    // per wrong try, "Wrong try (28 under 37): 37 cannot go above 28: the
    // smaller key must be the root."; empty when the command had neither.
    QStringList Transcript() const;

private:
    static TStepKind KindOf(const TMoveCheck &check);
    void EndStep(TStepKind kind, bool shown);

    TDiyTally command_;
    TDiyTally session_;
    std::vector<TWrongTry> wrongTries_;
    // The step under way has had a wrong try.
    bool stepWasWrong_ = false;
};
