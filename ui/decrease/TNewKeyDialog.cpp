/*
 * Builds the prompt, the verdict and the result from the key of one place. Check and NewKey read
 * the text through the same TNewKeyText call, so a key comes back just as the verdict judged it.
 */
#include "TNewKeyDialog.h"

#include "KeyText.h"
#include "TNewKeyText.h"

namespace {

QString PromptOf(const TNodePlace &place)
{
    const QString node = QStringLiteral("%1 (%2)").arg(KeyText(place.Key), place.Description);
    // No smaller key is left to name as a range; for key 7 the prompt says from 0 to 6.
    if (place.Key <= 0)
        return QStringLiteral("The new key for %1:").arg(node);
    return QStringLiteral("The new key for %1, from 0 to %2:").arg(node).arg(place.Key - 1);
}

} // namespace

TNewKeyDialog::TNewKeyDialog(QWidget *parent, const TNodePlace &place)
    : TEntryDialog(parent, QStringLiteral("Decrease key"), PromptOf(place),
                   [key = place.Key](const QString &text) { return Check(text, key); })
    , currentKey_(place.Key)
{
    setObjectName(QStringLiteral("NewKeyDialog"));
}

std::optional<std::int32_t> TNewKeyDialog::NewKey() const
{
    return TNewKeyText::Read(Text(), currentKey_).Key;
}

TEntryVerdict TNewKeyDialog::Check(const QString &text, std::int32_t currentKey)
{
    const TNewKeyText read = TNewKeyText::Read(text, currentKey);
    return {read.Valid(), read.Message};
}
