#include "TLessonError.h"

#include "Isolated.h"

QString TLessonError::Message() const
{
    // The name is the user's text, which must not turn the sentence around.
    const QString file = Isolated(File);
    const QString where = Line > 0 ? QStringLiteral("%1, line %2").arg(file).arg(Line) : file;
    return QStringLiteral("%1: %2.").arg(where, Reason);
}
