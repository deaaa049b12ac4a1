#pragma once

#include "TVisDinStruct.h"

#include <cstdint>

// One element: a key drawn once, at construction, as a labelled silver circle
// in the top-left of its cell. A node never changes afterwards. A node made
// with MinusInfinity (KeyText.h), the key of a node being deleted, shows
// "−∞" centred in its circle.
class TNode : public TVisDinStruct {
public:
    explicit TNode(std::int32_t key);

    const std::int32_t Key;
};
