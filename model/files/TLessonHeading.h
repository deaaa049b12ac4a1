#pragma once

#include <QDateTime>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QPainter;

// A part of a handout after its steps, such as the cost page. It starts at
// the top of a page of its own and draws within the page's area, from (0, 0)
// to page in the painter's coordinates, calling newPage for every further
// page it needs; it returns false when it could not be drawn.
using TLessonAppendix =
    std::function<bool(QPainter &painter, const QSizeF &page, const std::function<void()> &newPage)>;

// What a lesson handout, printed or as a web page, holds besides its steps:
// what its top says, and the parts that follow the steps on paper.
struct TLessonHeading {
    QString Program = QStringLiteral("Quorvel");
    QDateTime Made = QDateTime::currentDateTime();
    // The session's seed at the time of saving, when the keys came from one.
    // The heading names the seeds the lesson's commands began with, in the
    // order first used ("from seeds 42 and 7"), and this one only when no
    // step was told its seed; each command's heading names its own.
    std::optional<std::uint32_t> Seed;
    // Drawn after the steps of the PDF handout, in this order, each from a
    // new page; the web page writes its cost table itself.
    std::vector<TLessonAppendix> Appendices;
};

