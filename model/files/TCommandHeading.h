#pragma once

#include <QString>

struct TLessonStep;

// The heading of a command in the lesson's transcript and handout, made
// from any of its steps: "Command 3: Unify (seed 42)". The seed is the one
// in force when the command began, so that a seed chosen later in the
// session leaves the earlier commands' own; without one the heading ends
// after the command's name.
QString CommandHeading(const TLessonStep &step);
