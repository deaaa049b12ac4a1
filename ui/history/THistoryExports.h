#pragma once

#include "TCommandCost.h"
#include "TLessonPdf.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QWidget;
class TLesson;
class THistoryView;

// Takes what was shown home: the picture shown now to the clipboard or to
// a PNG file, the whole lesson as a PDF handout or as one web page, and its
// narration as text on the clipboard. Each is an action of the drawing area's menu with a key
// of the whole window. Saving changes nothing that is shown or recorded; a
// file that cannot be written is reported in the error box, naming the file
// and the reason, and nothing half-written is left under its name.
class THistoryExports : public QObject {
public:
    THistoryExports(QWidget &window, const TLesson &lesson, const THistoryView &view);

    QAction *CopyPicture;    // Ctrl+C
    QAction *SavePicture;    // Ctrl+S
    QAction *SaveLesson;     // Ctrl+Shift+S
    QAction *CopyTranscript; // Ctrl+Shift+C
    QAction *SaveWebPage;    // Ctrl+Shift+W
    QList<QAction *> Actions() const;

    // Asks where to save, offering the suggested path; an empty answer
    // cancels. Unset, TSaveDialog asks; tests answer themselves.
    std::function<QString(const QString &caption, const QString &suggested, const QString &filter)> AskPath;
    // The session's seed for the handout's heading; unset, none is named.
    std::function<std::optional<std::uint32_t>()> Seed;
    // The parts the handout adds after its steps; unset, none.
    std::function<std::vector<TLessonAppendix>()> Appendices;
    // Every command's cost for the web page's table; unset, it has none.
    std::function<std::vector<TCommandCost>()> Costs;

    // The work behind the actions, once the path is known. Each returns
    // whether the file was written; on failure the error box has been shown.
    // Only a file written makes its folder the one the next dialog opens in.
    bool SavePictureTo(const QString &path);
    bool SaveLessonTo(const QString &path);
    bool SaveWebPageTo(const QString &path);

    // The folder the next save dialog opens in: the user's documents
    // folder at first, then the folder of the last file written.
    const QString &Folder() const { return folder_; }
    static QString DefaultFolder();
    // Where the next dialog opens, as an earlier run left it.
    void UseFolder(const QString &folder) { folder_ = folder; }

    // Enables the actions once there is something to take.
    void UpdateEnabled();

private:
    TLessonHeading Heading() const;
    QString Ask(const QString &caption, const QString &name, const QString &filter, const QString &suffix);
    void Saved(const QString &path);

    QWidget &window_;
    const TLesson &lesson_;
    const THistoryView &view_;
    // Where the last file was written; the next dialog opens there. A folder
    // where saving failed is not kept: it may be one no dialog should open
    // in, such as /proc.
    QString folder_;
};
