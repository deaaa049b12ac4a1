/*
 * Turns a column index into its heading or into the text of one figure of a command's row. The
 * array of headings and the switch in CostCell agree only by position, so a column that is added,
 * moved or removed has to change in both, together with CostColumnCount.
 */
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
