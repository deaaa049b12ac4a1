#pragma once

struct TCommandLine;

// quorvel --web-page OUT FILE: runs the lesson FILE as the window would run
// its commands (see TLessonReplay), without a window and without a display,
// and writes what it showed to OUT as a web page (see TLessonPage), whole
// or not at all, with the cost table of its commands. The session's seed is
// --seed's when given, otherwise the clock's, as in the window. Returns the
// program's status: 0 once the page is written, 1 with the reason on
// standard error when it could not be. Precondition: the line holds a
// lesson that can run and the page's name (TCommandLine::WebPage).
int ExportWebPage(const TCommandLine &line, int argc, char *argv[]);
