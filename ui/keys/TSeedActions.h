#pragma once

#include <QList>
#include <QObject>

#include <cstdint>
#include <functional>

class QAction;
class TFAbout;
class TFMain;
class TNarrationLine;
class TStatusLabel;

// The session's seed: shown in the strip below the panels and in About,
// chosen with "Use seed…" (or on the command line), and replayed with
// "Start again". Keys are drawn only while a command builds its heaps, so
// both take effect at the next command, and both may be used at any time.
class TSeedActions : public QObject {
public:
    // About gives the About window once it has been made and nothing
    // before: a window made later shows the session seed by itself.
    using TMadeAbout = std::function<TFAbout *()>;
    TSeedActions(TFMain &window, TMadeAbout about, TStatusLabel &status, TNarrationLine &narration);

    QList<QAction *> Actions() const { return {UseSeed, StartAgain}; }

    // Makes the seed the session's: the keys start from it at the next
    // command, and the window and About show it. Says nothing, so that a
    // seed given at start-up leaves the first hint in place.
    void Use(std::uint32_t seed);
    // Starts the session seed's keys again from the beginning.
    void Restart();

    QAction *UseSeed;
    QAction *StartAgain;

    // Whether another feature holds the seed now (a lesson that runs, whose
    // own seed lines must not be overridden), which refuses both actions;
    // unset, none does. Use is not refused: it is how that feature seeds.
    std::function<bool()> Busy;

private:
    void UseSeedTriggered();
    // Shows the session seed wherever the program names it.
    void ShowSeed();
    // Says what happened, unless a command is showing its steps: its
    // sentence stays, and the strip shows the seed anyway.
    void Tell(const QString &sentence);

    TFMain &window_;
    TMadeAbout about_;
    TStatusLabel &status_;
    TNarrationLine &narration_;
};
