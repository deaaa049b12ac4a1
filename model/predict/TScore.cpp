/*
 * Counts the predictions asked and right, and words the total.
 */
#include "TScore.h"

void TScore::Add(bool right)
{
    ++asked_;
    if (right)
        ++right_;
}

QString TScore::Text() const
{
    return QStringLiteral("%1 of %2 right").arg(right_).arg(asked_);
}
