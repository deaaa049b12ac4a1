#pragma once

#include "TLessonCommand.h"

#include <QString>

#include <optional>

// One line of a lesson file read on its own, without looking at the lines
// around it: blank lines and comments (a line whose first character other
// than blanks is '#') hold nothing, any other line one command (see
// TLessonCommand for the forms). The first word and the words "random",
// "to", "at", "on", "off" and "because" are read without regard to case
// (ASCII letters only); keys are 0 to 99, counts 0 or more and places 1 to
// MaxElements, in ASCII digits, leading zeros allowed. A speed is 0 to 5
// seconds with at most one decimal ("1.5"). An ask has a question and 2 to
// 7 choices, each after a "|", no two alike, exactly one of them ending in
// "*" (the right one); the first word "because" in the last choice ends it
// and starts the reason. Whether a count fits the heap, and whether a heap
// is there, depends on the lines before and is checked by TLessonReader, as
// is whether a decrease's new key is smaller, whether the heap holds the
// key and as many places of it as "at" counts, and whether a title came
// before.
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
