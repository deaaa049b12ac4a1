#pragma once

#include "TNodePlace.h"

#include <cstdint>

class TFMain;

// Decrease key and Delete node on the main window's heap, animated as its
// other commands are, with their pauses and reports: the key is set and
// shown with a pause, then every swap with its parent is shown with a pause,
// and the step where the key stays too. A decrease then shows its final
// picture; a delete, whose key is minus infinity and so reaches its tree's
// root, goes on with exactly the steps of Extract minimum. Before each swap
// and before the key stays, the step is reported as coming, as a link is.
class TRiseCommand {
public:
    // Whether the heap on display holds that place with that key, so that
    // a place chosen a moment ago can be trusted.
    static bool Holds(const TFMain &window, const TNodePlace &place);

    // Decreases the key at the place to newKey. Refused, running nothing,
    // unless no command runs, the window Holds the place and newKey is a
    // key it can take (TNewKeyText::Fault).
    static bool Decrease(TFMain &window, const TNodePlace &place, std::int32_t newKey);
    // Deletes the node at the place; refused as Decrease is.
    static bool Delete(TFMain &window, const TNodePlace &place);

private:
    static void Rise(TFMain &window);
};
