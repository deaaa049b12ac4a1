#pragma once

#include "TBitmap.h"

#include <QWidget>

#include <memory>

// The drawing area. It shows the window's background until its canvas is
// first used; from then on it shows a white picture of its own size that
// the program draws on. What is drawn reaches the screen the next time
// pending window events are processed. The picture is made at the widget's
// device pixel ratio of that moment, so that it is shown one device pixel
// to one screen pixel.
class TImage : public QWidget {
public:
    explicit TImage(QWidget *parent);

    TCanvas &Canvas();
    // Null until the canvas is first used.
    const TBitmap *Picture() const { return picture_.get(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<TBitmap> picture_;
};
