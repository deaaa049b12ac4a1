/*
 * Counts the learner's steps for the command and the session at once. A step ends in EndStep,
 * reached from Try on a right move or from Show, and its outcome goes into both tallies. A wrong
 * move counts in neither: it marks the step and joins the list that Transcript prints.
 */
#include "TDiyScore.h"

namespace {

using TStepKind = TDiyScore::TStepKind;

void Count(TDiyTally &tally, TStepKind kind, bool shown, bool rightFirstTime)
{
    const bool pick = kind == TStepKind::Pick;
    const bool swap = kind == TStepKind::Swap;
    // The references bind to the counters chosen by kind, so the increments below change the tally
    // itself.
    std::int32_t &made = pick ? tally.Picks : swap ? tally.Swaps : tally.Moves;
    std::int32_t &right = pick ? tally.PicksRight : swap ? tally.SwapsRight : tally.MovesRight;
    std::int32_t &shownCount = pick ? tally.PicksShown : swap ? tally.SwapsShown : tally.MovesShown;
    // A shown step adds to neither the made nor the right count.
    if (shown) {
        ++shownCount;
        return;
    }
    ++made;
    if (rightFirstTime)
        ++right;
}

} // namespace

void TDiyScore::BeginCommand()
{
    command_ = TDiyTally{};
    wrongTries_.clear();
    stepWasWrong_ = false;
}

TMoveVerdict TDiyScore::Try(const TMoveCheck &check, const TMove &move)
{
    // Judge throws for a move that does not fit, before anything is counted.
    TMoveVerdict verdict = check.Judge(move);
    if (verdict.Right()) {
        EndStep(KindOf(check), false);
        return verdict;
    }
    stepWasWrong_ = true;
    wrongTries_.push_back(TWrongTry{move, verdict.Mistake, check.Words(move), verdict.Reason});
    return verdict;
}

TMove TDiyScore::Show(const TMoveCheck &check)
{
    const TMove next = check.Next();
    EndStep(KindOf(check), true);
    return next;
}

TDiyScore::TStepKind TDiyScore::KindOf(const TMoveCheck &check)
{
    switch (check.Phase()) {
    case TDiyPhase::PickMinimum:
        return TStepKind::Pick;
    case TDiyPhase::Rise:
        return TStepKind::Swap;
    case TDiyPhase::Consolidate:
        break;
    }
    return TStepKind::Consolidation;
}

void TDiyScore::EndStep(TStepKind kind, bool shown)
{
    // Read once before the flag is reset, so both tallies agree. Two wrong tries and then a right
    // move add 1 to the steps made and nothing to those right first time.
    const bool rightFirstTime = !stepWasWrong_;
    Count(command_, kind, shown, rightFirstTime);
    Count(session_, kind, shown, rightFirstTime);
    stepWasWrong_ = false;
}

QStringList TDiyScore::Transcript() const
{
    QStringList lines;
    if (command_.Empty() && wrongTries_.empty())
        return lines;
    // While the first step is still open after a wrong try, the tally is empty and only the wrong
    // tries are listed.
    if (!command_.Empty())
        lines.append(command_.Sentence());
    for (const TWrongTry &wrong : wrongTries_)
        lines.append(QStringLiteral("Wrong try (%1): %2.").arg(wrong.Words, wrong.Reason));
    return lines;
}
