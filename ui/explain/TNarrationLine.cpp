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
    // Qt 6.4 has no announcement event; a changed name is what screen readers
    // are told of and speak, and setting the name tells them, the same
    // sentence again too.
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
