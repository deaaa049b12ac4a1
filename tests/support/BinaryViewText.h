#pragma once

// The binary view as short texts that a test can compare with an expected
// one: the digits, and the carries as drawn.

#include "TBinaryPicture.h"
#include "TBinaryText.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace BinaryViewText {

// The digits highest order first, e.g. "000121".
inline QString DigitText(const TBinaryState &state)
{
    QString text;
    for (const std::int32_t digit : TBinaryText::Digits(state))
        text += QString::number(digit);
    return text;
}

// The carries as drawn, in the order made: "0 1*" is a carry out of order
// 0 and, the newest, one out of order 1.
inline QString CarryText(const TBinaryPicture &picture)
{
    QStringList words;
    for (const TBinaryPicture::TCarry &carry : picture.Carries())
        words.append(QString::number(carry.Order) + (carry.Newest ? QStringLiteral("*") : QString()));
    return words.join(QLatin1Char(' '));
}

} // namespace BinaryViewText
