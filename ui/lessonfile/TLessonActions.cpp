#include "TLessonActions.h"

#include "ErrorBox.h"
#include "TExampleLessons.h"
#include "TFMain.h"
#include "TLesson.h"
#include "TLessonReader.h"
#include "TLessonRunner.h"
#include "TLessonWriter.h"
#include "TLineDialog.h"
#include "TOpenDialog.h"
#include "TSaveDialog.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QStandardPaths>

namespace {

QString Filter()
{
    return QStringLiteral("Lessons (*.%1)").arg(QLatin1String(TLessonReader::Suffix));
}

} // namespace

TLessonActions::TLessonActions(TFMain &window, const TLesson &lesson, TLessonRunner &runner)
    : QObject(&window)
    , Open(new QAction(QStringLiteral("Open lesson\u2026"), this))
    , Examples(new QMenu(QStringLiteral("Example lessons"), &window))
    , SaveSession(new QAction(QStringLiteral("Save session as lesson\u2026"), this))
    // The key is the window's, not the action's (see eventFilter); the menu only names it.
    , Stop(new QAction(QStringLiteral("Stop lesson\tEscape"), this))
    , Restart(new QAction(QStringLiteral("Restart lesson"), this))
    , GoToLine(new QAction(QStringLiteral("Go to line\u2026"), this))
    , window_(window)
    , windowObject_(&window)
    , lesson_(lesson)
    , runner_(runner)
    , openFolder_(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
    , saveFolder_(openFolder_)
{
    Open->setObjectName(QStringLiteral("OpenLessonAction"));
    Open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    Examples->setObjectName(QStringLiteral("ExampleLessonsMenu"));
    Examples->menuAction()->setObjectName(QStringLiteral("ExampleLessonsAction"));
    SaveSession->setObjectName(QStringLiteral("SaveSessionAction"));
    Stop->setObjectName(QStringLiteral("StopLessonAction"));
    Restart->setObjectName(QStringLiteral("RestartLessonAction"));
    GoToLine->setObjectName(QStringLiteral("GoToLineAction"));
    window.installEventFilter(this);

    connect(Open, &QAction::triggered, this, Guarded([this] { OpenTriggered(); }));
    connect(SaveSession, &QAction::triggered, this, Guarded([this] { SaveTriggered(); }));
    connect(Stop, &QAction::triggered, this, Guarded([this] { runner_.Stop(); }));
    connect(Restart, &QAction::triggered, this, Guarded([this] { runner_.Restart(); }));
    connect(GoToLine, &QAction::triggered, this, Guarded([this] { GoToLineTriggered(); }));

    // Listed once: the examples are installed with the program and do not
    // change while it runs.
    const QStringList files = TExampleLessons::Files();
    for (const QString &path : files) {
        QAction *example = Examples->addAction(TExampleLessons::Title(path));
        example->setObjectName(QStringLiteral("ExampleLesson:") + QFileInfo(path).fileName());
        example->setToolTip(path);
        examples_ << example;
        connect(example, &QAction::triggered, this, Guarded([this, path] {
            if (CanOpen())
                OpenFile(path);
        }));
    }
    if (files.isEmpty()) {
        QAction *none = Examples->addAction(QStringLiteral("No example lessons are installed"));
        none->setEnabled(false);
    }
    UpdateEnabled();
}

QList<QAction *> TLessonActions::Actions() const
{
    return {Open, Examples->menuAction(), SaveSession, Stop, Restart, GoToLine};
}

bool TLessonActions::CanOpen() const
{
    return !runner_.Running() && !window_.CommandRunning() && window_.FormEnabled();
}

bool TLessonActions::OpenFile(const QString &path)
{
    if (!CanOpen())
        return false;
    const TLessonScript script = TLessonReader::ReadToRun(path);
    if (!script.Ok()) {
        ShowErrorBox(script.Error->Message());
        return false;
    }
    return runner_.Start(script, QFileInfo(path).fileName());
}

void TLessonActions::OpenTriggered()
{
    if (!CanOpen())
        return;
    QString path;
    if (AskOpenPath) {
        path = AskOpenPath(openFolder_);
    } else {
        TOpenDialog dialog(&window_, QStringLiteral("Open lesson"), openFolder_, Filter());
        path = dialog.Ask();
    }
    // The dialog was modal, but the window is checked again rather than trusted.
    if (path.isEmpty() || !CanOpen())
        return;
    if (OpenFile(path))
        openFolder_ = QFileInfo(path).absolutePath();
}

void TLessonActions::GoToLineTriggered()
{
    if (!runner_.CanRestart())
        return;
    const std::vector<std::int32_t> lines = runner_.Script().Lines;
    std::int32_t line = 0;
    if (AskLine) {
        line = AskLine(lines);
    } else {
        TLineDialog dialog(&window_, lines);
        if (dialog.exec() == QDialog::Accepted)
            line = dialog.Line();
    }
    // The dialog was modal, but the window is checked again rather than trusted.
    if (line > 0 && runner_.CanRestart())
        runner_.Restart(line);
}

void TLessonActions::SaveTriggered()
{
    const QString name = QStringLiteral("quorvel-session-%1.%2")
                             .arg(QDate::currentDate().toString(Qt::ISODate), QLatin1String(TLessonReader::Suffix));
    const QString suggested = QDir(saveFolder_).filePath(name);
    QString path;
    if (AskSavePath) {
        path = AskSavePath(suggested);
    } else {
        TSaveDialog dialog(&window_, QStringLiteral("Save session as lesson"), suggested, Filter(),
                           QLatin1String(TLessonReader::Suffix));
        path = dialog.Ask();
    }
    if (path.isEmpty())
        return;
    // A name typed without its ending gets it, so that the file opens by a click.
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + QLatin1String(TLessonReader::Suffix);
    SaveSessionTo(path);
}

bool TLessonActions::SaveSessionTo(const QString &path)
{
    const QString error = TLessonWriter::Save(lesson_, path);
    if (!error.isEmpty()) {
        ShowErrorBox(error);
        return false;
    }
    // A folder where saving failed is not kept: it may be one no dialog
    // should open in.
    saveFolder_ = QFileInfo(path).absolutePath();
    return true;
}

void TLessonActions::FollowMenu(QMenu &menu)
{
    connect(&menu, &QMenu::aboutToShow, this, [this] { SetMenuState(true); });
    connect(&menu, &QMenu::aboutToHide, this, [this] { SetMenuState(false); });
}

void TLessonActions::SetMenuState(bool open)
{
    const bool canOpen = !open || CanOpen();
    Open->setEnabled(canOpen);
    Examples->menuAction()->setEnabled(canOpen);
    Stop->setEnabled(!open || runner_.Running());
    Restart->setEnabled(!open || runner_.CanRestart());
    GoToLine->setEnabled(!open || runner_.CanRestart());
}

bool TLessonActions::eventFilter(QObject *watched, QEvent *event)
{
    // Escape as a window shortcut would also be taken from the windows that
    // count as part of the main window (the pseudocode window closes by it)
    // and from a control of its own that uses it; a key press that reaches
    // the main window is one nothing in it wanted. A dialog's keys never
    // come here.
    if (watched == windowObject_ && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && !key->isAutoRepeat()
            && runner_.Running()) {
            RunGuarded([this] { Stop->trigger(); });
            return true;
        }
    }
    return false;
}

void TLessonActions::UpdateEnabled()
{
    SaveSession->setEnabled(!lesson_.Steps().empty() || !lesson_.PendingSaid().isEmpty());
}
