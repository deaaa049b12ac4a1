#include "TCostPage.h"

#include "TCanvas.h"
#include "TCostTexts.h"
#include "TNarration.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

#include <array>

namespace TCostPage {

namespace {

QFont Font(double points, bool bold = false)
{
    QFont font = DefaultFont();
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The table's columns, as the cost view's table has them, and their share
// of the page's width: the command's name needs most. The command's number
// is headed "No.": in the handout a line that starts with "Command " is a
// command's heading.
struct TColumn {
    QString Header;
    double Share;
};

const std::array<TColumn, 13> Columns{{
    {QStringLiteral("No."), 0.075},
    {QStringLiteral("Name"), 0.19},
    {QStringLiteral("Actual"), 0.06},
    {QStringLiteral("\u03a6 before"), 0.065},
    {QStringLiteral("\u03a6 after"), 0.06},
    {QStringLiteral("Amortised"), 0.075},
    {QStringLiteral("Lazy actual"), 0.065},
    {QStringLiteral("Lazy \u03a6 after"), 0.07},
    {QStringLiteral("Lazy amortised"), 0.08},
    {QStringLiteral("Total actual"), 0.065},
    {QStringLiteral("Total amortised"), 0.08},
    {QStringLiteral("Lazy total actual"), 0.07},
    {QStringLiteral("Lazy total amortised"), 0.045},
}};

QStringList Cells(const TCommandCost &row)
{
    return {QString::number(row.CommandNumber),       TNarration::CommandName(row.Command),
            QString::number(row.Eager.Actual),        QString::number(row.Eager.PhiBefore),
            QString::number(row.Eager.PhiAfter),      QString::number(row.Eager.Amortised()),
            QString::number(row.Lazy.Actual),         QString::number(row.Lazy.PhiAfter),
            QString::number(row.Lazy.Amortised()),    QString::number(row.EagerTotal.Actual),
            QString::number(row.EagerTotal.Amortised), QString::number(row.LazyTotal.Actual),
            QString::number(row.LazyTotal.Amortised)};
}

// Draws one row of cells from y and returns its height.
double Row(QPainter &painter, double width, double y, const QStringList &cells, const QFont &font)
{
    painter.setFont(font);
    double height = 0;
    double x = 0;
    std::vector<QRectF> boxes;
    for (std::size_t i = 0; i < Columns.size(); ++i) {
        const double columnWidth = width * Columns[i].Share;
        const QRectF box = painter.boundingRect(QRectF(x, y, columnWidth * 0.95, 1e6), Qt::TextWordWrap,
                                                cells.value(qsizetype(i)));
        height = std::max(height, box.height());
        boxes.emplace_back(x, y, columnWidth * 0.95, 0);
        x += columnWidth;
    }
    for (std::size_t i = 0; i < Columns.size(); ++i) {
        QRectF box = boxes[i];
        box.setHeight(height);
        painter.drawText(box, Qt::TextWordWrap | (i == 1 ? Qt::AlignLeft : Qt::AlignRight),
                         cells.value(qsizetype(i)));
    }
    return height;
}

} // namespace

bool Draw(QPainter &painter, const QSizeF &page, const std::function<void()> &newPage,
          const std::vector<TCommandCost> &rows, const TPlot &plot)
{
    const double width = page.width();
    double y = 0;
    const auto text = [&](const QString &line, const QFont &font, double after) {
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QRectF box = painter.boundingRect(QRectF(0, y, width, 1e6), Qt::TextWordWrap, line);
        painter.drawText(QRectF(0, y, width, box.height()), Qt::TextWordWrap, line);
        y += box.height() + after;
    };
    const double gap = QFontMetricsF(Font(9), painter.device()).height() * 0.5;
    text(QStringLiteral("What it costs"), Font(14, true), gap);
    text(TCostTexts::Unit() + QLatin1Char(' ') + TCostTexts::UnitReason(), Font(9), gap * 0.5);
    text(TCostTexts::Potential() + QLatin1Char(' ') + TCostTexts::PotentialReason(), Font(9), gap * 0.5);
    text(TCostTexts::Amortised(), Font(9), gap * 0.5);
    text(TCostTexts::WhereEachPays(), Font(9), gap);
    if (plot) {
        const double height = std::min(width * 0.75, (page.height() - y) * 0.6);
        plot(painter, QRectF(0, y, width, height));
        y += height + gap;
    }
    const QFont headerFont = Font(7, true);
    const QFont cellFont = Font(7);
    QStringList headers;
    for (const TColumn &column : Columns)
        headers.append(column.Header);
    const auto header = [&] {
        y += Row(painter, width, y, headers, headerFont) + gap * 0.3;
        painter.setPen(QPen(Qt::black, 0));
        painter.drawLine(QPointF(0, y - gap * 0.15), QPointF(width, y - gap * 0.15));
    };
    painter.setPen(Qt::black);
    header();
    const double rowHeight = QFontMetricsF(cellFont, painter.device()).height() * 1.15;
    for (const TCommandCost &row : rows) {
        if (y + rowHeight > page.height()) {
            newPage();
            y = 0;
            text(QStringLiteral("What it costs, continued"), Font(8, true), gap * 0.5);
            header();
        }
        painter.setPen(Qt::black);
        y += Row(painter, width, y, Cells(row), cellFont) * 1.15;
    }
    return true;
}

} // namespace TCostPage
