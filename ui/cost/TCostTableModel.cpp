#include "TCostTableModel.h"

#include "CostColumns.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include <algorithm>

namespace {

// As the pseudocode window marks its line.
const QColor MarkColour(0xff, 0xe4, 0x9a);

} // namespace

TCostTableModel::TCostTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

// Works in three steps: cut surplus rows from the end, update the rows both lists share, append
// the rest. Going from 5 rows to 3 removes rows 3 to 4; going from 3 to 5 inserts them.
void TCostTableModel::SetRows(const std::vector<TCommandCost> &rows, std::ptrdiff_t marked)
{
    const std::size_t before = rows_.size();
    if (rows.size() < before) {
        beginRemoveRows(QModelIndex(), int(rows.size()), int(before) - 1);
        rows_.resize(rows.size());
        endRemoveRows();
    }
    // The rows that both lists hold and that differ, and the rows whose mark
    // comes or goes, are told as one range.
    std::ptrdiff_t first = -1;
    std::ptrdiff_t last = -1;
    // Widens the range to take in a row; -1 for no mark, or a row not held at this point, is
    // ignored.
    const auto changed = [&](std::ptrdiff_t row) {
        if (row < 0 || row >= std::ptrdiff_t(rows_.size()))
            return;
        first = first < 0 ? row : std::min(first, row);
        last = std::max(last, row);
    };
    // After the cut the held list is no longer than the new one, so rows[i] is always in range.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (!(rows_[i] == rows[i])) {
            rows_[i] = rows[i];
            changed(std::ptrdiff_t(i));
        }
    }
    const std::ptrdiff_t was = marked_;
    // Set before any insertion, so that a marked row being appended has its mark when views first
    // ask for it. If row 4 differs and the mark moves from 1 to 4, the range told is 1 to 4.
    marked_ = marked;
    if (was != marked) {
        changed(was);
        changed(marked);
    }
    if (first >= 0) {
        emit dataChanged(index(int(first), 0), index(int(last), columnCount() - 1));
        emit headerDataChanged(Qt::Vertical, int(first), int(last));
    }
    if (rows.size() > rows_.size()) {
        beginInsertRows(QModelIndex(), int(rows_.size()), int(rows.size()) - 1);
        rows_.insert(rows_.end(), rows.begin() + std::ptrdiff_t(rows_.size()), rows.end());
        endInsertRows();
    }
}

int TCostTableModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(rows_.size());
}

int TCostTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : CostColumnCount;
}

QVariant TCostTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return QVariant();
    const bool marked = index.row() == marked_;
    switch (role) {
    case Qt::DisplayRole:
        return CostCell(rows_[std::size_t(index.row())], index.column());
    case Qt::TextAlignmentRole:
        return index.column() == 1 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole:
        if (marked) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return QVariant();
    case Qt::BackgroundRole:
        return marked ? QVariant(QBrush(MarkColour)) : QVariant();
    // Each cell says its command and its column's name itself, and the
    // first the whole row, so that a screen reader walking down a column or
    // coming to a row hears what each number is; the column's heading,
    // which a screen reader says on its own, is not said again.
    case Qt::AccessibleTextRole: {
        const TCommandCost &row = rows_[std::size_t(index.row())];
        return index.column() == 0 ? CostRowText(row) : CostCellText(row, index.column());
    }
    case Qt::AccessibleDescriptionRole:
        return marked ? QStringLiteral("on display") : QString();
    default:
        return QVariant();
    }
}

QVariant TCostTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole && section >= 0 && section < CostColumnCount)
            return CostColumnHeader(section);
        return QVariant();
    }
    // With no mark, marked_ is -1 and equals no row's section.
    const bool marked = section == marked_;
    if (role == Qt::DisplayRole)
        return marked ? QStringLiteral("\u25b6") : QString();
    if (role == Qt::AccessibleTextRole)
        return marked ? QStringLiteral("on display") : QString();
    return QVariant();
}
