#include "TSayCaption.h"

#include "TNarrationLine.h"

#include <QEvent>
#include <QPointer>

#include <algorithm>

namespace {

// Room left between the band and the area's edges, in pixels.
constexpr int Margin = 6;

} // namespace

TSayCaption::TSayCaption(QWidget &area, TNarrationLine &narration)
    : QLabel(&area)
    , area_(area)
    , narration_(narration)
{
    setObjectName(QStringLiteral("SayCaption"));
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // By name: the class declares no meta-object, so a style sheet knows it as a QLabel.
    setStyleSheet(QStringLiteral("#SayCaption { background: rgba(255, 248, 214, 235); color: black; "
                                 "border: 1px solid rgba(0, 0, 0, 110); padding: 4px; }"));
    hide();
    area.installEventFilter(this);
    // The line outlives no part of the window the caption is in, but the
    // observer list keeps its subscribers as long as the line lives.
    const QPointer<TSayCaption> self(this);
    narration.Said.Subscribe([self] {
        if (self && self->isVisible() && self->narration_.Sentence() != self->shownWith_)
            self->hide();
    });
}

void TSayCaption::Show(const QString &said)
{
    shownWith_ = narration_.Sentence();
    setText(said);
    Place();
    show();
    raise();
}

bool TSayCaption::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &area_ && event->type() == QEvent::Resize && isVisible())
        Place();
    return false;
}

void TSayCaption::Place()
{
    const int width = std::max(area_.width() - 2 * Margin, 1);
    const int height = std::min(heightForWidth(width), std::max(area_.height() - 2 * Margin, 1));
    setGeometry(Margin, area_.height() - Margin - height, width, height);
}
