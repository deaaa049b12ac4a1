#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <vector>

// The legend of one of the cost plot's charts, drawn by the plot itself
// rather than by the charting library, whose legend loses its entries when
// a chart that was never shown is drawn onto a page. Each entry is a
// sample as long as a word, so that solid, dashed and dotted lines are told
// apart, and a bar, a filled circle and a hollow square look as they do in
// the chart. The entries stand in a grid of the given number of columns.
class TCostLegend : public QWidget {
public:
    enum class TSample { Bar, Circle, HollowSquare, Line };

    struct TEntry {
        QString Name;
        TSample Sample = TSample::Line;
        QColor Colour;
        Qt::PenStyle Style = Qt::SolidLine;
    };

    TCostLegend(std::vector<TEntry> entries, int columns, QWidget *parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int Rows() const;
    int RowHeight() const;

    std::vector<TEntry> entries_;
    int columns_;
};
