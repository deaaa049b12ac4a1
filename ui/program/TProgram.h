#pragma once

#include "AboutU.h"
#include "HelpU.h"
#include "TFMain.h"
#include "TLesson.h"

#include <QByteArray>

#include <memory>
#include <optional>

class TAccessibleNames;
class TAnnouncer;
class TFocusHome;
class TAreaMenu;
class TBinaryStrip;
class TChoices;
class TDecreaseActions;
class TCostView;
class TDiy;
class TKeyActions;
class TLessonActions;
class TLessonRunner;
class THistoryExports;
class THistoryView;
class TKeyboard;
class TNarrationLine;
class TPredict;
class TPresent;
class TPseudocodeWindow;
class TSeedActions;
class TSmoothMoves;
class TStatusLabel;

// The program's three windows, wired to each other; they live until the
// program ends. The main window is made first. The help file is read next,
// and a failure to read it is reported in the standard error box at that
// moment, before anything is shown, once About and Help exist as well.
// Otherwise About and Help are made when first asked for, and Help shows the
// text read at the start: the main window's first frame needs neither.
// The teaching features are wired to the main window here and only here:
// each listens to the steps the window reports and draws in the window's
// free strips, its own windows, keys or the drawing area's menu.
class TProgram {
public:
    TProgram();
    TProgram(const TProgram &) = delete;
    TProgram &operator=(const TProgram &) = delete;

    TFMain FMain;
    // Made on the first call.
    TFAbout &About();
    TFHelp &Help();

    // Every step of the session.
    TLesson Lesson;
    // What a screen reader speaks of the narration, wherever the focus is,
    // and the heap picture as the window's focus home.
    TAnnouncer *Announcer;
    TFocusHome *FocusHome;
    // Owned by FMain, like its other controls.
    TNarrationLine *Narration;
    TAreaMenu *AreaMenu;
    TStatusLabel *Status;
    TKeyboard *Keyboard;
    // "Add key…" and "Create heap from keys…" in the drawing area's menu.
    TKeyActions *Keys;
    // "Decrease key…" and "Delete node" on a node, in the drawing area's menu and by keys.
    TDecreaseActions *Decrease;
    // The session's seed: "Use seed…", "Start again", and where it is shown.
    TSeedActions *Seeds;

    // Looking back through the steps, and forward again.
    THistoryView *History;
    // Copy and save the picture shown, save the lesson, copy its transcript.
    THistoryExports *Exports;

    // The count in binary, the sum being added and the carries made, in the
    // strip below the panels.
    TBinaryStrip *Binary;
    // The running command's algorithm with the step's line marked (F2).
    TPseudocodeWindow *Pseudocode;
    // What screen readers say for the main window's controls and drawing area.
    TAccessibleNames *AccessibleNames;
    // Predict mode: a question before each step, the verdict after it, the score.
    TPredict *Predict;
    // Do it yourself mode: the learner's links, Finished and pick, checked and scored.
    TDiy *Diy;
    // Lesson files: a lesson's commands run through the window's own
    // handlers, and the menu's Open lesson, Example lessons, Save session as
    // lesson and Stop lesson, and a file dropped on the drawing area.
    TLessonRunner *LessonRunner;
    TLessonActions *Lessons;
    // The features' choices kept between runs, and "Reset choices".
    TChoices *Choices;
    // What it costs (F3): every command's actual and amortised cost, eager
    // against lazy, plotted in a window of its own.
    TCostView *Cost;
    // Smooth moves in the main window: "Smooth moves" in the drawing area's
    // menu, off at the start.
    TSmoothMoves *Glide;
    // The presentation view for a projector (F11): the picture, the
    // narration, the binary view and the score in large type, full screen.
    TPresent *Present;
    // Smooth moves over the presentation view's picture: "Smooth moves in
    // the presentation view" in the drawing area's menu, on at the start.
    TSmoothMoves *PresentGlide;

private:
    void WireDialogs();
    void WireNarration();
    void WireHistory();
    void WireKeys();
    void WireDecrease();
    void WireSeeds();
    void WireBinaryView();
    void WirePseudocode();
    void WireAccessibility();
    void WireSpeech();
    void WirePredict();
    void WireDiy();
    void WireGlide();
    void WireLessons();
    void WireChoices();
    void WireCost();
    void WirePresent();

    std::unique_ptr<TFAbout> about_;
    std::unique_ptr<TFHelp> help_;
    // The help file as read at the start; none when it could not be read,
    // and Help keeps its built-in text.
    std::optional<QByteArray> helpFile_;
};
