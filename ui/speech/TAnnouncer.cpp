#include "TAnnouncer.h"

#include "ErrorBox.h"
#include "TSpeechAccessible.h"

#include <QTimer>

TAnnouncer::TAnnouncer(QWidget *window)
    : QWidget(window)
    , note_(new QWidget(this))
{
    TSpeechAccessible::Install();
    setObjectName(QLatin1String(TSpeechAccessible::StatusBarName));
    // Never spoken with a message, but named as every part of the window is.
    setAccessibleName(QStringLiteral("Spoken messages"));
    note_->setObjectName(QLatin1String(TSpeechAccessible::NotificationName));
    for (QWidget *part : {static_cast<QWidget *>(this), note_}) {
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        part->setFocusPolicy(Qt::NoFocus);
        part->setGeometry(0, 0, 1, 1);
    }
    // The notification is shown only to speak: hidden, it is not a part of
    // the window that flat review or Tab would come across.
    note_->hide();
}

TAnnouncer *TAnnouncer::Of(QWidget *owner, QWidget *dialog)
{
    if (owner) {
        // Only announcers bear this name, so the cast is safe.
        if (auto *found = owner->window()->findChild<QWidget *>(QLatin1String(TSpeechAccessible::StatusBarName),
                                                                 Qt::FindDirectChildrenOnly))
            return static_cast<TAnnouncer *>(found);
    }
    return new TAnnouncer(dialog);
}

void TAnnouncer::Announce(const QString &message)
{
    const QString text = message.trimmed();
    if (text.isEmpty())
        return;
    // A sentence is often said again at once with more after it (a verdict
    // and then the step it was about, a step and then what the lesson does
    // next): only the longer one is spoken.
    if (!pending_.isEmpty() && pending_.back().contains(text))
        return;
    if (!pending_.isEmpty() && text.startsWith(pending_.back()))
        pending_.back() = text;
    else
        pending_.append(text);
    if (!flushPosted_) {
        flushPosted_ = true;
        QTimer::singleShot(0, this, Guarded([this] { Flush(); }));
    }
}

void TAnnouncer::AnnounceAgain(const QString &message)
{
    repeat_ = true;
    Announce(message);
}

void TAnnouncer::AnnounceInstead(const QString &message)
{
    pending_.clear();
    Announce(message);
}

void TAnnouncer::Flush()
{
    flushPosted_ = false;
    if (pending_.isEmpty())
        return;
    QString message = pending_.join(QLatin1Char(' '));
    pending_.clear();
    // What goes on from the message spoken last (the lesson's end after the
    // last step's sentence) is spoken from where that one ended.
    if (!repeat_ && message.size() > Spoken().size() && !Spoken().isEmpty() && message.startsWith(Spoken()))
        message = message.mid(Spoken().size()).trimmed();
    if (ReadByFocus && !repeat_) {
        // Only from the start: a name met inside a sentence is a word of it.
        for (const QString &read : ReadByFocus()) {
            if (!read.isEmpty() && message.startsWith(read))
                message = message.mid(read.size()).trimmed();
        }
        if (message.isEmpty())
            return;
    }
    // The same sentence said again (the last step's, once the lesson has
    // ended) is not news; R, which asks for it, always speaks.
    if (message == Spoken() && !repeat_)
        return;
    repeat_ = false;
    // Hiding first makes every message a new showing, the same one again too.
    note_->hide();
    // A status bar named as its only child is no context of its own to a
    // screen reader, which would otherwise say it before the message.
    setAccessibleName(message);
    note_->setAccessibleName(message);
    note_->show();
    Announced.Notify(message);
}

QString TAnnouncer::Spoken() const
{
    return note_->accessibleName();
}
