#pragma once

// A root list as a short text a test can compare or print: each tree's order
// and its keys in the order of the linking recursion, e.g. "0:[9] 1:[2 4]".

#include "THeapRecord.h"

#include <QString>
#include <QStringList>

#include <cstdint>

inline QString RecordText(const THeapRecord &record)
{
    QStringList trees;
    for (const TTreeRecord &tree : record.Trees) {
        QStringList keys;
        for (const std::int32_t key : tree.Keys)
            keys << QString::number(key);
        trees << QStringLiteral("%1:[%2]").arg(tree.Degree).arg(keys.join(QLatin1Char(' ')));
    }
    return trees.join(QLatin1Char(' '));
}
