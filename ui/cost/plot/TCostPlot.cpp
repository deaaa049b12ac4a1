#include "TCostPlot.h"

#include "TCostLegend.h"
#include "TCostTexts.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// The heap on display in blue, the lazy heap in orange, the points darker
// than the bars so that a point on top of its own bar stays visible.
const QColor EagerColour(0x2a, 0x6f, 0xb0);
const QColor LazyColour(0xe0, 0x7b, 0x20);
const QColor EagerPointColour(0x10, 0x2e, 0x52);
const QColor LazyPointColour(0x8a, 0x3f, 0x00);
// The bar of the command on display.
const QColor MarkedEagerColour(0x7d, 0xb8, 0xf0);
// Lighter than the plain bars, as the marked eager shade is. Both are used as selected colours and
// so appear only on the bar that Show selects.
const QColor MarkedLazyColour(0xf6, 0xc0, 0x8a);

// The series has no parent here; the chart it is added to takes ownership.
QLineSeries *Line(const QString &name, const QColor &colour, Qt::PenStyle style, qreal width)
{
    auto *series = new QLineSeries;
    series->setName(name);
    QPen pen(colour, width, style);
    series->setPen(pen);
    return series;
}

// Filled points, or hollow ones drawn larger, so that where both heaps'
// points fall on one place the filled one shows inside the hollow one.
QScatterSeries *Points(const QString &name, const QColor &colour, QScatterSeries::MarkerShape shape, bool hollow)
{
    auto *series = new QScatterSeries;
    series->setName(name);
    series->setMarkerShape(shape);
    series->setMarkerSize(hollow ? 12 : 7);
    series->setPen(QPen(colour, hollow ? 2 : 1));
    series->setBrush(hollow ? QBrush(Qt::NoBrush) : QBrush(colour));
    return series;
}

QChart *Chart(const QString &title)
{
    auto *chart = new QChart;
    chart->setTitle(title);
    // Each step redraws the plot: an animation would lag behind the steps.
    chart->setAnimationOptions(QChart::NoAnimation);
    // The plot draws the legends itself (TCostLegend).
    chart->legend()->hide();
    chart->setMargins(QMargins(4, 4, 4, 4));
    return chart;
}

QChartView *View(QChart *chart, QWidget *parent)
{
    auto *view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    // The plot answers no key, and the table below holds its figures for
    // the keyboard: Tab passes it by. A screen reader still names it.
    view->setFocusPolicy(Qt::NoFocus);
    // Taken from the chart, so the title must be set before the view is made.
    view->setAccessibleName(chart->title());
    return view;
}

// A horizontal axis over the commands drawn, the first at 0, labelled with
// command numbers at no more than about a dozen places.
void LabelCommands(QCategoryAxis &axis, const std::vector<TCommandCost> &rows, std::size_t first)
{
    // Show calls this again on the same axis, and a category axis ignores a label it already has,
    // so the old ones go first.
    for (const QString &label : axis.categoriesLabels())
        axis.remove(label);
    // first must not exceed the number of rows, or this unsigned difference wraps.
    const std::size_t count = rows.size() - first;
    // Bars are centred on whole numbers, so half a step on either side keeps the outer ones uncut:
    // 35 commands give -0.5 to 34.5. With no commands the range is -0.5 to 0.5 and not empty.
    axis.setRange(-0.5, std::max<double>(double(count) - 0.5, 0.5));
    // Takes the smallest step that needs no more than 12 labels: for 35 commands, 1 and 2 reach
    // only 12 and 24, so it is 5. Beyond 240 commands the step stays at 20.
    std::size_t every = 1;
    for (const std::size_t step : {1, 2, 5, 10, 20}) {
        every = step;
        if (count <= 12 * step)
            break;
    }
    for (std::size_t i = 0; i < count; ++i) {
        // Labels follow the command's own number, so they fall on round values wherever the drawn
        // part begins. With a step of 5 and consecutive numbers from 8, the first label is 10, at
        // x = 2.
        const std::int64_t number = rows[first + i].CommandNumber;
        if (number % std::int64_t(every) == 0 || (every > 1 && i == 0 && count < every))
            axis.append(QString::number(number), double(i));
    }
}

// Zero is kept in the range and the top is at least 1, so that a plot with no rows or only zeros
// still has an axis with some length. Costs from -2 to 7 keep both ends before the rounding to
// even ticks.
void Range(QValueAxis &axis, double low, double high)
{
    axis.setRange(std::min(low, 0.0), std::max(high, 1.0));
    axis.applyNiceNumbers();
}

} // namespace

TCostPlot::TCostPlot(QWidget *parent)
    : QWidget(parent)
    , costs_(Chart(QStringLiteral("Cost of each command: actual (bars), amortised (points)")))
    , totals_(Chart(QStringLiteral("Running totals, and \u03a6")))
{
    setObjectName(QStringLiteral("CostPlot"));
    setAccessibleName(QStringLiteral("Cost plot"));

    eagerActual_ = new QBarSet(QStringLiteral("Actual"));
    eagerActual_->setColor(EagerColour);
    eagerActual_->setBorderColor(EagerColour);
    eagerActual_->setSelectedColor(MarkedEagerColour);
    lazyActual_ = new QBarSet(QStringLiteral("Lazy actual"));
    lazyActual_->setColor(LazyColour);
    lazyActual_->setBorderColor(LazyColour);
    lazyActual_->setSelectedColor(MarkedLazyColour);
    auto *bars = new QBarSeries;
    bars->append(eagerActual_);
    bars->append(lazyActual_);
    bars->setBarWidth(0.8);
    eagerAmortised_ =
        Points(QStringLiteral("Amortised"), EagerPointColour, QScatterSeries::MarkerShapeCircle, false);
    lazyAmortised_ =
        Points(QStringLiteral("Lazy amortised"), LazyPointColour, QScatterSeries::MarkerShapeRectangle, true);
    costs_->addSeries(bars);
    // The filled points over the hollow ones.
    costs_->addSeries(lazyAmortised_);
    costs_->addSeries(eagerAmortised_);
    costsX_ = new QCategoryAxis;
    costsX_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    costsX_->setTitleText(QStringLiteral("command"));
    costsY_ = new QValueAxis;
    costsY_->setLabelFormat(QStringLiteral("%d"));
    costsY_->setTitleText(QStringLiteral("units"));
    costs_->addAxis(costsX_, Qt::AlignBottom);
    costs_->addAxis(costsY_, Qt::AlignLeft);
    for (QAbstractSeries *series : costs_->series()) {
        series->attachAxis(costsX_);
        series->attachAxis(costsY_);
    }

    eagerTotalActual_ = Line(QStringLiteral("Total actual"), EagerColour, Qt::SolidLine, 2);
    eagerTotalAmortised_ = Line(QStringLiteral("Total amortised"), EagerColour, Qt::DashLine, 2);
    lazyTotalActual_ = Line(QStringLiteral("Lazy total actual"), LazyColour, Qt::SolidLine, 2);
    lazyTotalAmortised_ = Line(QStringLiteral("Lazy total amortised"), LazyColour, Qt::DashLine, 2);
    eagerPhi_ = Line(QStringLiteral("\u03a6"), EagerPointColour, Qt::DotLine, 2.5);
    lazyPhi_ = Line(QStringLiteral("Lazy \u03a6"), LazyPointColour, Qt::DotLine, 2.5);
    totalsX_ = new QCategoryAxis;
    totalsX_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    totalsX_->setTitleText(QStringLiteral("command"));
    totalsY_ = new QValueAxis;
    totalsY_->setLabelFormat(QStringLiteral("%d"));
    totalsY_->setTitleText(QStringLiteral("units so far"));
    phiY_ = new QValueAxis;
    phiY_->setLabelFormat(QStringLiteral("%d"));
    phiY_->setTitleText(QStringLiteral("\u03a6"));
    totals_->addAxis(totalsX_, Qt::AlignBottom);
    totals_->addAxis(totalsY_, Qt::AlignLeft);
    totals_->addAxis(phiY_, Qt::AlignRight);
    for (QLineSeries *series : {eagerTotalActual_, eagerTotalAmortised_, lazyTotalActual_, lazyTotalAmortised_}) {
        totals_->addSeries(series);
        series->attachAxis(totalsX_);
        series->attachAxis(totalsY_);
    }
    for (QLineSeries *series : {eagerPhi_, lazyPhi_}) {
        totals_->addSeries(series);
        series->attachAxis(totalsX_);
        series->attachAxis(phiY_);
    }

    costsView_ = View(costs_, this);
    totalsView_ = View(totals_, this);
    using TEntry = TCostLegend::TEntry;
    using TSample = TCostLegend::TSample;
    costsLegend_ = new TCostLegend({TEntry{QStringLiteral("Actual"), TSample::Bar, EagerColour},
                                    TEntry{QStringLiteral("Lazy actual"), TSample::Bar, LazyColour},
                                    TEntry{QStringLiteral("Amortised"), TSample::Circle, EagerPointColour},
                                    TEntry{QStringLiteral("Lazy amortised"), TSample::HollowSquare, LazyPointColour}},
                                   4, this);
    costsLegend_->setObjectName(QStringLiteral("CostsLegend"));
    totalsLegend_ = new TCostLegend(
        {TEntry{QStringLiteral("Total actual"), TSample::Line, EagerColour, Qt::SolidLine},
         TEntry{QStringLiteral("Total amortised"), TSample::Line, EagerColour, Qt::DashLine},
         TEntry{QStringLiteral("\u03a6"), TSample::Line, EagerPointColour, Qt::DotLine},
         TEntry{QStringLiteral("Lazy total actual"), TSample::Line, LazyColour, Qt::SolidLine},
         TEntry{QStringLiteral("Lazy total amortised"), TSample::Line, LazyColour, Qt::DashLine},
         TEntry{QStringLiteral("Lazy \u03a6"), TSample::Line, LazyPointColour, Qt::DotLine}},
        3, this);
    totalsLegend_->setObjectName(QStringLiteral("TotalsLegend"));
    wherePays_ = new QLabel(TCostTexts::NoCommand(), this);
    wherePays_->setObjectName(QStringLiteral("WhereEachPays"));
    wherePays_->setWordWrap(true);
    wherePays_->setTextFormat(Qt::PlainText);
    // White like the charts, so that a picture of the plot is all of a piece.
    wherePays_->setAutoFillBackground(true);
    QPalette white = wherePays_->palette();
    white.setColor(QPalette::Window, Qt::white);
    wherePays_->setPalette(white);
    wherePays_->setContentsMargins(8, 2, 8, 4);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(costsView_, 5);
    layout->addWidget(costsLegend_);
    layout->addWidget(totalsView_, 4);
    layout->addWidget(totalsLegend_);
    layout->addWidget(wherePays_);
    setMinimumSize(560, 480);
    Show({}, -1);
}

void TCostPlot::Show(const std::vector<TCommandCost> &rows, std::ptrdiff_t marked)
{
    const std::size_t first = rows.size() > std::size_t(MaxCommands) ? rows.size() - std::size_t(MaxCommands) : 0;
    QList<qreal> eagerBars;
    QList<qreal> lazyBars;
    QList<QPointF> eagerPoints, lazyPoints, eagerActual, eagerAmortised, lazyActual, lazyAmortised, eagerPhi, lazyPhi;
    double low = 0;
    double high = 0;
    double totalHigh = 0;
    double phiHigh = 0;
    for (std::size_t i = first; i < rows.size(); ++i) {
        const TCommandCost &row = rows[i];
        const double x = double(i - first);
        eagerBars.append(row.Eager.Actual);
        lazyBars.append(row.Lazy.Actual);
        // Each point over its own bar: of the two bars of a command, which
        // share 0.8 of a step, the heap shown's is the left one.
        eagerPoints.append(QPointF(x - 0.2, row.Eager.Amortised()));
        lazyPoints.append(QPointF(x + 0.2, row.Lazy.Amortised()));
        eagerActual.append(QPointF(x, double(row.EagerTotal.Actual)));
        eagerAmortised.append(QPointF(x, double(row.EagerTotal.Amortised)));
        lazyActual.append(QPointF(x, double(row.LazyTotal.Actual)));
        lazyAmortised.append(QPointF(x, double(row.LazyTotal.Amortised)));
        eagerPhi.append(QPointF(x, row.Eager.PhiAfter));
        lazyPhi.append(QPointF(x, row.Lazy.PhiAfter));
        low = std::min({low, double(row.Eager.Amortised()), double(row.Lazy.Amortised())});
        high = std::max({high, double(row.Eager.Actual), double(row.Lazy.Actual), double(row.Eager.Amortised()),
                         double(row.Lazy.Amortised())});
        totalHigh = std::max({totalHigh, double(row.EagerTotal.Actual), double(row.EagerTotal.Amortised),
                              double(row.LazyTotal.Actual), double(row.LazyTotal.Amortised)});
        phiHigh = std::max({phiHigh, double(row.Eager.PhiAfter), double(row.Lazy.PhiAfter)});
    }
    for (QBarSet *set : {eagerActual_, lazyActual_}) {
        set->deselectAllBars();
        set->remove(0, set->count());
    }
    eagerActual_->append(eagerBars);
    lazyActual_->append(lazyBars);
    if (marked >= std::ptrdiff_t(first) && marked < std::ptrdiff_t(rows.size())) {
        eagerActual_->selectBar(int(marked - std::ptrdiff_t(first)));
        lazyActual_->selectBar(int(marked - std::ptrdiff_t(first)));
    }
    eagerAmortised_->replace(eagerPoints);
    lazyAmortised_->replace(lazyPoints);
    eagerTotalActual_->replace(eagerActual);
    eagerTotalAmortised_->replace(eagerAmortised);
    lazyTotalActual_->replace(lazyActual);
    lazyTotalAmortised_->replace(lazyAmortised);
    eagerPhi_->replace(eagerPhi);
    lazyPhi_->replace(lazyPhi);
    const bool shown = marked >= 0 && marked < std::ptrdiff_t(rows.size());
    wherePays_->setText(shown ? TCostTexts::CommandSentence(rows[std::size_t(marked)]) : TCostTexts::NoCommand());
    LabelCommands(*costsX_, rows, first);
    LabelCommands(*totalsX_, rows, first);
    Range(*costsY_, low, high);
    Range(*totalsY_, 0, totalHigh);
    Range(*phiY_, 0, phiHigh);
}

QImage TCostPlot::Picture()
{
    // Wide enough for a slide: the plot is drawn again at a larger scale
    // rather than its pixels stretched.
    const double scale = std::max(devicePixelRatioF(), double(MinPictureWidth) / std::max(1, width()));
    QImage picture(QSize(int(std::ceil(width() * scale)), int(std::ceil(height() * scale))),
                   QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    render(&painter);
    painter.end();
    return picture;
}

bool TCostPlot::WriteSvg(QIODevice &device)
{
    QSvgGenerator svg;
    svg.setOutputDevice(&device);
    svg.setSize(size());
    // With the view box equal to the widget's rectangle, one unit of the drawing is one widget
    // pixel.
    svg.setViewBox(rect());
    svg.setTitle(QStringLiteral("Cost plot"));
    svg.setDescription(TCostTexts::WhereEachPays());
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    render(&painter);
    // The generator writes its output when painting ends, so this result counts as well as that of
    // begin.
    return painter.end();
}

void TCostPlot::Render(QPainter &painter, const QRectF &target)
{
    // A plot never shown, as for a handout written before the view opened,
    // has not been laid out yet.
    if (!isVisible()) {
        // Only ever enlarges the widget. The layout is then run by hand, since the sizes of the
        // charts inside, and the width and height used for the scale below, must be settled before
        // painting.
        resize(size().expandedTo(QSize(640, 560)));
        layout()->activate();
    }
    painter.save();
    // The smaller ratio fits the whole plot in without distorting it. A plot of 640 by 560 in a
    // target of 320 by 400 is scaled by 0.5 to 320 by 280, at the top left, with 120 left free
    // below.
    const double scale = std::min(target.width() / width(), target.height() / height());
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    render(&painter);
    painter.restore();
}
