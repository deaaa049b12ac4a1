#pragma once

#include "ChoicesText.h"

#include <QByteArray>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QSettings;
class QWidget;

// The teaching features' choices, kept between runs in the platform's
// usual place for a user's settings (quorvel/quorvel.conf in the user's
// configuration folder on Linux). Each feature's choice is registered with
// a getter and a setter; it is restored from the file as it is registered,
// and the file is written again whenever a choice changes and when the main
// window closes, so that a run that is killed or crashes loses nothing it
// had shown. The file is written whole or not at all and holds only the
// program's own keys. A file that cannot be read, that is not a small
// regular file, or that holds something else than the program writes, is
// passed over without a word: every choice whose value is missing or
// nonsense keeps its default. The core's own controls (the count fields,
// the speed and Manual) are never kept.
//
// "Reset choices" forgets the file's contents and gives every registered
// choice its default at once.
class TChoices : public QObject {
public:
    // Reads the settings once.
    explicit TChoices(QWidget &mainWindow);
    ~TChoices() override;

    // A choice that is on or off.
    void KeepFlag(const QString &key, bool byDefault, std::function<bool()> get, std::function<void(bool)> set);
    // A folder; a stored one is restored only while it exists.
    void KeepFolder(const QString &key, const QString &byDefault, std::function<QString()> get,
                    std::function<void(const QString &)> set);
    // A short text, such as a screen's name; one that is not kept as plain
    // text, or is longer than a line, keeps the default.
    void KeepText(const QString &key, const QString &byDefault, std::function<QString()> get,
                  std::function<void(const QString &)> set);
    // A window of its own: whether it is open, and where. One that was open
    // is opened again by openAt, with its place, after the main window's
    // first frame; openAt decides whether the place is still on a screen.
    // Its showing, hiding and moving are written as they happen. Reset closes it.
    void KeepWindow(const QString &key, QWidget &window, std::function<void(QPoint)> openAt);

    // Writes the choices each time sender emits signal, which tells that a
    // kept choice may have changed. Connected after the choice is kept, so
    // that restoring it does not write what was just read.
    template <typename Sender, typename Signal>
    void WriteOn(const Sender *sender, Signal signal)
    {
        connect(sender, signal, this, [this] { Changed(); });
    }
    // Writes the choices if any of them differs from what the file holds.
    void Changed();

    // "Reset choices", for the drawing area's menu.
    QAction *ResetAction() const { return reset_; }
    void Reset();
    // Writes every choice as it is now.
    void Save();

    // Where the program keeps its choices.
    static QString FileName();
    // The same file as the toolkit's settings read it, for a look from
    // outside; the program itself reads and writes it only as above.
    static std::unique_ptr<QSettings> Open();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TKept {
        std::function<void(TChoiceValues &)> Write;
        std::function<void()> ToDefault;
    };

    QByteArray Text() const;

    QWidget &mainWindow_;
    QAction *reset_;
    // The windows kept, whose showing and moving change their choice.
    std::vector<QWidget *> windows_;
    // What the file held when the program started, empty when it could not be read.
    QVariantMap stored_;
    std::vector<TKept> kept_;
    // The windows to open again after the main window's first frame.
    std::vector<std::function<void()>> reopen_;
    // The file's text as last read or written, so that a choice set to
    // what it already was writes nothing.
    QByteArray written_;
    // A window being dragged moves many times a second: a move is written
    // at once, the moves that follow it within a moment when it is over.
    void Moved();
    QTimer settle_;
    bool movedSince_ = false;
    // A close was asked for: the hide that follows ends the run with a last
    // write, unlike the hide of the main window's destruction.
    bool closing_ = false;
    // The run's last choices are written: what the end of the run does to
    // the windows (hiding them, destroying them) is no choice of the user's.
    // Showing the main window again starts a run again.
    bool ended_ = false;
    // Reset gives every choice its default one by one; the file is emptied once.
    bool resetting_ = false;
};
