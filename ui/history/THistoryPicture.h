#pragma once

#include <QImage>
#include <QWidget>

// A cover over the drawing area that shows a recorded step's picture while
// the user looks back. It has exactly the area's size and position, lets
// every mouse event through to the area (its context menu included), and is
// hidden while the area shows the newest step itself; the area's own
// picture is never touched.
class THistoryPicture : public QWidget {
public:
    explicit THistoryPicture(QWidget *area);

    // Shows the picture over the area; it carries its device pixel ratio.
    void Show(const QImage &picture);
    // Hides the cover and lets the picture go.
    void Clear();

    // The picture shown; null while hidden.
    const QImage &Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage picture_;
};
