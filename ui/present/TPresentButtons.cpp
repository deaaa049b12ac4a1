#include "TPresentButtons.h"

#include "ErrorBox.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

#include <algorithm>

namespace {

// Black on white as the rest of the view, the focused button white on
// black: both 21 to 1, and the focus is plain from the back of a room.
const char *const Look = "QPushButton { color: black; background: white; border: %1px solid black; "
                         "border-radius: %2px; padding: 0; }"
                         "QPushButton:focus { color: white; background: black; }"
                         "QPushButton:pressed { color: white; background: #333333; }";

} // namespace

TPresentButtons::TPresentButtons(QWidget *view)
    : QObject(view)
    , view_(view)
{
}

void TPresentButtons::Add(QPushButton *original)
{
    auto *own = new QPushButton(original->text(), view_);
    own->setObjectName(QStringLiteral("Present") + original->objectName());
    own->setAccessibleName(original->accessibleName().isEmpty() ? original->text() : original->accessibleName());
    own->setAccessibleDescription(original->accessibleDescription());
    own->setToolTip(original->toolTip());
    own->setFocusPolicy(Qt::StrongFocus);
    // Enter on the focused button presses it, as Space does, instead of
    // going on to the main window's marks.
    own->setAutoDefault(true);
    own->hide();
    repeats_.push_back({original, own});
    original->installEventFilter(this);
    own->installEventFilter(this);
    connect(own, &QPushButton::clicked, this, Guarded([this, own] {
        for (const TRepeat &repeat : repeats_) {
            if (repeat.own == own && repeat.original && Press)
                Press(*repeat.original);
        }
    }));
    Update();
}

QPushButton *TPresentButtons::Repeat(const QPushButton *original) const
{
    for (const TRepeat &repeat : repeats_) {
        if (repeat.original == original)
            return repeat.own;
    }
    return nullptr;
}

void TPresentButtons::Update()
{
    bool changed = false;
    for (const TRepeat &repeat : repeats_) {
        // Shown in the main window (a hidden main window hides nothing of
        // its own) and able to be pressed there.
        const bool shown = repeat.original && !repeat.original->isHidden() && repeat.original->isEnabled();
        if (shown == repeat.own->isHidden()) {
            changed = true;
            // The focus leaves a button before it goes, so that a screen
            // reader is never left on an object that is not shown.
            if (!shown && repeat.own->hasFocus())
                view_->setFocus(Qt::OtherFocusReason);
            repeat.own->setVisible(shown);
        }
    }
    if (changed)
        Layout();
}

bool TPresentButtons::Shown() const
{
    return !ShownButtons().empty();
}

bool TPresentButtons::HasFocus() const
{
    return std::any_of(repeats_.begin(), repeats_.end(), [](const TRepeat &repeat) { return repeat.own->hasFocus(); });
}

std::vector<QPushButton *> TPresentButtons::ShownButtons() const
{
    std::vector<QPushButton *> shown;
    for (const TRepeat &repeat : repeats_) {
        if (!repeat.own->isHidden())
            shown.push_back(repeat.own);
    }
    return shown;
}

bool TPresentButtons::FocusEnd(bool first)
{
    const std::vector<QPushButton *> shown = ShownButtons();
    if (shown.empty())
        return false;
    (first ? shown.front() : shown.back())->setFocus(first ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

int TPresentButtons::Width(const QPushButton &button, const QFont &font)
{
    // Half the type's size each side of the caption, within the border.
    return QFontMetrics(font).horizontalAdvance(button.text()) + font.pixelSize();
}

void TPresentButtons::Place(const QRect &room, QFont font)
{
    room_ = room;
    int pixels = font.pixelSize();
    // Smaller where all of them side by side would not fit the room, so
    // that none ever covers the binary view, whichever are shown.
    for (pixels = std::max(1, pixels); pixels > 1; --pixels) {
        font.setPixelSize(pixels);
        int width = 0;
        for (const TRepeat &repeat : repeats_)
            width += Width(*repeat.own, font) + pixels / 2;
        if (width <= room.width())
            break;
    }
    font.setPixelSize(pixels);
    pixels_ = pixels;
    const int border = std::max(2, pixels / 10);
    for (const TRepeat &repeat : repeats_) {
        repeat.own->setFont(font);
        repeat.own->setStyleSheet(QString::fromLatin1(Look).arg(border).arg(border * 2));
    }
    Layout();
}

void TPresentButtons::Layout()
{
    int right = room_.right() + 1;
    const int gap = pixels_ / 2;
    const std::vector<QPushButton *> shown = ShownButtons();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        QPushButton *button = *it;
        const int width = Width(*button, button->font());
        button->setGeometry(right - width, room_.top(), width, room_.height());
        right -= width + gap;
    }
}

void TPresentButtons::Walk(QPushButton *from, bool next)
{
    const std::vector<QPushButton *> shown = ShownButtons();
    const auto at = std::find(shown.begin(), shown.end(), from);
    if (at == shown.end())
        return;
    const auto index = at - shown.begin();
    const auto to = index + (next ? 1 : -1);
    if (to >= 0 && to < std::ssize(shown)) {
        shown[std::size_t(to)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
    if (OnTabOut)
        OnTabOut(next);
}

bool TPresentButtons::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        auto *own = qobject_cast<QPushButton *>(watched);
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool tab = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        const bool backtab = key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
        if (own && own->window() == view_ && (tab || backtab)) {
            RunGuarded([this, own, tab] { Walk(own, tab); });
            return true;
        }
    } else if (type == QEvent::ShowToParent || type == QEvent::HideToParent || type == QEvent::EnabledChange) {
        for (const TRepeat &repeat : repeats_) {
            if (repeat.original == watched) {
                RunGuarded([this] { Update(); });
                break;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
