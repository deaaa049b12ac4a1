#include "TScore.h"

void TScore::Add(bool right)
{
    ++asked_;
    if (right)
        ++right_;
}

void TScore::AddShown()
{
    ++shown_;
}

QString TScore::Text() const
{
    const QString text = QStringLiteral("%1 of %2 right").arg(right_).arg(asked_);
    return shown_ > 0 ? text + QStringLiteral(", %1 shown").arg(shown_) : text;
}
