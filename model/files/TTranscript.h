#pragma once

#include <QString>

class TLesson;

// The narration of every step of a lesson as plain text, for the clipboard:
// a heading line for each command with the seed it began with ("Command 3:
// Unify (seed 42)", see CommandHeading), a "Said: " line for each of the
// teacher's sentences said before it (a lesson file's "say" lines, see
// TLessonStep::Said) and a line for each of the program's notes among them
// ("Line 4: there is no 99 in the heap; skipped.", see TLessonStep::Notes),
// then one numbered line for each of its steps, with the
// step's remark after its narration; a blank line between commands. What
// was said after the last command follows at the end. Steps the lesson has
// let go are mentioned at the top, under the lesson's title when it has one.
// The teacher's speaker notes close it, under "Notes:", each after the
// heading of the command it was given before. Every line ends with a newline.
QString Transcript(const TLesson &lesson);
