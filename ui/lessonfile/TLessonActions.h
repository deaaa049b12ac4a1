#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class TFMain;
class TLesson;
class TLessonRunner;

// The lesson files in the drawing area's menu:
//   Open lesson…              (Ctrl+O) asks for a file and runs it
//   Example lessons           a submenu of the examples that come with the program
//   Save session as lesson…   writes every command of the session as a lesson file
//   Stop lesson               ends the running lesson after its command; so does
//                             Escape pressed in the main window and left unused
//                             there
//   Restart lesson            runs the last lesson again from its first line
//   Go to line…               asks for a line of the last lesson and runs its
//                             commands before that line at once, then holds
// Restart and Go to line are refused, as the commands are, while a command
// runs or a modal window holds the main window; while the lesson runs they
// end it after its running command and start it again.
// A file that cannot be run (missing, not a lesson, a faulty line) is
// reported in the error box, naming the file, the line and the reason, and
// nothing of it runs. Opening is refused, without a dialog, while a lesson
// or a command runs or a modal window holds the main window.
class TLessonActions : public QObject {
public:
    TLessonActions(TFMain &window, const TLesson &lesson, TLessonRunner &runner);

    QAction *Open;
    QMenu *Examples;
    QAction *SaveSession;
    QAction *Stop;
    QAction *Restart;
    QAction *GoToLine;
    QList<QAction *> Actions() const;
    // The submenu's entries, one an example, by name.
    QList<QAction *> ExampleActions() const { return examples_; }

    // Asks which file to open, starting in the folder given; an empty answer
    // cancels. Unset, TOpenDialog asks; tests answer themselves.
    std::function<QString(const QString &folder)> AskOpenPath;
    // Asks where to save, offering the suggested path; an empty answer
    // cancels. Unset, TSaveDialog asks.
    std::function<QString(const QString &suggested)> AskSavePath;
    // Asks for the line to go to among the lesson's lines; 0 cancels.
    // Unset, TLineDialog asks.
    std::function<std::int32_t(const std::vector<std::int32_t> &lines)> AskLine;

    // Whether a lesson may be opened now.
    bool CanOpen() const;
    // Reads the file and starts it; false when refused or when the file
    // cannot be run, which the error box has then said.
    bool OpenFile(const QString &path);
    // Writes the session's commands to the file; false on failure, which the
    // error box has then said.
    bool SaveSessionTo(const QString &path);

    // Shows the actions as refused or not while the menu is open; outside it
    // they stay enabled and their handlers refuse, as the key actions do.
    void FollowMenu(QMenu &menu);
    // Enables saving once the session has a step.
    void UpdateEnabled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OpenTriggered();
    void SaveTriggered();
    void GoToLineTriggered();
    void SetMenuState(bool open);

    TFMain &window_;
    // Compared with what the filter watches: events also arrive while the
    // window is being destroyed, when it is no longer a TFMain.
    QObject *windowObject_;
    const TLesson &lesson_;
    TLessonRunner &runner_;
    // The folders the next dialogs open in: the last ones a file was opened
    // from or written to.
    QString openFolder_;
    QString saveFolder_;
    QList<QAction *> examples_;
};
