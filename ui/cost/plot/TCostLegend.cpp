#include "TCostLegend.h"

#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <algorithm>

namespace {

// The sample's length and the gaps, in units of the font's height.
constexpr double SampleLength = 2.4;
constexpr double Gap = 0.4;

// Says each entry as its sample shows it, for a screen reader.
QString Spoken(const TCostLegend::TEntry &entry)
{
    QString look;
    switch (entry.Sample) {
    case TCostLegend::TSample::Bar: look = QStringLiteral("bar"); break;
    case TCostLegend::TSample::Circle: look = QStringLiteral("filled circle"); break;
    case TCostLegend::TSample::HollowSquare: look = QStringLiteral("hollow square"); break;
    case TCostLegend::TSample::Line:
        look = entry.Style == Qt::DashLine ? QStringLiteral("dashed line")
               : entry.Style == Qt::DotLine ? QStringLiteral("dotted line")
                                            : QStringLiteral("solid line");
        break;
    }
    return entry.Name + QStringLiteral(": ") + look;
}

} // namespace

TCostLegend::TCostLegend(std::vector<TEntry> entries, int columns, QWidget *parent)
    : QWidget(parent)
    , entries_(std::move(entries))
    , columns_(std::max(1, columns))
{
    QStringList spoken;
    for (const TEntry &entry : entries_)
        spoken << Spoken(entry);
    setAccessibleName(QStringLiteral("Legend"));
    setAccessibleDescription(spoken.join(QStringLiteral("; ")));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // White like the charts, so that a picture of the plot is all of a piece.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

int TCostLegend::Rows() const
{
    return (int(entries_.size()) + columns_ - 1) / columns_;
}

int TCostLegend::RowHeight() const
{
    return fontMetrics().height() + 4;
}

QSize TCostLegend::sizeHint() const
{
    int widest = 0;
    for (const TEntry &entry : entries_)
        widest = std::max(widest, fontMetrics().horizontalAdvance(entry.Name));
    const int cell = widest + int(fontMetrics().height() * (SampleLength + 2 * Gap)) + 8;
    return QSize(cell * columns_, Rows() * RowHeight() + 4);
}

QSize TCostLegend::minimumSizeHint() const
{
    return QSize(100, Rows() * RowHeight() + 4);
}

void TCostLegend::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double unit = fontMetrics().height();
    const double cellWidth = double(width()) / columns_;
    const double sample = unit * SampleLength;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const TEntry &entry = entries_[i];
        const double x = cellWidth * double(int(i) % columns_) + unit * Gap;
        const double top = 2 + RowHeight() * (int(i) / columns_);
        const double middle = top + RowHeight() / 2.0;
        const QRectF box(x, top + 2, sample, RowHeight() - 4);
        painter.save();
        switch (entry.Sample) {
        case TSample::Bar:
            painter.setPen(Qt::NoPen);
            painter.setBrush(entry.Colour);
            painter.drawRect(QRectF(box.center().x() - unit * 0.45, box.top(), unit * 0.9, box.height()));
            break;
        case TSample::Circle:
            painter.setPen(QPen(entry.Colour, 1));
            painter.setBrush(entry.Colour);
            painter.drawEllipse(box.center(), unit * 0.3, unit * 0.3);
            break;
        case TSample::HollowSquare:
            painter.setPen(QPen(entry.Colour, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(box.center().x() - unit * 0.35, middle - unit * 0.35, unit * 0.7, unit * 0.7));
            break;
        case TSample::Line:
            painter.setPen(QPen(entry.Colour, 2.5, entry.Style, Qt::FlatCap));
            painter.drawLine(QPointF(box.left(), middle), QPointF(box.right(), middle));
            break;
        }
        painter.restore();
        painter.setPen(Qt::black);
        painter.drawText(QRectF(x + sample + unit * Gap, top, cellWidth - sample - 2 * unit * Gap, RowHeight()),
                         Qt::AlignLeft | Qt::AlignVCenter, entry.Name);
    }
}
