#include "TreeCells.h"

#include "Pow2.h"

QPoint NodeCell(std::int32_t order, std::int32_t node)
{
    // Down the linking recursion: the upper half is drawn Pow2(k - 2) cells
    // to the right, the lower half one row down; an order-0 tree is its cell.
    QPoint cell;
    for (std::int32_t k = order; k > 0; --k) {
        const std::int32_t half = Pow2(k - 1);
        if (node < half) {
            cell.rx() += Pow2(k - 2);
        } else {
            cell.ry() += 1;
            node -= half;
        }
    }
    return cell;
}

std::int32_t TreeColumns(std::int32_t order)
{
    return order == 0 ? 1 : Pow2(order - 1);
}
