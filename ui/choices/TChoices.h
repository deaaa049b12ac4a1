#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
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
// a getter and a setter; it is restored from the settings as it is
// registered and written when the main window closes, so that a session
// that never closes its window (a test, a crash) leaves the file as it
// was. A settings file that cannot be read, or that holds something else
// than the program writes, is passed over without a word: every choice
// whose value is missing or nonsense keeps its default. The core's own
// controls (the count fields, the speed and Manual) are never kept.
//
// "Reset choices" forgets the file's contents and gives every registered
// choice its default at once.
class TChoices : public QObject {
public:
    // Reads the settings once; the main window's close writes them.
    explicit TChoices(QWidget &mainWindow);
    ~TChoices() override;

    // A choice that is on or off.
    void KeepFlag(const QString &key, bool byDefault, std::function<bool()> get, std::function<void(bool)> set);
    // A folder; a stored one is restored only while it exists.
    void KeepFolder(const QString &key, const QString &byDefault, std::function<QString()> get,
                    std::function<void(const QString &)> set);
    // A window of its own: whether it was open when the main window closed,
    // and where. One that was open is opened again by openAt, with its
    // place, after the main window's first frame; openAt decides whether
    // the place is still on a screen. Reset closes it.
    void KeepWindow(const QString &key, QWidget &window, std::function<void(QPoint)> openAt);

    // "Reset choices", for the drawing area's menu.
    QAction *ResetAction() const { return reset_; }
    void Reset();
    // Writes every choice as it is now.
    void Save();

    // The settings place itself, where the program keeps its choices.
    static std::unique_ptr<QSettings> Open();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TKept {
        std::function<void(QSettings &)> Write;
        std::function<void()> ToDefault;
    };

    QWidget &mainWindow_;
    QAction *reset_;
    // What the file held when the program started, empty when it could not be read.
    QVariantMap stored_;
    std::vector<TKept> kept_;
    // The windows to open again after the main window's first frame.
    std::vector<std::function<void()>> reopen_;
    // A close was asked for: the hide that follows is the end of the run,
    // not the main window's destruction or a test putting it away.
    bool closing_ = false;
};
