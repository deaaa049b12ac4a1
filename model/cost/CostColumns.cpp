#include "CostColumns.h"

#include "TNarration.h"

#include <array>

namespace {

// Too many headings for CostColumnCount stop the build, but too few still compile and leave the
// last ones empty.
const std::array<QString, CostColumnCount> Headers{
    QStringLiteral("Command"),         QStringLiteral("Name"),
    QStringLiteral("Actual"),          QStringLiteral("\u03a6 before"),
    QStringLiteral("\u03a6 after"),    QStringLiteral("Amortised"),
    QStringLiteral("Lazy actual"),     QStringLiteral("Lazy \u03a6 after"),
    QStringLiteral("Lazy amortised"),  QStringLiteral("Total actual"),
    QStringLiteral("Total amortised"), QStringLiteral("Lazy total actual"),
    QStringLiteral("Lazy total amortised"),
};

} // namespace

QString CostColumnHeader(int column)
{
    return Headers[std::size_t(column)];
}

QString CostCell(const TCommandCost &row, int column)
{
    switch (column) {
    case 0: return QString::number(row.CommandNumber);
    case 1: return TNarration::CommandName(row.Command);
    case 2: return QString::number(row.Eager.Actual);
    case 3: return QString::number(row.Eager.PhiBefore);
    case 4: return QString::number(row.Eager.PhiAfter);
    case 5: return QString::number(row.Eager.Amortised());
    case 6: return QString::number(row.Lazy.Actual);
    case 7: return QString::number(row.Lazy.PhiAfter);
    case 8: return QString::number(row.Lazy.Amortised());
    case 9: return QString::number(row.EagerTotal.Actual);
    case 10: return QString::number(row.EagerTotal.Amortised);
    case 11: return QString::number(row.LazyTotal.Actual);
    case 12: return QString::number(row.LazyTotal.Amortised);
    // An index outside the columns gives an empty text here.
    default: return QString();
    }
}

namespace {

// A column's name inside a sentence: "Lazy actual" becomes "lazy actual",
// while Φ stays as it is.
QString Lowered(int column)
{
    QString name = CostColumnHeader(column);
    if (!name.isEmpty() && name.front().isUpper() && name.front() != QChar(0x03a6))
        name.front() = name.front().toLower();
    return name;
}

} // namespace

QString CostRowText(const TCommandCost &row)
{
    return QStringLiteral("Command %1, %2%3: actual %4, \u03a6 %5 to %6, amortised %7, lazy actual %8, "
                          "lazy \u03a6 %9 to %10, lazy amortised %11, total actual %12, total amortised %13, "
                          "lazy total actual %14, lazy total amortised %15")
        .arg(row.CommandNumber)
        .arg(TNarration::CommandName(row.Command), row.Finished ? QString() : QStringLiteral(", so far"))
        .arg(row.Eager.Actual)
        .arg(row.Eager.PhiBefore)
        .arg(row.Eager.PhiAfter)
        .arg(row.Eager.Amortised())
        .arg(row.Lazy.Actual)
        .arg(row.Lazy.PhiBefore)
        .arg(row.Lazy.PhiAfter)
        .arg(row.Lazy.Amortised())
        .arg(row.EagerTotal.Actual)
        .arg(row.EagerTotal.Amortised)
        .arg(row.LazyTotal.Actual)
        .arg(row.LazyTotal.Amortised);
}

QString CostCellText(const TCommandCost &row, int column)
{
    if (column == 1)
        return QStringLiteral("Command %1: %2").arg(row.CommandNumber).arg(CostCell(row, column));
    return QStringLiteral("Command %1: %2 %3").arg(row.CommandNumber).arg(Lowered(column), CostCell(row, column));
}
