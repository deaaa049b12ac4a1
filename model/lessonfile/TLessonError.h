#pragma once

#include <QString>

#include <cstdint>

// Why a lesson file was refused, in parts for an error box: the file's name,
// the line (from 1; 0 when the fault is the file's as a whole, such as a
// file that is missing or a folder) and the reason, a clause with no capital
// at its start and no full stop at its end.
struct TLessonError {
    QString File;
    std::int32_t Line = 0;
    QString Reason;

    bool operator==(const TLessonError &) const = default;

    // The whole message as one sentence:
    // "lesson.quorvel, line 4: the heap would hold 38 elements; at most 35."
    // or, for the file as a whole, "lesson.quorvel: there is no such file."
    QString Message() const;
};
