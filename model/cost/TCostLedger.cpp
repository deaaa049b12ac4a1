#include "TCostLedger.h"

#include "TLesson.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

void TCostLedger::Record(const TLessonStep &step)
{
    const bool newCommand = commands_.empty() || step.CommandNumber > commands_.back().CommandNumber;
    if (newCommand) {
        if (step.Number != 1)
            return;
        eager_.Begin(eagerTrees_);
        TCommandCost row;
        row.CommandNumber = step.CommandNumber;
        row.Command = step.Command;
        row.Lazy = lazy_.Command(step);
        commands_.push_back(row);
        eagerSteps_.emplace_back();
    } else if (step.CommandNumber != commands_.back().CommandNumber || step.Number != commands_.back().Steps + 1) {
        return;
    }
    lazy_.Follow(step);
    eager_.Count(step.Event);
    eagerTrees_ = eager_.Figures().PhiAfter;
    TCommandCost &row = commands_.back();
    row.Steps = step.Number;
    row.Finished = eager_.Finished();
    row.Eager = eager_.Figures();
    eagerSteps_.back().push_back(row.Eager);
    SetTotals(row, commands_.size() > 1 ? &commands_[commands_.size() - 2] : nullptr);
}

void TCostLedger::SetTotals(TCommandCost &row, const TCommandCost *previous)
{
    row.EagerTotal = previous ? previous->EagerTotal : TCostTotals{};
    row.LazyTotal = previous ? previous->LazyTotal : TCostTotals{};
    row.EagerTotal.Add(row.Eager);
    row.LazyTotal.Add(row.Lazy);
}

const TCommandCost *TCostLedger::Find(std::int64_t commandNumber) const
{
    const auto row = std::lower_bound(commands_.begin(), commands_.end(), commandNumber,
                                      [](const TCommandCost &cost, std::int64_t number) { return cost.CommandNumber < number; });
    return row != commands_.end() && row->CommandNumber == commandNumber ? &*row : nullptr;
}

std::vector<TCommandCost> TCostLedger::AsFarAs(std::int64_t commandNumber, std::int32_t stepNumber) const
{
    const auto row = std::lower_bound(commands_.begin(), commands_.end(), commandNumber,
                                      [](const TCommandCost &cost, std::int64_t number) { return cost.CommandNumber < number; });
    std::vector<TCommandCost> rows(commands_.begin(), row);
    if (row == commands_.end() || row->CommandNumber != commandNumber)
        return rows;
    const std::vector<TCostFigures> &steps = eagerSteps_[std::size_t(std::distance(commands_.begin(), row))];
    // The list holds at least one entry, since Record adds one in the call that opens the row.
    // With 4 steps counted, 9 gives 4 and 0 gives 1.
    const std::int32_t shown = std::clamp(stepNumber, 1, std::int32_t(steps.size()));
    TCommandCost partial = *row;
    partial.Steps = shown;
    // A finished command shown at an earlier step counts as still running.
    partial.Finished = row->Finished && shown == row->Steps;
    partial.Eager = steps[std::size_t(shown - 1)];
    SetTotals(partial, rows.empty() ? nullptr : &rows.back());
    rows.push_back(partial);
    return rows;
}

std::vector<TCommandCost> TCostLedger::AsFarAs(const TLessonStep &step) const
{
    return AsFarAs(step.CommandNumber, step.Number);
}
