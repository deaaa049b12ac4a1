#pragma once

#include "TLessonCommand.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class QFontMetrics;

// What the narration line says of a running lesson, between its commands
// and at its end. Plain text, no widgets: the lesson runner says it.
namespace TLessonNarration {

// The heap command in words, as the learner meets it: "unify with 3 9 1",
// "create a heap of 10 random elements", "extract the minimum".
QString Describe(const TLessonCommand &command);

// What comes next: "Next: unify with 3 9 1, line 4 of 9." line is the
// command's line in the file and lastLine the line of its last command.
QString Next(const TLessonCommand &command, std::int32_t line, std::int32_t lastLine);

// The teacher's sentences as one text, each ending in a full stop (or the
// question or exclamation mark, colon or ellipsis it was given), so that a
// sentence that follows reads as a sentence of its own.
QString Joined(const QStringList &sentences);

// The line to show for what was said before the next command and what comes
// next, cut to the width: the start is shortened with an ellipsis so that
// the "Next:" part, the one to act on, stays in view.
QString ShortLine(const QString &before, const QString &next, const QFontMetrics &metrics, int width);

} // namespace TLessonNarration
