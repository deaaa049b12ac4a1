#pragma once

#include "ICostPlot.h"

#include <QWidget>

class QBarSet;
class TCostLegend;
class QCategoryAxis;
class QChart;
class QChartView;
class QLabel;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

// The cost view's plot, drawn by the charting library: above, each
// command's actual cost as a bar and its amortised cost as a point; below,
// the running totals of both and Φ as lines, each chart with its legend;
// under them, the sentence that says what the command on display cost each
// heap and how Φ paid for it. The binomial heap on display is drawn in
// blue, the lazy heap in orange; the lazy heap's amortised points are hollow
// squares, larger than the eager heap's filled circles drawn over them. At most the newest MaxCommands commands up to the
// one on display are drawn, so that each bar stays wide enough to read; the
// table beside the plot holds them all.
class TCostPlot : public QWidget, public ICostPlot {
public:
    static constexpr std::ptrdiff_t MaxCommands = 60;
    // The narrowest picture Picture gives, in pixels, for a slide.
    static constexpr int MinPictureWidth = 1600;

    explicit TCostPlot(QWidget *parent);

    QWidget *Widget() override { return this; }
    void Show(const std::vector<TCommandCost> &rows, std::ptrdiff_t marked) override;
    QImage Picture() override;
    bool WriteSvg(QIODevice &device) override;
    void Render(QPainter &painter, const QRectF &target) override;

private:
    QChart *costs_;
    QChart *totals_;
    QChartView *costsView_;
    QChartView *totalsView_;
    QBarSet *eagerActual_;
    QBarSet *lazyActual_;
    QScatterSeries *eagerAmortised_;
    QScatterSeries *lazyAmortised_;
    QLineSeries *eagerTotalActual_;
    QLineSeries *eagerTotalAmortised_;
    QLineSeries *lazyTotalActual_;
    QLineSeries *lazyTotalAmortised_;
    QLineSeries *eagerPhi_;
    QLineSeries *lazyPhi_;
    QCategoryAxis *costsX_;
    QValueAxis *costsY_;
    QCategoryAxis *totalsX_;
    QValueAxis *totalsY_;
    QValueAxis *phiY_;
    TCostLegend *costsLegend_;
    TCostLegend *totalsLegend_;
    QLabel *wherePays_;
};
