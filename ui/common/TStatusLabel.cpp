#include "TStatusLabel.h"

#include <QPainter>
#include <QStringList>
#include <QStyle>

TStatusLabel::TStatusLabel(QWidget *parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("StatusLabel"));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TStatusLabel::SetPart(int order, const QString &text)
{
    if (text.isEmpty())
        parts_.remove(order);
    else
        parts_.insert(order, text);
    const QString joined = QStringList(parts_.values()).join(QStringLiteral("  ·  "));
    setText(joined);
    // A changed name is announced by the toolkit itself.
    setAccessibleName(joined);
    UpdateToolTip();
    Changed.Notify();
}

QString TStatusLabel::Shown() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void TStatusLabel::UpdateToolTip()
{
    setToolTip(Shown() == text() ? QString() : text());
}

void TStatusLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), Shown(),
                          foregroundRole());
}

void TStatusLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    UpdateToolTip();
}
