#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The new key of a decrease key as the user types it: a whole number from 0
// to one less than the node's key, in ASCII digits (leading zeros allowed),
// with blanks around it allowed. Reading is a pure function of the text and
// the key, so that a dialog can judge the text at every keystroke; a lesson
// file's "decrease" line is judged by the same rule and words (Fault).
struct TNewKeyText {
    // The new key; none when the text is refused.
    std::optional<std::int32_t> Key;
    // One sentence: why the text is refused, or for a valid one what will
    // happen ("42 becomes 7.").
    QString Message;

    bool Valid() const { return Key.has_value(); }

    static TNewKeyText Read(const QString &text, std::int32_t currentKey);

    // Why a key of currentKey cannot be decreased to newKey, as a clause
    // without a capital at its start or a full stop at its end ("42 is the
    // key already: the new key must be smaller, from 0 to 41"); empty when
    // it can. newKey >= 0.
    static QString Fault(std::int32_t currentKey, std::int32_t newKey);
};
