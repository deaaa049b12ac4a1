#include "TGlideOverlay.h"

#include "ErrorBox.h"
#include "TAreaRecord.h"
#include "TBitmap.h"

#include <QEasingCurve>
#include <QPainter>
#include <QVariantAnimation>

#include <utility>

TGlideOverlay::TGlideOverlay(QWidget *picture)
    : QWidget(picture)
    , animation_(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("GlideOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    hide();
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setEasingCurve(QEasingCurve::InOutCubic);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(animation_, &QVariantAnimation::finished, this, Guarded([this] {
        plan_.reset();
        hide();
        emit Ended();
    }));
}

TGlideOverlay::~TGlideOverlay() = default;

void TGlideOverlay::Play(TGlidePlan plan, int milliseconds)
{
    // Stopped first, so that the finished glide's end is not reported.
    animation_->stop();
    plan_ = std::move(plan);
    setGeometry(parentWidget()->rect());
    // Under every other mark over the picture, which must stay in sight.
    lower();
    show();
    update();
    animation_->setDuration(std::max(milliseconds, 1));
    animation_->start();
}

void TGlideOverlay::Stop()
{
    animation_->stop();
    plan_.reset();
    hide();
}

bool TGlideOverlay::Playing() const
{
    return animation_->state() == QAbstractAnimation::Running;
}

double TGlideOverlay::Progress() const
{
    return animation_->currentValue().toDouble();
}

QImage TGlideOverlay::LastFrame() const
{
    return frame_ ? frame_->Image() : QImage();
}

double TGlideOverlay::Ratio() const
{
    if (PixelRatio)
        return PixelRatio();
    return width() * devicePixelRatioF() / AreaWidth;
}

void TGlideOverlay::paintEvent(QPaintEvent *)
{
    if (!plan_)
        return;
    const double ratio = Ratio();
    if (!frame_ || frame_->PixelRatio() != ratio) {
        frame_ = std::make_unique<TBitmap>(ratio);
        frame_->SetWidth(AreaWidth);
        frame_->SetHeight(AreaHeight);
    }
    frames_.Draw(*plan_, Progress(), *frame_);
    ++painted_;
    // The frame fills the overlay: at the ratio the picture below is drawn
    // at, one device pixel to one screen pixel.
    QPainter painter(this);
    painter.drawImage(QRectF(rect()), frame_->Image(), QRectF(frame_->Image().rect()));
}
