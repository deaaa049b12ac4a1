#include "TImage.h"

#include <QPainter>

TImage::TImage(QWidget *parent)
    : QWidget(parent)
{
}

TCanvas &TImage::Canvas()
{
    if (!picture_) {
        // At the ratio the model draws its pictures at, not the widget's own:
        // the two would differ on a screen of another ratio, and pictures of
        // different ratios cannot be copied onto each other. There the
        // painter scales the finished picture instead.
        picture_ = std::make_unique<TBitmap>();
        picture_->SetWidth(width());
        picture_->SetHeight(height());
    }
    // The caller draws once this returns; the repaint happens later, at the
    // next processing of events, and so shows the finished drawing.
    update();
    return picture_->Canvas();
}

void TImage::paintEvent(QPaintEvent *)
{
    if (!picture_)
        return;
    // The image carries its ratio, so the painter maps it onto the widget's
    // logical size, which at the widget's own ratio is pixel for pixel.
    QPainter painter(this);
    painter.drawImage(0, 0, picture_->Image());
}
