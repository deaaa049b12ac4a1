#pragma once

#include "TLessonCommand.h"
#include "TLessonError.h"

#include <optional>
#include <vector>

// A lesson file as read: either its commands, every one of them checked
// against the lines before it so that all of them can run, or the first
// fault found and no commands at all, so that nothing of a faulty file runs.
struct TLessonScript {
    // The commands in file order, with the line each was read from (Lines
    // holds the same number of entries). Blank lines and comments are left out.
    std::vector<TLessonCommand> Commands;
    std::vector<std::int32_t> Lines;
    std::optional<TLessonError> Error;
    // Every fault, in line order, when read by TLessonReader::Check (Error
    // is the first of them); MoreErrors when more were found than it keeps.
    // Read and Parse stop at the first fault and leave these empty.
    std::vector<TLessonError> Errors;
    bool MoreErrors = false;

    bool Ok() const { return !Error.has_value(); }
};
