#pragma once

#include <QString>

#include <cstddef>

// What "quorvel --check FILE…" prints for one lesson file, read without a
// window (TLessonReader::Check). A sound file gives one line with the number
// of its commands (every line that is neither blank nor a comment: say,
// note, title and the other lines of a lecture count as well as the heap's
// commands) and of its questions (its ask lines):
//   "lesson.quorvel: 14 commands, 2 questions, ok"
// A faulty one gives every fault, one line each with its line number, as an
// error box words it ("lesson.quorvel, line 4: the heap would hold 38
// elements; at most 35."), at most MaxErrors of them, and a last line that
// says so when there were more. A file without a single command is a fault,
// as it is when opened to run. The file is named as it was given, folder and
// all, so that it can be found.
struct TLessonCheckReport {
    static constexpr std::size_t MaxErrors = 50;

    bool Ok = false;
    // The lines, each ending in a line break.
    QString Text;

    static TLessonCheckReport Of(const QString &path);
};
