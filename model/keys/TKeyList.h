#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// Keys the user types: numbers from 0 to KeyBound-1 separated by blanks or
// commas ("3 14 15", "3, 14, 15", "3,14 15"). Every comma separates two
// entries, so a comma with nothing before or after it is a fault, as is any
// token that is not a key. Reading is a pure function of the text, so that
// a dialog can judge the text at every keystroke.
struct TKeyList {
    // The keys in the order typed; complete only when Valid().
    std::vector<std::int32_t> Keys;
    // One sentence naming the first fault; empty when the text is a valid
    // list of at most the allowed number of keys.
    QString Error;

    bool Valid() const { return Error.isEmpty(); }

    // Reads the text. A text of no keys at all (empty or blank) is a valid
    // empty list. maxKeys >= 1.
    static TKeyList Parse(const QString &text, std::int32_t maxKeys);

    // The keys as text that Parse reads back to the same keys: "3 14 15".
    static QString Text(const std::vector<std::int32_t> &keys);
};
