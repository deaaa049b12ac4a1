#include "TFMain.h"

#include "AboutU.h"
#include "CountFields.h"
#include "ErrorBox.h"
#include "HelpU.h"
#include "Settings.h"
#include "TCommandScope.h"
#include "TControlMaker.h"
#include "TImage.h"
#include "TInputBlocker.h"
#include "THeapRecord.h"
#include "TRandomSource.h"
#include "TStepGate.h"

#include <QCheckBox>
#include <QDialog>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>

#include <type_traits>
#include <utility>

namespace {

constexpr int ClientWidth = 771;
constexpr int ClientHeight = 446;

} // namespace

TFMain::TFMain(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FMain"));
    setWindowTitle(QStringLiteral("Quorvel"));
    setFont(DefaultFont());
    // The designed outer size less a standard frame; the window always keeps it.
    setFixedSize(ClientWidth, ClientHeight);
    move(94, 108);
    // The window itself never takes the focus by a click: a click on the
    // drawing area, a panel or a label must not take it from a count field.
    setFocusPolicy(Qt::NoFocus);
    CreateControls();
    // The gate is handed the Manual box and the speed slider, so CreateControls must have made
    // them by now.
    Gate = new TStepGate(CBManual, TBSpeed, this);
    // The blockers filter after the count fields' own filter is installed,
    // so that they see every event first.
    ConnectHandlers();
    formInput_ = new TInputBlocker(this);
    panel1Input_ = new TInputBlocker(Panel1);
    FormCreate();
}

TFMain::~TFMain() = default;

void TFMain::CreateControls()
{
    IVisual = new TImage(this);
    IVisual->setObjectName(QStringLiteral("IVisual"));
    IVisual->setGeometry(16, 24, 737, 281);

    Panel1 = TControlMaker::Panel(this, "Panel1", QRect(16, 320, 737, 49));
    BRandomHeap = TControlMaker::Button(Panel1, "BRandomHeap", QStringLiteral("Create heap with              elements"),
                             QRect(24, 8, 193, 33));
    BUnion = TControlMaker::Button(Panel1, "BUnion", QStringLiteral("Unify with heap with             elements"),
                        QRect(231, 8, 194, 33));
    BDelmin = TControlMaker::Button(Panel1, "BDelmin", QStringLiteral("Extract minimum"), QRect(584, 8, 129, 33));
    // Both count fields are made after the buttons they lie on, so that as later siblings they are
    // stacked above them: ENodeN1 spans x 128 to 153 inside BRandomHeap's 24 to 217.
    ENodeN1 = TControlMaker::CountField(Panel1, "ENodeN1", QRect(128, 12, 25, 21));
    ENodeN2 = TControlMaker::CountField(Panel1, "ENodeN2", QRect(344, 12, 25, 21));
    BAdd = TControlMaker::Button(Panel1, "BAdd", QStringLiteral("Add element"), QRect(440, 8, 129, 33));
    // These three handlers use CurrentHeap, so their buttons stay off until ShowNewHeap has set
    // one.
    BUnion->setEnabled(false);
    BDelmin->setEnabled(false);
    BAdd->setEnabled(false);

    Panel2 = TControlMaker::Panel(this, "Panel2", QRect(16, 368, 737, 57));
    Label3 = new QLabel(QStringLiteral("speed:"), Panel2);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(81, 24, 32, 13);
    TBSpeed = new QSlider(Qt::Vertical, Panel2);
    TBSpeed->setObjectName(QStringLiteral("TBSpeed"));
    TBSpeed->setGeometry(120, 1, 9, 52);
    TBSpeed->setRange(0, 50);
    TBSpeed->setValue(10);
    TBSpeed->setTickInterval(1);
    TBSpeed->setTickPosition(QSlider::TicksRight);
    TBSpeed->setPageStep(5);
    // 0 at the top and 50 at the bottom, with the keys moving the same way.
    TBSpeed->setInvertedAppearance(true);
    TBSpeed->setInvertedControls(true);
    CBManual = new QCheckBox(QStringLiteral("Manual"), Panel2);
    CBManual->setObjectName(QStringLiteral("CBManual"));
    CBManual->setGeometry(152, 8, 73, 17);
    BName = TControlMaker::Button(Panel2, "BName", QStringLiteral("Next step"), QRect(152, 30, 65, 25));
    BAbout = TControlMaker::Button(Panel2, "BAbout", QStringLiteral("About"), QRect(536, 8, 81, 33));
    BQuit = TControlMaker::Button(Panel2, "BQuit", QStringLiteral("Quit"), QRect(632, 8, 81, 33));
    BHelp = TControlMaker::Button(Panel2, "BHelp", QStringLiteral("Help"), QRect(440, 8, 81, 33));

    // Each call places the second widget right after the first, so the pairs must be linked from
    // the front of the list to the back.
    const QList<QWidget *> tabOrder{BRandomHeap, BUnion, BDelmin, ENodeN1, ENodeN2, BAdd,
                                    TBSpeed, CBManual, BName, BAbout, BQuit, BHelp};
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void TFMain::ConnectHandlers()
{
    const auto on = [this](auto *sender, auto signal, void (TFMain::*handler)()) {
        connect(sender, signal, this, Guarded([this, sender, handler] {
            // An assistive tool's press action clicks the button without an
            // event the input filters could refuse; it meets the same refusal.
            if constexpr (std::is_base_of_v<QAbstractButton, std::remove_pointer_t<decltype(sender)>>) {
                if (TInputBlocker::Refuses(sender))
                    return;
            }
            (this->*handler)();
        }));
    };
    on(BRandomHeap, &QPushButton::clicked, &TFMain::BRandomHeapClick);
    on(BUnion, &QPushButton::clicked, &TFMain::BUnionClick);
    on(BAdd, &QPushButton::clicked, &TFMain::BAddClick);
    on(BDelmin, &QPushButton::clicked, &TFMain::BDelminClick);
    on(BName, &QPushButton::clicked, &TFMain::BNameClick);
    on(BQuit, &QPushButton::clicked, &TFMain::BQuitClick);
    on(BAbout, &QPushButton::clicked, &TFMain::BAboutClick);
    on(BHelp, &QPushButton::clicked, &TFMain::BHelpClick);
    on(ENodeN1, &QLineEdit::textChanged, &TFMain::ENodeN1Change);
    on(ENodeN2, &QLineEdit::textChanged, &TFMain::ENodeN2Click);
    ENodeN1->installEventFilter(this);
    ENodeN2->installEventFilter(this);
}

void TFMain::FormCreate()
{
    TRandomSource::SeedFromClock();
    CellSize = 38;
    NodeRadius = 15;
    // CheckCountText and Unite both read this limit, so a new value applies to typing as well as
    // to the size of a united heap.
    MaxElements = 35;
    DevicePixelRatio = devicePixelRatioF();
}

void TFMain::SetDialogs(TAboutSource about, THelpSource help)
{
    // While a source is empty, the button that uses it does nothing.
    about_ = std::move(about);
    help_ = std::move(help);
}

void TFMain::SetFormEnabled(bool enabled)
{
    // BAboutClick turns input off, but neither it nor ShowModal turns it on again; that is left to
    // the EnableMain signal of TFAbout.
    formInput_->SetEnabled(enabled);
}

bool TFMain::FormEnabled() const
{
    return formInput_->Enabled();
}

void TFMain::wait()
{
    Gate->Wait();
}

void TFMain::ShowPicture()
{
    TCanvas &canvas = IVisual->Canvas();
    // The area is wiped first, or parts of a wider earlier picture, such as a second heap drawn
    // beside the first, would remain.
    canvas.FillRect(NodeRadius, NodeRadius, IVisual->width(), IVisual->height());
    canvas.Draw(NodeRadius, NodeRadius, CurrentHeap->Picture);
}

void TFMain::ShowHeap()
{
    // Picture is rendered anew from the heap's present state; ShowPicture alone draws it as it
    // last was.
    CurrentHeap->Render();
    ShowPicture();
}

void TFMain::BRandomHeapClick()
{
    // The field's check limits the number to 0..MaxElements, so the narrowing cast below loses
    // nothing. An empty field gives a heap of 0 elements.
    const std::int32_t n = CountValue(ENodeN1->text());
    ShowNewHeap(std::make_unique<THeap>(static_cast<std::uint16_t>(n)), TCommandKind::Create);
}

void TFMain::ShowNewHeap(std::unique_ptr<THeap> heap, TCommandKind kind)
{
    // The kind must be set before the callbacks can run, since they dereference command_. It is
    // not cleared when the command ends.
    command_ = kind;
    Reports.CommandStarted.Notify(kind);
    CurrentHeap = std::move(heap);
    // Consolidation has already laid the heap out when it reports a link.
    CurrentHeap->OnLink = [this] {
        ShowPicture();
        ReportHeapEvent();
        wait();
    };
    // The event is only stored here; ReportHeapEvent passes it on once the picture is drawn. A
    // second event arriving before that replaces the first.
    CurrentHeap->OnEvent = [this](const TStepEvent &event) { heapEvent_ = event; };
    CurrentHeap->OnLinkPlanned = [this](const TLinkedEvent &link) { Reports.StepComing.Notify(*command_, link); };
    CurrentHeap->Render();
    TCanvas &canvas = IVisual->Canvas();
    // This short line from (2, 30) to (15, 30) is drawn only here. ShowPicture wipes from x = 15
    // onwards, so the part to the left survives later steps.
    canvas.MoveTo(2, 2 * NodeRadius);
    canvas.LineTo(NodeRadius, 2 * NodeRadius);
    canvas.FillRect(NodeRadius, NodeRadius, IVisual->width(), IVisual->height());
    canvas.Draw(NodeRadius, NodeRadius, CurrentHeap->Picture);
    BDelmin->setEnabled(true);
    BUnion->setEnabled(true);
    BAdd->setEnabled(true);
    Report(TCreatedEvent{CurrentHeap->Count, CurrentHeap->Degrees()});
}

void TFMain::Report(const TStepEvent &event)
{
    if (command_)
        Reports.StepShown.Notify(*command_, event);
}

void TFMain::ReportFinishing()
{
    // Built only for a listener: without one the command's end costs nothing more.
    if (!Reports.StepComing.Empty())
        Reports.StepComing.Notify(*command_, TFinishedEvent{CurrentHeap->Count, CurrentHeap->Degrees()});
}

void TFMain::ReportHeapEvent()
{
    if (heapEvent_) {
        Report(*heapEvent_);
        // Cleared so that the next step, if the heap stored no new event, does not report this one
        // again.
        heapEvent_.reset();
    }
}

void TFMain::BUnionClick()
{
    Unite(TCommandKind::Union, [](std::uint16_t count) { return std::make_unique<THeap>(count); });
}

void TFMain::BeginCommand()
{
    commandRunning_ = true;
    // Only Panel1 is blocked: Next step, the speed slider and Quit sit on Panel2 and must keep
    // working while a command pauses.
    panel1Input_->SetEnabled(false);
}

void TFMain::EndCommand()
{
    panel1Input_->SetEnabled(true);
    commandRunning_ = false;
    if (command_)
        Reports.CommandEnded.Notify(*command_);
    if (closeRequested_)
        close();
}

void TFMain::Unite(TCommandKind kind, const TSecondHeapMaker &makeSecond)
{
    // Declared first, so it is destroyed last, after the second heap; it needs a name, because a
    // temporary would end the command on this very line.
    const TCommandScope command([this] { BeginCommand(); }, [this] { EndCommand(); });
    command_ = kind;
    Reports.CommandStarted.Notify(kind);
    // Taken before the merge, for the report of the second heap.
    const std::int32_t firstCount = CurrentHeap->Count;
    const QString wanted = ENodeN2->text();
    const std::int32_t requested = CountValue(wanted);
    // With 30 elements present and "10" wanted, 40 exceeds 35, so the field is set to "5"; with 35
    // present it becomes "0". An empty field is left alone and counts as 0.
    if (!wanted.isEmpty() && requested + CurrentHeap->Count > MaxElements)
        ENodeN2->setText(QString::number(MaxElements - CurrentHeap->Count));
    // The field is read again because the step above may have lowered it. The report below still
    // carries the number first requested, so listeners can tell that it was cut.
    std::unique_ptr<THeap> second = makeSecond(static_cast<std::uint16_t>(CountValue(ENodeN2->text())));
    second->Render();
    // The second heap appears to the right of the first, past its blank last column.
    IVisual->Canvas().Draw(CurrentHeap->Picture.Width() + NodeRadius, NodeRadius, second->Picture);
    Report(TSecondHeapEvent{firstCount, requested, THeapRecord::Of(*second)});
    wait();
    second->MergeInto(*CurrentHeap);
    second.reset();
    ShowHeap();
    ReportHeapEvent();
    wait();
    // OnLink fires from inside this call, so the drawing, reporting and pausing for each link
    // happen before it returns.
    CurrentHeap->Consolidate();
    ReportFinishing();
    ShowHeap();
    // No pause follows, unlike in ExtractSteps, so Panel1 takes input again as soon as this
    // returns.
    Report(TFinishedEvent{CurrentHeap->Count, CurrentHeap->Degrees()});
}

void TFMain::BAddClick()
{
    // The field keeps this "1" afterwards. In a full heap Unite lowers it to "0" and merges an
    // empty heap.
    ENodeN2->setText(QStringLiteral("1"));
    Unite(TCommandKind::Add, [](std::uint16_t count) { return std::make_unique<THeap>(count); });
}

void TFMain::BDelminClick()
{
    // Leaves before any scope is opened, so there is no CommandStarted report, and command_ keeps
    // its earlier kind.
    if (CurrentHeap->Count <= 0) {
        // Nothing changes; only the teaching features are told why.
        Reports.StepShown.Notify(TCommandKind::Extract, TNothingToExtractEvent{});
        return;
    }
    RunCommand(TCommandKind::Extract, [this] { ExtractSteps(); });
}

void TFMain::RunCommand(TCommandKind kind, const std::function<void()> &steps)
{
    const TCommandScope command([this] { BeginCommand(); }, [this] { EndCommand(); });
    command_ = kind;
    Reports.CommandStarted.Notify(kind);
    steps();
}

void TFMain::ShowStep()
{
    ShowPicture();
    ReportHeapEvent();
    wait();
}

void TFMain::ReportComing(const TStepEvent &event)
{
    if (command_)
        Reports.StepComing.Notify(*command_, event);
}

void TFMain::ExtractSteps()
{
    // The roots and the minimum's position must be collected before ExtractMin changes the trees,
    // and only when someone listens.
    if (!Reports.StepComing.Empty()) {
        TExtractPlannedEvent planned;
        for (const auto &tree : CurrentHeap->Trees())
            planned.RootKeys.push_back(tree->Root()->Key);
        planned.MinPosition = std::int32_t(CurrentHeap->MinPosition());
        Reports.StepComing.Notify(*command_, planned);
    }
    CurrentHeap->ExtractMin();
    ShowHeap();
    ReportHeapEvent();
    wait();
    CurrentHeap->Consolidate();
    ReportFinishing();
    ShowFinished();
    // Holds the final picture while Panel1 is still blocked.
    wait();
}

void TFMain::ShowFinished()
{
    ShowHeap();
    Report(TFinishedEvent{CurrentHeap->Count, CurrentHeap->Degrees()});
}

void TFMain::BNameClick()
{
    Gate->NextStep();
}

void TFMain::BQuitClick()
{
    // The gate was given both controls, so they are reset before closing for the sake of the
    // pauses a running command still has. In that case close() is only noted, and EndCommand
    // repeats it.
    TBSpeed->setValue(0);
    CBManual->setChecked(false);
    close();
}

void TFMain::BAboutClick()
{
    // A click that reaches the window while About is still closing must not
    // lock it: the second showing would be refused, and nothing would give
    // the window its input back.
    if (!about_ || dialogShowing_)
        return;
    // Must come before the dialog is shown: EnableMain is emitted while exec() is still running,
    // so locking afterwards would never be undone.
    SetFormEnabled(false);
    ShowModal(about_());
}

void TFMain::BHelpClick()
{
    // Input is not locked here, because TFHelp has no signal like EnableMain to release it.
    if (help_ && !dialogShowing_)
        ShowModal(help_());
}

void TFMain::ShowModal(QDialog &dialog)
{
    dialogShowing_ = true;
    dialog.exec();
    dialogShowing_ = false;
}

void TFMain::ENodeN1Change()
{
    CheckCountText(ENodeN1);
}

void TFMain::ENodeN2Click()
{
    CheckCountText(ENodeN2);
}

void TFMain::ENodeN1Exit()
{
    // An empty text is allowed while the user types and becomes "0" only on leaving the field.
    if (ENodeN1->text().isEmpty())
        ENodeN1->setText(QStringLiteral("0"));
}

void TFMain::ENodeN2Exit()
{
    if (ENodeN2->text().isEmpty())
        ENodeN2->setText(QStringLiteral("0"));
}

bool TFMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        // Losing the focus to another window (a dialog opening, the user
        // switching programs) is not leaving the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == ENodeN1)
                RunGuarded([this] { ENodeN1Exit(); });
            else if (watched == ENodeN2)
                RunGuarded([this] { ENodeN2Exit(); });
        }
    } else if (event->type() == QEvent::MouseButtonRelease && watched == ENodeN2
               && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // Filter calls do not pass through Guarded connections, so each handler is wrapped here.
        RunGuarded([this] { ENodeN2Click(); });
    }
    // The event is not consumed above, so the field still does its own focus and mouse handling.
    return QWidget::eventFilter(watched, event);
}

void TFMain::FormResize()
{
    // The size hints keep most window managers from resizing the window; a
    // size forced on it from outside is undone here. Setting the size it
    // already has changes nothing, which ends the re-entry.
    if (size() != QSize(ClientWidth, ClientHeight))
        resize(ClientWidth, ClientHeight);
}

void TFMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TFMain::closeEvent(QCloseEvent *event)
{
    // Closing the last window ends every nested event loop at once, which
    // would cut the running command short; it finishes first.
    if (commandRunning_) {
        // Repeated requests share this one flag, so EndCommand closes once, though each request is
        // reported.
        closeRequested_ = true;
        event->ignore();
        Reports.CloseDeferred.Notify();
        return;
    }
    // The deferred request is used up here, so a later command's end does not close the window
    // again.
    closeRequested_ = false;
    event->accept();
}
