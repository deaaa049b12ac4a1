#include "TTranscript.h"

#include "TCommandHeading.h"
#include "TLesson.h"
#include "TSaidLines.h"

QString Transcript(const TLesson &lesson)
{
    QString text;
    if (lesson.Dropped() > 0)
        text += QStringLiteral("(The first %1 steps of the session are no longer kept.)\n\n").arg(lesson.Dropped());
    std::int64_t command = -1;
    for (const TLessonStep &step : lesson.Steps()) {
        if (step.CommandNumber != command) {
            if (command >= 0)
                text += QLatin1Char('\n');
            command = step.CommandNumber;
            text += CommandHeading(step) + QLatin1Char('\n');
        }
        for (const QString &line : SaidLines(step.Said, step.Notes))
            text += line + QLatin1Char('\n');
        text += QStringLiteral("%1. %2").arg(step.Number).arg(step.Narration);
        if (!step.Remark.isEmpty())
            text += QLatin1Char(' ') + step.Remark;
        text += QLatin1Char('\n');
    }
    const QStringList pending = SaidLines(lesson.PendingSaid(), lesson.PendingNotes());
    if (!pending.isEmpty() && !text.isEmpty())
        text += QLatin1Char('\n');
    for (const QString &line : pending)
        text += line + QLatin1Char('\n');
    return text;
}
