#include "TSmoothMoves.h"

#include "ErrorBox.h"
#include "GlideTiming.h"
#include "TFMain.h"
#include "TGlideOverlay.h"
#include "TGlidePlan.h"
#include "TLesson.h"
#include "TStepGate.h"

#include <QAction>
#include <QCheckBox>
#include <QSlider>

#include <utility>
#include <variant>

TSmoothMoves::TSmoothMoves(TFMain &window, const TLesson &lesson, QWidget *picture, bool enabled)
    : QObject(picture)
    , window_(window)
    , lesson_(lesson)
    , action_(new QAction(QStringLiteral("Smooth moves"), this))
    , overlay_(new TGlideOverlay(picture))
{
    action_->setObjectName(QStringLiteral("SmoothMovesAction"));
    action_->setCheckable(true);
    action_->setChecked(enabled);
    action_->setToolTip(QStringLiteral("Smooth moves: the nodes glide to their new places between two pauses"));
    connect(action_, &QAction::toggled, this, Guarded([this] {
        if (!Enabled())
            Stop();
        emit EnabledChanged(Enabled());
    }));

    window.Reports.StepShown.Subscribe([this](TCommandKind, const TStepEvent &event) {
        // Extract minimum on an empty heap shows nothing new and records nothing.
        if (std::holds_alternative<TNothingToExtractEvent>(event) || lesson_.Steps().empty())
            return;
        const TAreaRecord &now = lesson_.Steps().back().Area;
        const std::optional<TAreaRecord> before = std::exchange(shown_, now);
        // The picture below may show the new step by now, as the drawing
        // area does, kept for the glide that leaves it; or still the step
        // before, as a picture that is drawn again only once a glide has
        // covered it, and which then is this glide's first frame.
        const auto below = [this](const TAreaRecord &area) {
            return overlay_->Below ? overlay_->Below(area) : QImage();
        };
        QImage first = before ? below(*before) : QImage();
        if (first.isNull())
            first = shownPicture_;
        shownPicture_ = below(now);
        const int milliseconds = Milliseconds();
        // A picture that is not shown, as a closed view's, would run an
        // animation for frames no one sees.
        std::optional<TGlidePlan> plan;
        if (Enabled() && milliseconds > 0 && before && overlay_->parentWidget()->isVisible())
            plan = TGlidePlan::Between(*before, now, event);
        if (plan && plan->Moves())
            overlay_->Play(std::move(*plan), milliseconds, first);
        else
            overlay_->Stop();
    });
}

bool TSmoothMoves::Enabled() const
{
    return action_->isChecked();
}

void TSmoothMoves::SetEnabled(bool enabled)
{
    action_->setChecked(enabled);
}

void TSmoothMoves::Stop()
{
    overlay_->Stop();
}

int TSmoothMoves::Milliseconds() const
{
    const bool holds = window_.CBManual->isChecked();
    return GlideMilliseconds(holds, window_.TBSpeed->value() * TStepGate::TickMilliseconds);
}
