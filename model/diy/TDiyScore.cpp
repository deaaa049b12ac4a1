#include "TDiyScore.h"

namespace {

void Count(TDiyTally &tally, bool pick, bool shown, bool rightFirstTime)
{
    std::int32_t &made = pick ? tally.Picks : tally.Moves;
    std::int32_t &right = pick ? tally.PicksRight : tally.MovesRight;
    std::int32_t &shownCount = pick ? tally.PicksShown : tally.MovesShown;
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
        EndStep(move.Kind == TMoveKind::Pick, false);
        return verdict;
    }
    stepWasWrong_ = true;
    wrongTries_.push_back(TWrongTry{move, verdict.Mistake, check.Words(move), verdict.Reason});
    return verdict;
}

TMove TDiyScore::Show(const TMoveCheck &check)
{
    const TMove next = check.Next();
    EndStep(next.Kind == TMoveKind::Pick, true);
    return next;
}

void TDiyScore::EndStep(bool pick, bool shown)
{
    const bool rightFirstTime = !stepWasWrong_;
    Count(command_, pick, shown, rightFirstTime);
    Count(session_, pick, shown, rightFirstTime);
    stepWasWrong_ = false;
}

QStringList TDiyScore::Transcript() const
{
    QStringList lines;
    if (command_.Empty() && wrongTries_.empty())
        return lines;
    if (!command_.Empty())
        lines.append(command_.Sentence());
    for (const TWrongTry &wrong : wrongTries_)
        lines.append(QStringLiteral("Wrong try (%1): %2.").arg(wrong.Words, wrong.Reason));
    return lines;
}
