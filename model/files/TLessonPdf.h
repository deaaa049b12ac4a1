#pragma once

#include "TLessonHeading.h"

#include <QString>

#include <cstddef>
#include <functional>

class QIODevice;
class TLesson;

// A lesson as a PDF handout on A4 paper: the heading, then every step in
// order, each command starting with its heading (its name and the seed it
// began with, see CommandHeading) and the teacher's sentences said before
// it (TLessonStep::Said), each step's picture drawn again at print
// resolution with its narration (and remark) under it, as many steps to a
// page as fit; what was said after the last command closes the steps, and
// the heading's appendices follow.
namespace TLessonPdf {

// Device pixels per logical pixel of the printed pictures: a 737 pixel wide
// picture printed PictureWidthMm wide comes out at over 300 dots per inch.
inline constexpr double PrintRatio = 2.0;
inline constexpr double PictureWidthMm = 115.0;

// Told before each step is written, with the steps done and the steps in
// all; returning false stops the writing.
using TProgress = std::function<bool(std::size_t done, std::size_t total)>;

// Writes the handout to an open device; false when the PDF could not be
// made or progress stopped it.
bool Write(const TLesson &lesson, const TLessonHeading &heading, QIODevice &device, const TProgress &progress = {});

// Writes the handout to a file, whole or not at all (see SaveWhole); when
// progress stops it, no file is written either. Returns an empty text on
// success, otherwise why the file was not written.
QString Save(const TLesson &lesson, const TLessonHeading &heading, const QString &path,
             const TProgress &progress = {});

} // namespace TLessonPdf
