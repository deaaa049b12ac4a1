#pragma once

#include "TCostLedger.h"
#include "TLessonPdf.h"

#include <QObject>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class ICostPlotFactory;
class QAction;
class TCostWindow;
class TFMain;
struct TLessonStep;

// The cost view: the actual and amortised cost of every command, eager
// against lazy, in a window of its own (F3, or "What it costs" in the
// drawing area's menu). It counts every step the lesson records from the
// start (TCostLedger), whether or not the window is open, and shows the
// figures as far as the step on display: the newest, or the one the
// history looks back at. The window, and with it the plugin that draws the
// plot, is made when the view first opens, so that neither costs anything
// at start-up. Its exports write whole files or none, as the others do; a
// file that cannot be written is reported in the error box.
class TCostView : public QObject {
public:
    explicit TCostView(TFMain &window);

    // "What it costs" (F3): opens the window beside the main window with
    // the focus in its table (over the presentation view, without it), or
    // closes it.
    QAction *ToggleAction;
    void Toggle();

    // A full-screen window that covers the main window now (the
    // presentation view), over which the window must open to be seen, or
    // null; unset, none does.
    std::function<QWidget *()> Over;
    // Places the open window again for what Over says now (over that
    // window, or beside the main window); nothing while it is closed.
    void PlaceAgain();

    // A step the lesson has just recorded.
    void Record(const TLessonStep &step);
    // While the history looks back the view shows the figures as they stood
    // at that step; ShowLive shows the newest again.
    void ShowRecorded(const TLessonStep &step);
    void ShowLive();

    const TCostLedger &Ledger() const { return ledger_; }
    // The figures on display: every command up to the one shown.
    std::vector<TCommandCost> Rows() const;
    // Null until the view first opens (or a handout needs the plot).
    TCostWindow *Window() const { return window_; }

    // "Add 1 to 35 one by one": makes an empty heap and adds the keys 1 to
    // 35 to it, one Add at a time, at the chosen speed, through the same
    // handlers as Add key. Refused while a command runs or Busy says so;
    // stops when the main window is closed.
    void AddOneByOne();
    // Another feature holds the commands (a lesson runs); unset, none does.
    std::function<bool()> Busy;

    // Asks where to save; an empty answer cancels. Unset, TSaveDialog asks;
    // tests answer themselves.
    std::function<QString(const QString &caption, const QString &suggested, const QString &filter)> AskPath;
    // The work behind the exports, once the path is known: true when the
    // file was written, otherwise the error box has been shown.
    bool SavePngTo(const QString &path);
    bool SaveSvgTo(const QString &path);
    bool SaveCsvTo(const QString &path);

    // The folder the exports' save dialog opens in, shared with the other
    // exports of the program so that every save dialog opens where the last
    // file was written. Unset, the view keeps a folder of its own.
    // Precondition for Saved: the file was written; a failed save does not
    // call it, since its folder may be one no dialog should open in.
    std::function<QString()> LastFolder;
    std::function<void(const QString &folder)> Saved;

    // The lesson handout's cost page, with the plot as the view draws it.
    TLessonAppendix Appendix();

    // Where the plot's plugin is looked for (see TCostPlotLoader).
    QStringList PluginFolders;

private:
    TCostWindow &MadeWindow();
    // Shows the figures on display in the window, if it is open.
    void Refresh();
    // The same, open or not. Precondition: the window is made.
    void Update();
    void Ask(const QString &caption, const QString &name, const QString &filter, const QString &suffix,
             const std::function<bool(const QString &)> &save);
    bool Report(const QString &error);

    TFMain &main_;
    TCostLedger ledger_;
    TCostWindow *window_ = nullptr;
    // The step the history looks back at: its command and number.
    std::optional<std::pair<std::int64_t, std::int32_t>> recorded_;
    bool running_ = false;
    QString folder_;
};
