#include "TBinaryStrip.h"

#include "TBinaryText.h"
#include "TCanvas.h"

#include <QPainter>

TBinaryStrip::TBinaryStrip(QWidget *parent)
    : QWidget(parent)
    , picture_(state_, DefaultFont(), QSize())
{
    setObjectName(QStringLiteral("BinaryView"));
    setFont(DefaultFont());
    setAccessibleName(QStringLiteral("Binary view"));
    Show(state_);
}

void TBinaryStrip::Show(const TBinaryState &state)
{
    state_ = state;
    picture_ = TBinaryPicture(state_, font(), size());
    const QString spoken = TBinaryText::Spoken(state_);
    setToolTip(spoken);
    // A changed description is announced by Qt itself.
    setAccessibleDescription(spoken);
    update();
}

void TBinaryStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The tally is cut to the width the strip has.
    picture_ = TBinaryPicture(state_, font(), size());
}

void TBinaryStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    picture_.Draw(painter, palette().color(QPalette::WindowText));
}
