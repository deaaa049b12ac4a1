#include "TTranscript.h"

#include "Isolated.h"
#include "TCommandHeading.h"
#include "TLesson.h"
#include "TSaidLines.h"

QString Transcript(const TLesson &lesson)
{
    QString text;
    if (!lesson.Title().isEmpty())
        text += Isolated(lesson.Title()) + QStringLiteral("\n\n");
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
    // The teacher's notes come last, apart from what the class saw, each
    // with the command it was given before.
    QStringList notes;
    for (const TLessonStep &step : lesson.Steps()) {
        for (const QString &note : step.SpeakerNotes)
            notes << CommandHeading(step) + QStringLiteral(": ") + Isolated(note);
    }
    for (const QString &note : lesson.PendingSpeakerNotes())
        notes << QStringLiteral("After the last command: ") + Isolated(note);
    if (!notes.isEmpty()) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QStringLiteral("Notes:\n");
        for (const QString &note : notes)
            text += note + QLatin1Char('\n');
    }
    return text;
}
