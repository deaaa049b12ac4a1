#pragma once

#include "TLessonHeading.h"

#include <QString>
#include <QStringList>

#include <vector>

class TLesson;
struct TLessonNote;
struct TLessonStep;

// What the printed handout and the web page say alike, so that both tell a
// lesson in the same words and in the same order: the title and the facts
// under it, then for each command its heading (see CommandHeading) and what
// was said before it, then its steps, each with its number, narration and
// remark; what was said after the last command closes the steps.
namespace TLessonParts {

// The handout's title: "Quorvel lesson".
QString Title(const TLessonHeading &heading);
// The lesson's own title, from a lesson file's "title" line, and the
// handout's title above when it has none.
QString Title(const TLesson &lesson, const TLessonHeading &heading);

// The seeds the kept commands began with, in the order first used, each
// once; the session's seed at saving when no step was told its seed.
QStringList SeedsUsed(const TLesson &lesson, const TLessonHeading &heading);

// The line under the title: "Made on 2027-01-02 20:15 from seeds 42 and 7:
// 9 steps of 2 commands.", and how many steps the lesson has let go.
QString Facts(const TLesson &lesson, const TLessonHeading &heading);

// "4. Link 17 under 8. The remark."
QString StepText(const TLessonStep &step);

// The teacher's sentences and the program's notes in one line, as the
// transcript gives them (see SaidLines); empty when none.
QString SaidText(const QStringList &said, const std::vector<TLessonNote> &notes);

// Whether the step begins its command, which the heading then goes before:
// true for the first kept step and wherever the command number changes.
bool BeginsCommand(const TLesson &lesson, std::size_t index);

} // namespace TLessonParts
