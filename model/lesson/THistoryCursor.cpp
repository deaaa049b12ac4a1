#include "THistoryCursor.h"

#include <algorithm>

namespace {

// The command as a noun in "Step 3 of 7 of this union".
QString CommandNoun(TCommandKind command)
{
    switch (command) {
    case TCommandKind::Create:
        return QStringLiteral("heap creation");
    case TCommandKind::Union:
        return QStringLiteral("union");
    case TCommandKind::Add:
        return QStringLiteral("addition");
    case TCommandKind::Extract:
        return QStringLiteral("extraction");
    case TCommandKind::CreateFromKeys:
        return QStringLiteral("creation from keys");
    case TCommandKind::AddKey:
        return QStringLiteral("addition of a key");
    case TCommandKind::DecreaseKey:
        return QStringLiteral("decrease of a key");
    case TCommandKind::Delete:
        return QStringLiteral("deletion");
    }
    return QStringLiteral("command");
}

// How many steps the command of the step at the given index has recorded.
// The command's steps are together; its last kept one tells, even when its
// first ones have been let go.
std::int32_t StepsOfItsCommand(const TLesson &lesson, std::size_t index)
{
    const std::deque<TLessonStep> &steps = lesson.Steps();
    std::int32_t total = steps[index].Number;
    // With steps 3 to 7 of a command kept and the index at step 4, the walk ends at step 7 and
    // gives 7, where counting the kept steps would give 5.
    for (std::size_t i = index + 1; i < steps.size() && steps[i].CommandNumber == steps[index].CommandNumber; ++i)
        total = steps[i].Number;
    return total;
}

} // namespace

THistoryCursor::THistoryCursor(const TLesson &lesson)
    : lesson_(lesson)
{
}

std::size_t THistoryCursor::ShownIndex() const
{
    // On an empty list this subtraction would wrap round, so a step must exist; the callers here
    // check that first.
    const std::size_t newest = lesson_.Steps().size() - 1;
    if (!serial_)
        return newest;
    // A step let go while it was looked at gives way to the oldest kept.
    if (*serial_ < lesson_.Dropped())
        return 0;
    // With 10 steps dropped, serial 14 is index 4. The difference cannot wrap below zero, as
    // smaller serials have returned above.
    return std::min<std::size_t>(std::size_t(*serial_ - lesson_.Dropped()), newest);
}

const TLessonStep *THistoryCursor::Shown() const
{
    if (lesson_.Steps().empty())
        return nullptr;
    return &lesson_.Steps()[ShownIndex()];
}

bool THistoryCursor::MoveTo(std::size_t index)
{
    const std::size_t newest = lesson_.Steps().size() - 1;
    const std::optional<std::uint64_t> before = serial_;
    // Landing on the newest step clears the serial instead of storing it, so that the cursor
    // follows later steps again. With 5 steps kept, index 4 or more does this.
    if (index >= newest)
        serial_.reset();
    else
        serial_ = lesson_.Dropped() + index;
    return serial_ != before;
}

bool THistoryCursor::Back()
{
    if (lesson_.Steps().empty())
        return false;
    const std::size_t index = ShownIndex();
    // At index 0 nothing moves, and the test keeps index - 1 from wrapping.
    return index > 0 && MoveTo(index - 1);
}

bool THistoryCursor::Forward()
{
    if (!serial_ || lesson_.Steps().empty())
        return false;
    return MoveTo(ShownIndex() + 1);
}

bool THistoryCursor::First()
{
    if (lesson_.Steps().empty())
        return false;
    // With a single step kept, index 0 is also the newest, so this does not start looking back.
    return MoveTo(0);
}

bool THistoryCursor::Newest()
{
    const bool was = serial_.has_value();
    serial_.reset();
    return was;
}

QString THistoryCursor::Position(const TLesson &lesson, std::size_t index)
{
    const std::deque<TLessonStep> &steps = lesson.Steps();
    const TLessonStep &step = steps[index];
    const std::int32_t total = StepsOfItsCommand(lesson, index);
    const QString noun = CommandNoun(step.Command);
    // A command that has begun and asks for a move or an answer before its
    // first step makes the steps on display those of an earlier command.
    const QString which = step.CommandNumber == lesson.CommandNumber()
                              ? QStringLiteral("this %1").arg(noun)
                              : QStringLiteral("an earlier %1 (command %2)").arg(noun).arg(step.CommandNumber);
    QString position = QStringLiteral("Step %1 of %2 of %3").arg(step.Number).arg(total).arg(which);
    if (index == 0 && lesson.Dropped() == 1)
        position += QStringLiteral(", the oldest kept (the step before it is gone)");
    else if (index == 0 && lesson.Dropped() > 1)
        position += QStringLiteral(", the oldest kept (the %1 steps before it are gone)").arg(lesson.Dropped());
    return position;
}

QString THistoryCursor::Text() const
{
    const TLessonStep *step = Shown();
    if (!step)
        return QString();
    if (!serial_)
        return step->Narration;
    QString text = Position(lesson_, ShownIndex()) + QStringLiteral(", looking back: PageDown to go on. ")
                   + step->Narration;
    if (!step->Remark.isEmpty())
        text += QLatin1Char(' ') + step->Remark;
    return text;
}

QString THistoryCursor::LineText() const
{
    const TLessonStep *step = Shown();
    // At the newest step there is no place to mark, and Text covers both that and an empty lesson.
    if (!step || !serial_)
        return Text();
    const TLessonStep &newest = lesson_.Steps().back();
    const std::int32_t of = StepsOfItsCommand(lesson_, ShownIndex());
    // As short as it can be: most sentences nearly fill the line on their own.
    QString place = QStringLiteral("%1/%2").arg(step->Number).arg(of);
    if (step->CommandNumber != newest.CommandNumber)
        place += QStringLiteral(" of command %1").arg(step->CommandNumber);
    // The narration is joined on rather than passed to arg, so a percent sign in it stays as
    // written.
    QString text = QStringLiteral("\u25c4 %1: ").arg(place) + step->Narration;
    if (!step->Remark.isEmpty())
        text += QLatin1Char(' ') + step->Remark;
    return text;
}
