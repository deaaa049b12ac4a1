#include "TPresentBinary.h"

#include "TBinaryText.h"
#include "TCanvas.h"

#include <QPainter>

#include <cmath>

TPresentBinary::TPresentBinary(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PresentBinary"));
    setAccessibleName(QStringLiteral("Binary view"));
    SetScale(1.0);
}

void TPresentBinary::Show(const TBinaryState &state)
{
    state_ = state;
    picture_.reset();
    setAccessibleDescription(TBinaryText::Spoken(state_));
    update();
}

void TPresentBinary::SetScale(double scale)
{
    scale_ = scale;
    setFixedSize(int(std::floor(StripWidth * scale)), int(std::floor(StripHeight * scale)));
    update();
}

void TPresentBinary::paintEvent(QPaintEvent *)
{
    // Laid out for the strip's own font and size, as in the main window,
    // so that nothing is cut or placed differently; only the painter scales.
    if (!picture_)
        picture_.emplace(state_, DefaultFont(), QSize(StripWidth, StripHeight));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale_, scale_);
    picture_->Draw(painter, palette().color(QPalette::WindowText));
}
