#pragma once

#include <QRect>
#include <QWidget>

#include <optional>

// A ring around one node of the drawing area's picture, drawn over the area
// on screen and never into its picture: the place the node dialog's list
// is on, so that the user sees which copy of a key each entry names. It
// covers the area exactly, lets every click through and takes no focus.
class TPlaceMark : public QWidget {
public:
    explicit TPlaceMark(QWidget *area);

    // Rings the node whose circle has this bounding square, in the area's
    // pixels; none hides the ring.
    void Mark(std::optional<QRect> circle);
    std::optional<QRect> Marked() const { return circle_; }

    static constexpr QRgb Colour = 0xff005ac8u;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<QRect> circle_;
};
