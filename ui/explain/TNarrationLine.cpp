#include "TNarrationLine.h"

#include <QFontMetrics>

TNarrationLine::TNarrationLine(QWidget *parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("NarrationLine"));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TNarrationLine::Say(const QString &sentence)
{
    Say(sentence, sentence);
}

void TNarrationLine::Say(const QString &sentence, const QString &line)
{
    sentence_ = sentence;
    line_ = line;
    Elide();
    // The whole sentence, however the line is cut. A screen reader speaks a
    // changed name only for the object with the focus, which the line never
    // has: the announcer speaks each sentence (Said), and the heap picture,
    // which the line labels, reads it when it gets the focus.
    setAccessibleName(sentence);
    Said.Notify();
}

void TNarrationLine::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    Elide();
}

void TNarrationLine::Elide()
{
    const QString shown = fontMetrics().elidedText(line_, Qt::ElideRight, contentsRect().width());
    setText(shown);
    setToolTip(shown == sentence_ ? QString() : sentence_);
}
