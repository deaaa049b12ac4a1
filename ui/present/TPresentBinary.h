#pragma once

#include "TBinaryPicture.h"
#include "TCommandTally.h"

#include <QWidget>

#include <optional>

// The binary view of the presentation view: the very layout of the main
// window's binary view (TBinaryPicture of its 560 x 18 strip) painted at
// a larger scale, so that its boxes, digits and arrows are drawn sharp at
// the size the room needs, and say exactly what the main window's say.
// The view paints it itself, in colours of at least 4.5 : 1 against what
// they stand on, and with each digit sized to the room it has, so that an
// order's digit never reaches its box and a box's digit stays inside it.
class TPresentBinary : public QWidget {
public:
    explicit TPresentBinary(QWidget *parent);

    void Show(const TBinaryState &state);
    const TBinaryState &State() const { return state_; }
    // Logical pixels of the view per pixel of the main window's strip; the
    // widget takes the strip's size times the scale.
    void SetScale(double scale);
    double Scale() const { return scale_; }

    // The strip's size in the main window, which the layout is made for.
    static constexpr int StripWidth = 560;
    static constexpr int StripHeight = TBinaryPicture::Rows;

    // The view's colours, for its table of contrasts.
    static constexpr QRgb Text = 0xff000000u;
    static constexpr QRgb Background = 0xffffffffu;
    static constexpr QRgb EmptyBorder = 0xff767676u;
    static constexpr QRgb EmptyDigit = 0xff595959u;
    static constexpr QRgb LitFill = TBinaryPicture::LitFill;
    static constexpr QRgb LitDigit = 0xff000000u;
    static constexpr QRgb CarryFill = 0xffb3361au;
    static constexpr QRgb CarryDigit = 0xffffffffu;
    static constexpr QRgb NewestCarry = 0xffb3361au;
    static constexpr QRgb EarlierCarry = 0xff767676u;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TBinaryState state_;
    double scale_ = 1.0;
    std::optional<TBinaryPicture> picture_;
};
