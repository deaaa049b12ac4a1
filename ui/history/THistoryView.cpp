#include "THistoryView.h"

#include "ErrorBox.h"
#include "TAreaRecord.h"
#include "TFMain.h"
#include "THistoryPicture.h"
#include "TImage.h"
#include "TNarrationLine.h"
#include "TPixelRatioScope.h"
#include "TStepGate.h"

#include <QAction>
#include <QFrame>
#include <QPushButton>

namespace {

QPushButton *MakeButton(QWidget *panel, const char *name, const QString &caption, const QString &accessibleName,
                        const QString &tip, QRect geometry)
{
    auto *button = new QPushButton(caption, panel);
    button->setObjectName(QLatin1String(name));
    button->setAccessibleName(accessibleName);
    button->setToolTip(tip);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    // The keys (PageUp, PageDown, Left, Right) do the same anywhere in the
    // window, so the buttons stay out of the Tab order, and a click on one
    // leaves the focus where it was, in a count field too.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

THistoryView::THistoryView(TFMain &window, const TLesson &lesson, TNarrationLine &narration)
    : QObject(&window)
    , window_(window)
    , lesson_(lesson)
    , narration_(narration)
    , cursor_(lesson)
    , cover_(new THistoryPicture(window.IVisual))
{
    // The free middle of the pacing panel, x 232 to 330 of it.
    // Pointers the program's own font has: for a character it lacks the
    // toolkit would look through every font at start-up.
    BackButton = MakeButton(window.Panel2, "BHistoryBack", QStringLiteral("\u25c4"), QStringLiteral("Step back"),
                            QStringLiteral("Step back: show the step before (PageUp, Left)"), QRect(232, 16, 47, 25));
    ForwardButton =
        MakeButton(window.Panel2, "BHistoryForward", QStringLiteral("\u25ba"), QStringLiteral("Step forward"),
                   QStringLiteral("Step forward: the next step, and at the newest \"Next step\" (PageDown, Right)"),
                   QRect(283, 16, 47, 25));
    connect(BackButton, &QPushButton::clicked, this, Guarded([this] { Back(); }));
    connect(ForwardButton, &QPushButton::clicked, this, Guarded([this] { Forward(); }));

    // The keys are the keyboard's; the menu only names them.
    BackAction = new QAction(QStringLiteral("Step back\tPageUp"), this);
    BackAction->setObjectName(QStringLiteral("StepBackAction"));
    ForwardAction = new QAction(QStringLiteral("Step forward\tPageDown"), this);
    ForwardAction->setObjectName(QStringLiteral("StepForwardAction"));
    connect(BackAction, &QAction::triggered, this, Guarded([this] { Back(); }));
    connect(ForwardAction, &QAction::triggered, this, Guarded([this] { Forward(); }));

    window.Reports.CommandStarted.Subscribe([this](TCommandKind) {
        if (cursor_.LookingBack()) {
            cursor_.Newest();
            Apply(true);
        }
    });
    window.Reports.StepShown.Subscribe([this](TCommandKind, const TStepEvent &) { LeaveLookingBack(); });
    // A gate let go while looking back ("Next step" on its button, Manual
    // unticked at speed 0) means the animation goes on: it is shown again,
    // also when no further step comes, as after Extract minimum's last pause.
    connect(window.Gate, &TStepGate::Left, this, Guarded([this] {
        if (cursor_.LookingBack()) {
            cursor_.Newest();
            Apply(true);
        }
    }));
    // Quit during a held pause must let the command run out.
    window.Reports.CloseDeferred.Subscribe([this] {
        if (cursor_.LookingBack()) {
            cursor_.Newest();
            Apply(true);
        }
    });
    UpdateControls();
}

void THistoryView::Back()
{
    if (cursor_.Back())
        Apply(true);
}

void THistoryView::Forward()
{
    // At the newest step there is nothing further to look at: forward is
    // "Next step", through the same handler as the button.
    if (!cursor_.LookingBack()) {
        window_.BName->click();
        return;
    }
    if (cursor_.Forward())
        Apply(true);
}

void THistoryView::First()
{
    if (cursor_.First())
        Apply(true);
}

void THistoryView::Newest()
{
    if (cursor_.Newest())
        Apply(true);
}

QImage THistoryView::ShownPicture() const
{
    if (cursor_.LookingBack())
        return cover_->Picture();
    const TBitmap *area = window_.IVisual->Picture();
    return area ? area->Image() : QImage();
}

void THistoryView::Apply(bool sayNewest)
{
    const TLessonStep *step = cursor_.Shown();
    if (cursor_.LookingBack() && step) {
        // Drawn again at the ratio of the area's own picture, so that both
        // are the same pixel for pixel.
        const TBitmap *area = window_.IVisual->Picture();
        const TPixelRatioScope ratio(area ? area->PixelRatio() : window_.IVisual->devicePixelRatioF());
        const std::unique_ptr<TBitmap> picture = step->Area.Draw();
        cover_->Show(picture->Image());
        narration_.Say(cursor_.Text(), cursor_.LineText());
        window_.Gate->SetHeld(true);
    } else {
        cover_->Clear();
        if (sayNewest && step)
            narration_.Say(step->Narration);
        window_.Gate->SetHeld(false);
    }
    if (step && ShowBinary)
        ShowBinary(step->Binary);
    UpdateControls();
    Moved.Notify(cursor_.LookingBack() ? step : nullptr);
}

void THistoryView::LeaveLookingBack()
{
    if (cursor_.LookingBack()) {
        cursor_.Newest();
        cover_->Clear();
        window_.Gate->SetHeld(false);
        // A step the lesson does not record (Extract minimum on an empty
        // heap) leaves the binary view alone, so it is set back here.
        if (const TLessonStep *newest = cursor_.Shown(); newest && ShowBinary)
            ShowBinary(newest->Binary);
        UpdateControls();
        Moved.Notify(nullptr);
        return;
    }
    UpdateControls();
}

void THistoryView::UpdateControls()
{
    const bool canGoBack = !lesson_.Steps().empty() && cursor_.ShownIndex() > 0;
    BackButton->setEnabled(canGoBack);
    BackAction->setEnabled(canGoBack);
}
