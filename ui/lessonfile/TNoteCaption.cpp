#include "TNoteCaption.h"

#include <QEvent>

#include <algorithm>

namespace {

// Room left between the band and the area's edges, in pixels.
constexpr int Margin = 6;

} // namespace

TNoteCaption::TNoteCaption(QWidget &area, QWidget &said)
    : QLabel(&area)
    , area_(area)
    , said_(said)
{
    setObjectName(QStringLiteral("NoteCaption"));
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("Speaker notes"));
    // By name: the class declares no meta-object, so a style sheet knows it
    // as a QLabel. Pale blue, apart from the pale yellow of what is said.
    setStyleSheet(QStringLiteral("#NoteCaption { background: rgba(222, 236, 255, 235); color: black; "
                                 "border: 1px solid rgba(0, 0, 0, 110); padding: 4px; }"));
    hide();
    area.installEventFilter(this);
    said.installEventFilter(this);
}

void TNoteCaption::Add(const QString &note)
{
    notes_ << note;
    setText(QStringLiteral("Note: ") + notes_.join(QStringLiteral("\nNote: ")));
    Place();
    show();
    raise();
}

void TNoteCaption::Clear()
{
    notes_.clear();
    clear();
    hide();
}

bool TNoteCaption::eventFilter(QObject *watched, QEvent *event)
{
    const bool moved = (watched == &area_ && event->type() == QEvent::Resize)
                       || (watched == &said_
                           && (event->type() == QEvent::Show || event->type() == QEvent::Hide
                               || event->type() == QEvent::Move || event->type() == QEvent::Resize));
    if (moved && isVisible())
        Place();
    return false;
}

void TNoteCaption::Place()
{
    // A third of the area wide, so that most of the picture stays in view.
    const int width = std::max(area_.width() / 3, 1);
    const int bottom = said_.isVisible() ? said_.y() - Margin : area_.height() - Margin;
    const int height = std::min(heightForWidth(width), std::max(bottom - Margin, 1));
    setGeometry(area_.width() - Margin - width, bottom - height, width, height);
}
