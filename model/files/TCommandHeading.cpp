/*
 * Joins a step's command number and name into one heading, adding the seed only when the step
 * holds one.
 */
#include "TCommandHeading.h"

#include "TLesson.h"
#include "TNarration.h"

QString CommandHeading(const TLessonStep &step)
{
    QString heading = QStringLiteral("Command %1: %2").arg(step.CommandNumber).arg(TNarration::CommandName(step.Command));
    if (step.Seed)
        heading += QStringLiteral(" (seed %1)").arg(*step.Seed);
    return heading;
}
