/*
 * Gives the general entry dialog its title, prompt and check for one key or a list. Check and Keys
 * parse the text with the same limit for the mode, so the keys handed out match the verdict shown.
 */
#include "TKeysDialog.h"

#include "Settings.h"
#include "TKeyList.h"

namespace {

QString Title(TKeysDialog::TMode mode)
{
    return mode == TKeysDialog::TMode::OneKey ? QStringLiteral("Add key") : QStringLiteral("Create heap from keys");
}

QString PromptOf(TKeysDialog::TMode mode)
{
    return mode == TKeysDialog::TMode::OneKey
               ? QStringLiteral("The key to add, from 0 to 99:")
               : QStringLiteral("Up to %1 keys from 0 to 99, separated by blanks or commas:").arg(MaxElements);
}

std::int32_t MaxKeys(TKeysDialog::TMode mode)
{
    return mode == TKeysDialog::TMode::OneKey ? 1 : MaxElements;
}

} // namespace

// The check captures the parameter, not mode_, because the base class is constructed before mode_
// has a value.
TKeysDialog::TKeysDialog(QWidget *parent, TMode mode)
    : TEntryDialog(parent, Title(mode), PromptOf(mode), [mode](const QString &text) { return Check(mode, text); })
    , mode_(mode)
{
    setObjectName(mode == TMode::OneKey ? QStringLiteral("AddKeyDialog") : QStringLiteral("KeyListDialog"));
}

std::vector<std::int32_t> TKeysDialog::Keys() const
{
    // Parsed afresh at each call, so the result follows the text and no stored list can go stale.
    return TKeyList::Parse(Text(), MaxKeys(mode_)).Keys;
}

TEntryVerdict TKeysDialog::Check(TMode mode, const QString &text)
{
    const TKeyList list = TKeyList::Parse(text, MaxKeys(mode));
    if (!list.Valid())
        return {false, list.Error};
    const auto count = static_cast<std::int32_t>(list.Keys.size());
    if (mode == TMode::OneKey) {
        // A list can be valid and still hold no key, and front() below needs one.
        if (count == 0)
            return {false, QStringLiteral("Type one key from 0 to 99.")};
        return {true, QStringLiteral("Adds %1 to the heap.").arg(list.Keys.front())};
    }
    if (count == 0)
        return {true, QStringLiteral("No keys: builds an empty heap.")};
    return {true, count == 1 ? QStringLiteral("1 key.") : QStringLiteral("%1 keys.").arg(count)};
}
