#include "TGlideOverlay.h"

#include "ErrorBox.h"
#include "TAreaRecord.h"

#include <QEasingCurve>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>

#include <utility>

TGlideOverlay::TGlideOverlay(QWidget *picture)
    : QWidget(picture)
    , animation_(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("GlideOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Opaque, so that the picture below, covered whole, is not painted
    // under every frame.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    hide();
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setEasingCurve(QEasingCurve::InOutCubic);
    connect(animation_, &QVariantAnimation::valueChanged, this, Guarded([this] { Advance(); }));
    connect(animation_, &QVariantAnimation::finished, this, Guarded([this] {
        frames_.Finish();
        hide();
        emit Ended();
    }));
}

TGlideOverlay::~TGlideOverlay() = default;

void TGlideOverlay::Play(TGlidePlan plan, int milliseconds, const QImage &first)
{
    // Stopped first, so that the finished glide's end is not reported.
    animation_->stop();
    setGeometry(parentWidget()->rect());
    frames_.Start(std::move(plan), Ratio(), first, Extent ? Extent() : QSize(AreaWidth, AreaHeight));
    // Under every other mark over the picture, which must stay in sight.
    lower();
    show();
    animation_->setDuration(std::max(milliseconds, 1));
    animation_->start();
    update();
    // What the frames after the first need, drawn once the first is out
    // (the paint is a posted event, handled before timers) and while the
    // animation waits for its next tick.
    QTimer::singleShot(0, this, Guarded([this] { frames_.Prepare(); }));
}

void TGlideOverlay::Stop()
{
    animation_->stop();
    frames_.Finish();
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
    return frames_.Frame();
}

double TGlideOverlay::Ratio() const
{
    if (PixelRatio)
        return PixelRatio();
    return width() * devicePixelRatioF() / AreaWidth;
}

void TGlideOverlay::Advance()
{
    if (!frames_.Started() || !Playing())
        return;
    const QRect changed = frames_.Advance(Progress());
    if (changed.isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    update(QRectF(changed.x() / ratio, changed.y() / ratio, changed.width() / ratio, changed.height() / ratio)
               .toAlignedRect());
}

void TGlideOverlay::paintEvent(QPaintEvent *event)
{
    if (!frames_.Started())
        return;
    ++painted_;
    // One device pixel of the frame to one pixel of the screen, and only
    // where the screen asks for, so that the copy is a plain one.
    const QImage &frame = frames_.Frame();
    const qreal ratio = devicePixelRatioF();
    const QRect exposed = event->rect();
    QPainter painter(this);
    const QRect wanted = QRectF(exposed.x() * ratio, exposed.y() * ratio, exposed.width() * ratio,
                                exposed.height() * ratio)
                             .toAlignedRect();
    const QRect source = wanted & frame.rect();
    if (source != wanted)
        painter.fillRect(exposed, Qt::white);
    if (!source.isEmpty())
        painter.drawImage(QRectF(source.x() / ratio, source.y() / ratio, source.width() / ratio,
                                 source.height() / ratio),
                          frame, source);
}
