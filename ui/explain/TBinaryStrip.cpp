#include "TBinaryStrip.h"

#include "TBinaryText.h"
#include "TCanvas.h"

#include <QPainter>

TBinaryStrip::TBinaryStrip(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("BinaryView"));
    setFont(DefaultFont());
    setAccessibleName(QStringLiteral("Binary view"));
    Show(state_);
}

void TBinaryStrip::Show(const TBinaryState &state)
{
    state_ = state;
    picture_.reset();
    const QString spoken = TBinaryText::Spoken(state_);
    setToolTip(spoken);
    // A screen reader reads it when it comes to the strip.
    setAccessibleDescription(spoken);
    // Only queues a repaint, so the observers told next run before it.
    update();
    Shown.Notify();
}

void TBinaryStrip::Withhold(const QString &why)
{
    setToolTip(why);
    setAccessibleDescription(why);
    hide();
}

void TBinaryStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The tally is cut to the width the strip has.
    picture_.reset();
}

void TBinaryStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Picture().Draw(painter, palette().color(QPalette::WindowText));
}

const TBinaryPicture &TBinaryStrip::Picture() const
{
    if (!picture_)
        picture_.emplace(state_, font(), size());
    return *picture_;
}
