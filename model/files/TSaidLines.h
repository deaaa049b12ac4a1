#pragma once

#include <QString>
#include <QStringList>

#include <vector>

struct TLessonNote;

// What was said before a command as the transcript and the handout give it:
// each of the teacher's sentences as "Said: …" (the sentence isolated, see
// Isolated), and the program's own notes (a lesson line skipped) as they
// are, each in its place among them.
QStringList SaidLines(const QStringList &said, const std::vector<TLessonNote> &notes);
