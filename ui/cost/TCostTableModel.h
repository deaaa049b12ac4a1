#pragma once

#include "TCommandCost.h"

#include <QAbstractTableModel>

#include <cstddef>
#include <vector>

// The cost view's table: one row per command with the columns of
// CostColumns.h, Φ written as Φ. The row of the command
// on display is marked: bold on a yellow ground, an arrow in its row
// header, and "on display" in what screen readers hear of its cells, each
// of which a screen reader hears with its command and its column's name
// (CostRowText, CostCellText).
// Rows are changed in place, so that a table of many commands keeps its
// place while one row grows.
class TCostTableModel : public QAbstractTableModel {
public:
    explicit TCostTableModel(QObject *parent);

    void SetRows(const std::vector<TCommandCost> &rows, std::ptrdiff_t marked);
    const std::vector<TCommandCost> &Rows() const { return rows_; }
    std::ptrdiff_t Marked() const { return marked_; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<TCommandCost> rows_;
    std::ptrdiff_t marked_ = -1;
};
