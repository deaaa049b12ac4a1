#include "THistoryExports.h"

#include "ErrorBox.h"
#include "THistoryView.h"
#include "TLesson.h"
#include "TLessonPage.h"
#include "TLessonPdf.h"
#include "TPictureFile.h"
#include "TSaveDialog.h"
#include "TTranscript.h"

#include <QAction>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QWidget>

namespace {

QAction *MakeAction(QObject *parent, const char *name, const QString &text, const QKeySequence &keys)
{
    auto *action = new QAction(text, parent);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(keys);
    return action;
}

} // namespace

THistoryExports::THistoryExports(QWidget &window, const TLesson &lesson, const THistoryView &view)
    : QObject(&window)
    , window_(window)
    , lesson_(lesson)
    , view_(view)
    , folder_(DefaultFolder())
{
    CopyPicture = MakeAction(this, "CopyPictureAction", QStringLiteral("Copy picture"), QKeySequence(Qt::CTRL | Qt::Key_C));
    SavePicture =
        MakeAction(this, "SavePictureAction", QStringLiteral("Save picture\u2026"), QKeySequence(Qt::CTRL | Qt::Key_S));
    SaveLesson = MakeAction(this, "SaveLessonAction", QStringLiteral("Save lesson\u2026"),
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    CopyTranscript = MakeAction(this, "CopyTranscriptAction", QStringLiteral("Copy transcript"),
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    SaveWebPage = MakeAction(this, "SaveWebPageAction", QStringLiteral("Save lesson as web page\u2026"),
                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W));

    connect(CopyPicture, &QAction::triggered, this, Guarded([this] {
        const QImage picture = view_.ShownPicture();
        if (!picture.isNull())
            QGuiApplication::clipboard()->setImage(picture);
    }));
    connect(SavePicture, &QAction::triggered, this, Guarded([this] {
        const TLessonStep *step = view_.ShownStep();
        if (!step)
            return;
        const QString path = Ask(QStringLiteral("Save picture"), TPictureFile::DefaultName(*step),
                                 QStringLiteral("PNG pictures (*.png)"), QStringLiteral("png"));
        if (!path.isEmpty())
            SavePictureTo(path);
    }));
    connect(SaveLesson, &QAction::triggered, this, Guarded([this] {
        const QString name = QStringLiteral("quorvel-lesson-%1.pdf").arg(QDate::currentDate().toString(Qt::ISODate));
        const QString path =
            Ask(QStringLiteral("Save lesson"), name, QStringLiteral("PDF documents (*.pdf)"), QStringLiteral("pdf"));
        if (!path.isEmpty())
            SaveLessonTo(path);
    }));
    connect(CopyTranscript, &QAction::triggered, this,
            Guarded([this] { QGuiApplication::clipboard()->setText(Transcript(lesson_)); }));
    connect(SaveWebPage, &QAction::triggered, this, Guarded([this] {
        const QString name = QStringLiteral("quorvel-lesson-%1.html").arg(QDate::currentDate().toString(Qt::ISODate));
        const QString path = Ask(QStringLiteral("Save lesson as web page"), name,
                                 QStringLiteral("Web pages (*.html *.htm)"), QStringLiteral("html"));
        if (!path.isEmpty())
            SaveWebPageTo(path);
    }));
    UpdateEnabled();
}

QString THistoryExports::DefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QList<QAction *> THistoryExports::Actions() const
{
    return {CopyPicture, SavePicture, SaveLesson, SaveWebPage, CopyTranscript};
}

// Looks at the lesson only at the moment of the call, so it has to be called again whenever the
// lesson gets its first step or is emptied.
void THistoryExports::UpdateEnabled()
{
    const bool any = !lesson_.Steps().empty();
    for (QAction *action : Actions())
        action->setEnabled(any);
}

QString THistoryExports::Ask(const QString &caption, const QString &name, const QString &filter,
                             const QString &suffix)
{
    const QString suggested = QDir(folder_).filePath(name);
    QString path;
    // AskPath, when set, replaces the dialog; its answer goes through the same ending rule below.
    if (AskPath) {
        path = AskPath(caption, suggested, filter);
    } else {
        TSaveDialog dialog(&window_, caption, suggested, filter, suffix);
        path = dialog.Ask();
    }
    if (path.isEmpty())
        return path;
    // A name typed without its ending gets it, so that the file opens by a click.
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + suffix;
    return path;
}

// Called only after a write succeeded, so a failed or cancelled save leaves the suggested folder
// as it was. Saving /work/heaps/step.png makes the next suggestion start in /work/heaps.
void THistoryExports::Saved(const QString &path)
{
    folder_ = QFileInfo(path).absolutePath();
}

bool THistoryExports::SavePictureTo(const QString &path)
{
    // The file dialog was modal, so the picture shown is still the one the
    // user asked for: a timed pause holds while it is open, a manual hold waits.
    const QString error = TPictureFile::SavePng(view_.ShownPicture(), path);
    if (!error.isEmpty()) {
        ShowErrorBox(error);
        return false;
    }
    Saved(path);
    return true;
}

TLessonHeading THistoryExports::Heading() const
{
    TLessonHeading heading;
    if (Seed)
        heading.Seed = Seed();
    return heading;
}

bool THistoryExports::SaveLessonTo(const QString &path)
{
    TLessonHeading heading = Heading();
    if (Appendices)
        heading.Appendices = Appendices();
    // A long lesson takes seconds (about 10 ms a step). The dialog shows only
    // then; it is modal, so nothing can start a command or change the
    // lesson while it processes events, and a timed pause holds meanwhile.
    QProgressDialog progress(QStringLiteral("Writing the lesson\u2026"), QStringLiteral("Cancel"), 0,
                             int(lesson_.Steps().size()), &window_);
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(500);
    bool stopped = false;
    const QString error =
        TLessonPdf::Save(lesson_, heading, path, [&progress, &stopped](std::size_t done, std::size_t) {
            progress.setValue(int(done));
            stopped = progress.wasCanceled();
            return !stopped;
        });
    progress.reset();
    // Stopped by the user, nothing was written and nothing needs saying.
    if (!error.isEmpty()) {
        if (!stopped)
            ShowErrorBox(error);
        return false;
    }
    Saved(path);
    return true;
}

bool THistoryExports::SaveWebPageTo(const QString &path)
{
    // A page is made in well under a second even for a long lesson (about
    // 0.1 ms a step), so no progress is shown.
    const QString error =
        TLessonPage::Save(lesson_, Heading(), Costs ? Costs() : std::vector<TCommandCost>(), path);
    if (!error.isEmpty()) {
        ShowErrorBox(error);
        return false;
    }
    Saved(path);
    return true;
}
