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
#include "TPresentPseudocode.h"
#include "TPresentView.h"
#include "TCommandExtent.h"
#include "TPseudocode.h"
#include "Settings.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTimer>

#include <algorithm>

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
    MakeScreenMenu();
    // At once, away from the screen that goes, and again once the toolkit
    // has moved the windows that were on it.
    connect(qApp, &QGuiApplication::screenRemoved, this, [this](QScreen *gone) {
        RunGuarded([this, gone] { Place(gone); });
        QTimer::singleShot(0, this, Guarded([this] { Place(); }));
    });
    connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen *) { RunGuarded([this] { Place(); }); });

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
    return view_->Picture->GlideLayer();
}

const TPresentZoom &TPresent::Zoom() const
{
    return view_->Picture->Zoom();
}

void TPresent::MakeScreenMenu()
{
    screenMenu_ = new QMenu(QStringLiteral("Show on screen"), view_);
    screenMenu_->setObjectName(QStringLiteral("PresentScreenMenu"));
    screenMenu_->menuAction()->setObjectName(QStringLiteral("PresentScreenAction"));
    // Made as it opens: screens come and go.
    connect(screenMenu_, &QMenu::aboutToShow, this, Guarded([this] {
        screenMenu_->clear();
        auto *group = new QActionGroup(screenMenu_);
        const QScreen *target = TargetScreen();
        for (QScreen *screen : QGuiApplication::screens()) {
            const QString name = screen->name();
            QAction *item = screenMenu_->addAction(
                QStringLiteral("%1 (%2 \u00d7 %3)").arg(name).arg(screen->size().width()).arg(screen->size().height()));
            item->setCheckable(true);
            item->setChecked(screen == target);
            item->setData(name);
            group->addAction(item);
            connect(item, &QAction::triggered, this, Guarded([this, name] { ShowOnScreen(name); }));
        }
    }));
}

QAction *TPresent::ScreenAction() const
{
    return screenMenu_->menuAction();
}

void TPresent::ShowOnScreen(const QString &name)
{
    ChosenScreen = name;
    Place();
}

QScreen *TPresent::TargetScreen() const
{
    return TargetScreen(nullptr);
}

QScreen *TPresent::TargetScreen(const QScreen *gone) const
{
    QList<QScreen *> screens = QGuiApplication::screens();
    screens.removeAll(gone);
    if (!ChosenScreen.isEmpty()) {
        for (QScreen *screen : screens) {
            if (screen->name() == ChosenScreen)
                return screen;
        }
    }
    QScreen *main = window_.screen();
    for (QScreen *screen : screens) {
        if (screen != main)
            return screen;
    }
    if (main && main != gone)
        return main;
    return screens.isEmpty() ? QGuiApplication::primaryScreen() : screens.front();
}

void TPresent::Place(const QScreen *gone)
{
    // Open by its action's check, not by being visible: a screen that goes
    // away may take the view's window with it, which is shown again here.
    if (!Action->isChecked())
        return;
    QScreen *screen = TargetScreen(gone);
    if (!screen || (view_->isVisible() && view_->screen() == screen && view_->geometry() == screen->geometry()))
        return;
    // A window the toolkit took down with its screen still counts itself
    // as shown, and would not show again.
    if (!view_->isVisible())
        view_->hide();
    // Full screen is left and taken again, so that the window manager
    // gives the window the new screen's whole size.
    view_->showNormal();
    view_->setScreen(screen);
    view_->setGeometry(screen->geometry());
    view_->showFullScreen();
    view_->activateWindow();
    Switched.Notify(true);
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
        view_->Picture->Marks()->MarksChanged();
        view_->Picture->Marks()->TellFocus();
        return taken;
    };
    view_->PseudocodeToggled = [this] { ShowPseudocode(); };
    // A mark that comes over the drawing area may need more of it in sight.
    view_->Picture->Marks()->ShownChanged = [this] { Refresh(); };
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
    QScreen *screen = TargetScreen();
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
    if (const QString lesson = LessonCounter ? LessonCounter() : QString(); !lesson.isEmpty())
        return lesson;
    return position;
}

void TPresent::Refresh()
{
    if (!IsOpen())
        return;
    const TLessonStep *step = history_.ShownStep();
    // Zoomed before the picture is drawn, which then is drawn once. A new
    // command's first step may glide there; a look back jumps, as its
    // pictures do.
    const bool newCommand = step && !history_.LookingBack() && step->CommandNumber > liveCommand_;
    const bool glide = newCommand && liveCommand_ > 0 && ZoomGlides && ZoomGlides();
    if (step && !history_.LookingBack())
        liveCommand_ = std::max(liveCommand_, step->CommandNumber);
    view_->SetShown(ShownPart(), glide);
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
    ShowPseudocode();
}

QRect TPresent::ShownPart()
{
    const TLessonStep *step = history_.ShownStep();
    if (!step)
        return QRect(0, 0, AreaWidth, AreaHeight);
    if (!shown_ || shown_->Command != step->CommandNumber) {
        // Told from the command's first step still kept.
        const std::deque<TLessonStep> &steps = lesson_.Steps();
        std::size_t first = std::min(history_.Cursor().ShownIndex(), steps.size() - 1);
        while (first > 0 && steps[first - 1].CommandNumber == step->CommandNumber)
            --first;
        const TLessonStep &start = steps[first];
        shown_ = TShownPart{step->CommandNumber, TCommandExtent::Largest(start.Command, start.Area, start.Event)};
    }
    // A mark beyond the heap (Predict's number boxes stand below it) is
    // kept in sight, and the room it needed kept to the command's end.
    const QRect marks = view_->Picture->Marks()->Bounds();
    if (!marks.isEmpty()) {
        const int margin = TCommandExtent::Margin;
        shown_->Part |= marks.adjusted(-margin, -margin, margin, margin).intersected(QRect(0, 0, AreaWidth, AreaHeight));
    }
    return shown_->Part;
}

void TPresent::ShowPseudocode()
{
    if (view_->Pseudocode->isHidden())
        return;
    const TLessonStep *step = history_.ShownStep();
    // A command that has begun and shown no step yet: its lines, none marked.
    if (!history_.LookingBack() && window_.Command()
        && (!step || step->CommandNumber != lesson_.CommandNumber())) {
        view_->Pseudocode->Show(*window_.Command(), -1);
        return;
    }
    if (step)
        view_->Pseudocode->Show(step->Command, TPseudocode::LineOf(step->Command, step->Event));
    else
        view_->Pseudocode->Show(TCommandKind::Create, -1);
}

bool TPresent::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &binary_ && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        RunGuarded([this] { Refresh(); });
    return QObject::eventFilter(watched, event);
}
