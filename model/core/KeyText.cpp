#include "KeyText.h"

QString KeyText(std::int32_t key)
{
    // U+2212 MINUS SIGN and U+221E INFINITY, which the default font holds.
    return key == MinusInfinity ? QStringLiteral("\u2212\u221E") : QString::number(key);
}

QString SpokenKey(std::int32_t key)
{
    return key == MinusInfinity ? QStringLiteral("minus infinity") : QString::number(key);
}
