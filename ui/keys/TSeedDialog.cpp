/*
 * Supplies the base dialog with wording and a static check that shares its parser with the final
 * reading, so accepted text yields a seed.
 */
#include "TSeedDialog.h"

#include "TSeedText.h"

TSeedDialog::TSeedDialog(QWidget *parent)
    : TEntryDialog(parent, QStringLiteral("Use seed"),
                   QStringLiteral("The seed of the keys, from 0 to 4294967295. The same seed and the same "
                                  "commands give the same heaps:"),
                   &TSeedDialog::Check)
{
    setObjectName(QStringLiteral("SeedDialog"));
}

std::uint32_t TSeedDialog::Seed() const
{
    // The fallback 0 is itself a valid seed, so it cannot signal bad text.
    return TSeedText::Parse(Text()).value_or(0u);
}

TEntryVerdict TSeedDialog::Check(const QString &text)
{
    if (const auto seed = TSeedText::Parse(text))
        return {true, QStringLiteral("The next command draws its keys from seed %1.").arg(*seed)};
    return {false, TSeedText::Error(text)};
}
