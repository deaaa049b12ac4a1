/*
 * Names the line in the sentence only when its number is above zero.
 */
#include "TLessonError.h"

QString TLessonError::Message() const
{
    const QString where = Line > 0 ? QStringLiteral("%1, line %2").arg(File).arg(Line) : File;
    return QStringLiteral("%1: %2.").arg(where, Reason);
}
