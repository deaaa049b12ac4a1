#pragma once

#include "TStepObservers.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

// Makes a screen reader speak a message without moving the focus. Qt 6.4
// has no announcement event, and a screen reader speaks a changed name only
// for the object with the focus; what it does speak, wherever the focus is,
// is an object of the role "notification" that becomes showing. The
// announcer is such an object, shown anew for every message, inside a
// status bar, which keeps the screen reader from saying the word
// "notification" before each message. Both are a pixel in size and draw
// nothing, so the window looks as it did.
class TAnnouncer : public QWidget {
public:
    explicit TAnnouncer(QWidget *window);
    // The announcer of the window the dialog belongs to, or a new one of the
    // dialog's own: inside the dialog a screen reader would say the
    // dialog's name before every message.
    static TAnnouncer *Of(QWidget *owner, QWidget *dialog);

    // Speaks the message once. Messages given in one turn of the event loop
    // are spoken as one, in order, because each new showing cuts the speech
    // of the one before; an empty message, or one that the message just
    // before it in that turn already holds, is left out, and one that starts
    // with the message before it replaces that one. A message equal to the
    // one spoken last is not spoken again, and one that goes on from it is
    // spoken from where it ended.
    void Announce(const QString &message);
    // Speaks the message even if it was the last one spoken, as asked for.
    void AnnounceAgain(const QString &message);
    // Speaks the message in place of what waits to be spoken: only the
    // latest of a live check's verdicts matters.
    void AnnounceInstead(const QString &message);
    // Speaks at once what is waiting, instead of at the next turn.
    void Flush();

    // The message the notification holds now: what was spoken last.
    QString Spoken() const;
    // What the screen reader reads anyway at this moment, because the focus
    // has just come to an object that reads it (the heap picture reads the
    // line); it is left out of the start of the message. Unset, or empty,
    // nothing is.
    std::function<QStringList()> ReadByFocus;
    // Told of each message as it is spoken.
    TObservers<const QString &> Announced;

private:
    QWidget *note_;
    QStringList pending_;
    bool flushPosted_ = false;
    bool repeat_ = false;
};
