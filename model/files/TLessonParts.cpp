#include "TLessonParts.h"

#include "TLesson.h"
#include "TSaidLines.h"

#include <cstdint>

namespace TLessonParts {

QString Title(const TLessonHeading &heading)
{
    return QStringLiteral("%1 lesson").arg(heading.Program);
}

QString Title(const TLesson &lesson, const TLessonHeading &heading)
{
    return lesson.Title().isEmpty() ? Title(heading) : lesson.Title();
}

QStringList SeedsUsed(const TLesson &lesson, const TLessonHeading &heading)
{
    QStringList seeds;
    for (const TLessonStep &step : lesson.Steps()) {
        if (step.Seed && !seeds.contains(QString::number(*step.Seed)))
            seeds << QString::number(*step.Seed);
    }
    if (seeds.isEmpty() && heading.Seed)
        seeds << QString::number(*heading.Seed);
    return seeds;
}

QString Facts(const TLesson &lesson, const TLessonHeading &heading)
{
    const std::deque<TLessonStep> &steps = lesson.Steps();
    std::int64_t commands = 0;
    std::int64_t previous = -1;
    for (const TLessonStep &step : steps) {
        if (step.CommandNumber != previous)
            ++commands;
        previous = step.CommandNumber;
    }
    QString facts = QStringLiteral("Made on %1").arg(heading.Made.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    const QStringList seeds = SeedsUsed(lesson, heading);
    if (seeds.size() == 1)
        facts += QStringLiteral(" from seed %1").arg(seeds.front());
    else if (seeds.size() > 1)
        facts += QStringLiteral(" from seeds %1 and %2").arg(seeds.mid(0, seeds.size() - 1).join(QStringLiteral(", ")),
                                                             seeds.back());
    facts += QStringLiteral(": %1 %2 of %3 %4.")
                 .arg(steps.size())
                 .arg(steps.size() == 1 ? QStringLiteral("step") : QStringLiteral("steps"))
                 .arg(commands)
                 .arg(commands == 1 ? QStringLiteral("command") : QStringLiteral("commands"));
    if (lesson.Dropped() > 0)
        facts += QStringLiteral(" The first %1 steps of the session are no longer kept.").arg(lesson.Dropped());
    return facts;
}

QString StepText(const TLessonStep &step)
{
    QString text = QStringLiteral("%1. %2").arg(step.Number).arg(step.Narration);
    if (!step.Remark.isEmpty())
        text += QLatin1Char(' ') + step.Remark;
    return text;
}

QString SaidText(const QStringList &said, const std::vector<TLessonNote> &notes)
{
    return SaidLines(said, notes).join(QLatin1Char(' '));
}

bool BeginsCommand(const TLesson &lesson, std::size_t index)
{
    const std::deque<TLessonStep> &steps = lesson.Steps();
    return index == 0 || steps[index].CommandNumber != steps[index - 1].CommandNumber;
}

} // namespace TLessonParts
