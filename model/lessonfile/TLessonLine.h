#pragma once

#include "TLessonCommand.h"

#include <QString>

#include <optional>

// One line of a lesson file read on its own, without looking at the lines
// around it: blank lines and comments (a line whose first character other
// than blanks is '#') hold nothing, any other line one command. The first
// word and the words "random", "to", "on" and "off" are read without regard
// to case (ASCII letters only); keys are 0 to 99 and counts 0 or more, in
// ASCII digits, leading zeros allowed. Whether a count fits the heap, and
// whether a heap is there, depends on the lines before and is checked by
// TLessonReader, as is whether a decrease's new key is smaller and whether
// the heap holds the key.
struct TLessonLine {
    // The command on the line; none for a blank line, a comment or a fault.
    std::optional<TLessonCommand> Command;
    // Why the line cannot be read, as a clause a teacher understands, with
    // no capital at its start and no full stop at its end ("“jump” is not a
    // command; ..."); empty when the line can be read.
    QString Reason;

    bool Valid() const { return Reason.isEmpty(); }

    // Reads the text of one line, without its line break.
    static TLessonLine Read(const QString &text);
};
