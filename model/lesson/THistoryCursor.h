#pragma once

#include "TLesson.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>

// Where the user is looking in the session's steps: at the newest step,
// which the drawing area shows live, or back at an earlier one. The place
// is kept as the step's serial number in the whole session, so that it stays
// on the same step when the lesson lets its oldest steps go; a step that has
// gone meanwhile gives way to the oldest one kept.
class THistoryCursor {
public:
    explicit THistoryCursor(const TLesson &lesson);

    bool LookingBack() const { return serial_.has_value(); }
    // The step looked at: the newest while not looking back; null before the
    // first step.
    const TLessonStep *Shown() const;
    // Its index in the lesson's steps; precondition: a step exists.
    std::size_t ShownIndex() const;

    // Each returns whether the place changed. Back and First start looking
    // back, Forward and Newest may end it; none moves past either end.
    bool Back();
    bool Forward();
    bool First();
    bool Newest();

    // The narration line while looking back, which says which step it is
    // ("Step 3 of 7 of this union, looking back: PageDown to go on"),
    // followed by what the step's own narration said.
    QString Text() const;
    // The same for the line as it is seen: the step's own narration first,
    // behind a short marker of the place ("◄ 3/7: "), so that
    // the sentence that says why the step happened fits the line.
    QString LineText() const;

    // The step of the given index as a position in its command, worked out
    // from the lesson: "Step 3 of 7 of this union" or, for an earlier
    // command, "Step 2 of 5 of an earlier extraction (command 4)".
    static QString Position(const TLesson &lesson, std::size_t index);

private:
    // Moves to the step of the given index; the newest ends looking back.
    bool MoveTo(std::size_t index);

    const TLesson &lesson_;
    // The serial number (dropped steps included) of the step looked at; empty
    // while at the newest.
    std::optional<std::uint64_t> serial_;
};
