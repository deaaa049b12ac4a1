#include "TPresent.h"

#include "ErrorBox.h"
#include "TBinaryStrip.h"
#include "TDialogsOverView.h"
#include "TFMain.h"
#include "THistoryView.h"
#include "TLesson.h"
#include "TNarrationLine.h"
#include "TPresentBinary.h"
#include "TPresentButtons.h"
#include "TPresentCover.h"
#include "TPresentMarks.h"
#include "TPresentPicture.h"
#include "TPresentView.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QScreen>

TPresent::TPresent(TFMain &window, const TLesson &lesson, THistoryView &history, TNarrationLine &narration,
                   TBinaryStrip &binary)
    : QObject(&window)
    , window_(window)
    , lesson_(lesson)
    , history_(history)
    , narration_(narration)
    , binary_(binary)
    , relay_(window, [this]() -> QWidget * { return view_->Picture->ShownOverlay(); })
{
    MakeView();
    Action = new QAction(QStringLiteral("Presentation view"), this);
    Action->setObjectName(QStringLiteral("PresentAction"));
    Action->setShortcut(QKeySequence(Qt::Key_F11));
    Action->setCheckable(true);
    // The key of a remote or a keyboard that is held must not open and
    // leave the view over and over.
    Action->setAutoRepeat(false);
    connect(Action, &QAction::triggered, this, Guarded([this] { Toggle(); }));
    StartAction = new QAction(QStringLiteral("Start the presentation view"), this);
    StartAction->setObjectName(QStringLiteral("PresentStartAction"));
    StartAction->setShortcuts({QKeySequence(Qt::Key_F5), QKeySequence(Qt::SHIFT | Qt::Key_F5)});
    StartAction->setShortcutContext(Qt::WindowShortcut);
    StartAction->setAutoRepeat(false);
    window.addAction(StartAction);
    connect(StartAction, &QAction::triggered, this, Guarded([this] { Open(); }));

    // Each after the narration, which records each step before these see it.
    window.Reports.CommandStarted.Subscribe([this](TCommandKind) { Refresh(); });
    window.Reports.StepShown.Subscribe([this](TCommandKind, const TStepEvent &) { Refresh(); });
    history.Moved.Subscribe([this](const TLessonStep *) { Refresh(); });
    narration.Said.Subscribe([this] { Refresh(); });
    binary.Shown.Subscribe([this] { Refresh(); });
    // The binary view is hidden while a question would have it give the answer away.
    binary.installEventFilter(this);
}

TPresent::~TPresent() = default;

void TPresent::AddOverlay(QWidget *overlay, std::function<int()> focusedChoice)
{
    view_->Picture->AddOverlay(overlay, std::move(focusedChoice));
}

void TPresent::AddButton(QPushButton *button)
{
    view_->Buttons->Add(button);
}

QWidget *TPresent::Picture() const
{
    return view_->Picture;
}

double TPresent::PictureRatio() const
{
    return view_->Picture->Scale() * view_->Picture->devicePixelRatioF();
}

bool TPresent::IsOpen() const
{
    return view_->isVisible();
}

void TPresent::MakeView()
{
    view_ = new TPresentView(&window_);
    dialogs_ = new TDialogsOverView(window_, *view_);
    view_->OnLeave = [this] { Leave(); };
    view_->Buttons->Press = [this](QPushButton &original) { relay_.Press(original); };
    view_->ToMarkFirst = [this](const QKeyEvent &event) {
        const bool taken = relay_.ToMarkFirst(event);
        view_->Picture->Marks()->TellFocus();
        return taken;
    };
    view_->ToWindow = [this](const QKeyEvent &event) {
        const bool taken = relay_.ToWindow(event);
        // A key may have moved a mark's focus ring, which is drawn here too
        // and told to a screen reader from here.
        view_->Picture->update();
        view_->Picture->Marks()->TellFocus();
        return taken;
    };
    view_->Picture->OnContextMenu = [this](QContextMenuEvent::Reason reason, const QPoint &area, const QPoint &at) {
        if (ContextMenu)
            ContextMenu(reason, area, at);
    };
}

void TPresent::Open()
{
    if (IsOpen()) {
        view_->raise();
        view_->activateWindow();
        return;
    }
    QScreen *screen = window_.screen();
    view_->setScreen(screen);
    view_->setGeometry(screen->geometry());
    dialogs_->Start();
    // Shown again each time, and so on top of the main window.
    view_->showFullScreen();
    view_->activateWindow();
    view_->setFocus(Qt::ActiveWindowFocusReason);
    Action->setChecked(true);
    Refresh();
    Switched.Notify(true);
}

void TPresent::Leave()
{
    Action->setChecked(false);
    dialogs_->Stop();
    // Opened again, the view shows the heap, not the sheet it was left with.
    view_->Cover->Uncover(false);
    if (view_->isHidden())
        return;
    view_->hide();
    // A picture for a large screen is large; it is drawn again when the view opens.
    view_->Picture->Show(std::nullopt);
    window_.activateWindow();
    Switched.Notify(false);
}

void TPresent::Toggle()
{
    if (IsOpen())
        Leave();
    else
        Open();
}

QString TPresent::CounterText() const
{
    const TLessonStep *step = history_.ShownStep();
    if (!step)
        return QString();
    const QString position = THistoryCursor::Position(lesson_, history_.Cursor().ShownIndex());
    if (history_.LookingBack())
        return QStringLiteral("\u25c4 Looking back: %1").arg(position);
    return position;
}

void TPresent::Refresh()
{
    if (!IsOpen())
        return;
    const TLessonStep *step = history_.ShownStep();
    view_->Picture->Show(step ? std::optional<TAreaRecord>(step->Area) : std::nullopt);
    // While the history looks back, the counter says where, and the
    // sentence is the step's own, as it was said then.
    if (history_.LookingBack() && step)
        view_->SetNarration(step->Remark.isEmpty() ? step->Narration : step->Narration + QLatin1Char(' ') + step->Remark);
    else
        view_->SetNarration(narration_.Sentence());
    view_->Binary->Show(binary_.State());
    // Described as the main window's is, which a question may withhold.
    view_->Binary->setAccessibleDescription(binary_.accessibleDescription());
    view_->Binary->setVisible(!binary_.isHidden());
    view_->Counter->setText(CounterText());
    view_->Score->setText(Score ? Score() : QString());
}

bool TPresent::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &binary_ && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        RunGuarded([this] { Refresh(); });
    return QObject::eventFilter(watched, event);
}
