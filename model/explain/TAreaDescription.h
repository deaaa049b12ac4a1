#pragma once

#include "TAreaRecord.h"
#include "THeapRecord.h"

#include <QString>

// The drawing area in words, for a screen reader: each tree of the root
// list in list order with its order, its root key and all its keys. The
// keys of a tree are said in ascending order, which is also easy to follow
// by ear; since every tree is heap-ordered, its root comes first (except
// while a decreased key has yet to rise). The key of a node being deleted
// is said as "minus infinity".
namespace TAreaDescription {

// Before the first heap exists.
QString NoHeap();

// "2 trees, 3 elements: order 0, root 42, keys 42; order 1, root 17, keys 17 58."
QString DescribeHeap(const THeapRecord &heap);

// The heap on display and, at the first pause of a union, the second heap
// to the right of it.
QString DescribeArea(const TAreaRecord &area);

} // namespace TAreaDescription
