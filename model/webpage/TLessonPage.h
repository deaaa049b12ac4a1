#pragma once

#include "TCommandCost.h"
#include "TLessonHeading.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

class QIODevice;
class TLesson;

// A lesson as one web page that any browser opens offline: the heading (the
// title, the date, the seeds and the program's version), then every step in
// the handout's order (see TLessonParts), each with its command's heading
// and its number in the command, what was said before the command, the
// picture as inline SVG (see TStepSvg) named by the heap's description, the
// narration, the verdict, the binary view and the pseudocode with its line
// marked; what was said after the last command and the cost table close it.
// The page's style and script are the files page.css and page.js, built into
// the program: without scripts every step is shown one below the other, with
// them one step at a time, moved by buttons, keys, a slider or Play, and
// named in the address (#step-12). Nothing is fetched from anywhere.
namespace TLessonPage {

// Told before each step is written, with the steps done and the steps in
// all; returning false stops the writing.
using TProgress = std::function<bool(std::size_t done, std::size_t total)>;

// The version the heading names, the build's own.
QString Version();

// The page as UTF-8; empty when progress stopped it.
QByteArray Page(const TLesson &lesson, const TLessonHeading &heading, const std::vector<TCommandCost> &costs,
                const TProgress &progress = {});

// Writes the page to a file, whole or not at all (see SaveWhole); when
// progress stops it, no file is written either. Returns an empty text on
// success, otherwise why the file was not written.
QString Save(const TLesson &lesson, const TLessonHeading &heading, const std::vector<TCommandCost> &costs,
             const QString &path, const TProgress &progress = {});

} // namespace TLessonPage
