#pragma once

#include "AboutU.h"
#include "HelpU.h"
#include "TFMain.h"
#include "TLesson.h"

class TAccessibleNames;
class TAreaMenu;
class TBinaryStrip;
class TKeyActions;
class THistoryExports;
class THistoryView;
class TKeyboard;
class TNarrationLine;
class TPredict;
class TPseudocodeWindow;
class TSeedActions;
class TStatusLabel;

// The program's three windows, created in the order main, About, Help, and
// wired to each other; they live until the program ends. Creating the Help
// window loads the help text, and a failure to read it is reported in the
// standard error box at that moment, before anything is shown.
// The teaching features are wired to the main window here and only here:
// each listens to the steps the window reports and draws in the window's
// free strips, its own windows, keys or the drawing area's menu.
class TProgram {
public:
    TProgram();
    TProgram(const TProgram &) = delete;
    TProgram &operator=(const TProgram &) = delete;

    TFMain FMain;
    TFAbout FAbout;
    TFHelp FHelp;

    // Every step of the session.
    TLesson Lesson;
    // Owned by FMain, like its other controls.
    TNarrationLine *Narration;
    TAreaMenu *AreaMenu;
    TStatusLabel *Status;
    TKeyboard *Keyboard;
    // "Add key…" and "Create heap from keys…" in the drawing area's menu.
    TKeyActions *Keys;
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

private:
    void WireNarration();
    void WireHistory();
    void WireKeys();
    void WireSeeds();
    void WireBinaryView();
    void WirePseudocode();
    void WireAccessibility();
    void WirePredict();
};
