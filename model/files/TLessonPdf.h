#pragma once

#include <QDateTime>
#include <QSizeF>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QIODevice;
class QPainter;
class TLesson;

// A part of a handout after its steps, such as the cost page. It starts at
// the top of a page of its own and draws within the page's area, from (0, 0)
// to page in the painter's coordinates, calling newPage for every further
// page it needs; it returns false when it could not be drawn.
using TLessonAppendix =
    std::function<bool(QPainter &painter, const QSizeF &page, const std::function<void()> &newPage)>;

// What a lesson handout holds besides its steps: what its top says, and the
// parts that follow the steps.
struct TLessonHeading {
    QString Program = QStringLiteral("Quorvel");
    QDateTime Made = QDateTime::currentDateTime();
    // The session's seed at the time of saving, when the keys came from one.
    // The heading names the seeds the lesson's commands began with, in the
    // order first used ("from seeds 42 and 7"), and this one only when no
    // step was told its seed; each command's heading names its own.
    std::optional<std::uint32_t> Seed;
    // Drawn after the steps, in this order, each from a new page.
    std::vector<TLessonAppendix> Appendices;
};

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
