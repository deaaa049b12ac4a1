#include "TCostPage.h"

#include "CostColumns.h"
#include "TCanvas.h"
#include "TCostTexts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace TCostPage {

namespace {

QFont Font(double points, bool bold = false)
{
    QFont font = DefaultFont();
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The columns' headings as the cost view's table has them, but the
// command's number headed "No.": in the handout a line that starts with
// "Command " is a command's heading.
QStringList Headers()
{
    QStringList headers{QStringLiteral("No.")};
    for (int column = 1; column < CostColumnCount; ++column)
        headers << CostColumnHeader(column);
    return headers;
}

QStringList Cells(const TCommandCost &row)
{
    QStringList cells;
    for (int column = 0; column < CostColumnCount; ++column)
        cells << CostCell(row, column);
    return cells;
}

// Each column's width: at least its longest word in the heading and its
// widest cell, so that no heading is cut or runs into the next; the page's
// width left over is shared out evenly.
std::vector<double> Widths(QPainter &painter, double width, const QStringList &headers,
                           const std::vector<TCommandCost> &rows, const QFont &headerFont, const QFont &cellFont)
{
    const QFontMetricsF header(headerFont, painter.device());
    const QFontMetricsF cell(cellFont, painter.device());
    const double padding = cell.horizontalAdvance(QStringLiteral("  "));
    std::vector<double> widths;
    for (int column = 0; column < CostColumnCount; ++column) {
        double need = 0;
        for (const QString &word : headers.value(column).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            need = std::max(need, header.horizontalAdvance(word));
        for (const TCommandCost &row : rows)
            need = std::max(need, cell.horizontalAdvance(CostCell(row, column)));
        widths.push_back(need + padding);
    }
    double total = 0;
    for (const double w : widths)
        total += w;
    for (double &w : widths)
        w = total > width ? w * width / total : w + (width - total) / double(widths.size());
    return widths;
}

// Draws one row of cells from y and returns its height.
double Row(QPainter &painter, const std::vector<double> &widths, double y, const QStringList &cells,
           const QFont &font)
{
    painter.setFont(font);
    double height = 0;
    double x = 0;
    std::vector<QRectF> boxes;
    const double padding = QFontMetricsF(font, painter.device()).horizontalAdvance(QStringLiteral(" "));
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const double columnWidth = widths[i] - padding;
        const QRectF box = painter.boundingRect(QRectF(x, y, columnWidth, 1e6), Qt::TextWordWrap,
                                                cells.value(qsizetype(i)));
        height = std::max(height, box.height());
        boxes.emplace_back(x, y, columnWidth, 0);
        x += widths[i];
    }
    for (std::size_t i = 0; i < widths.size(); ++i) {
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
    text(TCostTexts::LazyPotential() + QLatin1Char(' ') + TCostTexts::LazyPotentialReason(), Font(9), gap * 0.5);
    text(TCostTexts::Amortised() + QLatin1Char(' ') + TCostTexts::Bounds(), Font(9), gap * 0.5);
    text(TCostTexts::WhereEachPays(), Font(9), gap);
    if (plot) {
        const double height = std::min(width * 0.75, (page.height() - y) * 0.6);
        plot(painter, QRectF(0, y, width, height));
        y += height + gap;
    }
    const QFont headerFont = Font(7, true);
    const QFont cellFont = Font(7);
    const QStringList headers = Headers();
    const std::vector<double> widths = Widths(painter, width, headers, rows, headerFont, cellFont);
    const auto header = [&] {
        y += Row(painter, widths, y, headers, headerFont) + gap * 0.3;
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
        y += Row(painter, widths, y, Cells(row), cellFont) * 1.15;
    }
    return true;
}

} // namespace TCostPage
