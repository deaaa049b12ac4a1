#include "TPresentView.h"

#include "ErrorBox.h"
#include "TAreaRecord.h"
#include "TCanvas.h"
#include "TPresentBinary.h"
#include "TPresentButtons.h"
#include "TPresentCover.h"
#include "TPresentPicture.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// A presenter remote's "blank screen" keys, as the slide programs take them.
std::optional<TPresentCover::TShade> CoverKey(const QKeyEvent &event)
{
    if (event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))
        return std::nullopt;
    switch (event.key()) {
    case Qt::Key_B:
    case Qt::Key_Period:
        return TPresentCover::TShade::Black;
    case Qt::Key_W:
    case Qt::Key_Comma:
        return TPresentCover::TShade::White;
    default:
        return std::nullopt;
    }
}

// A remote's "start the show" key, which must not leave a show that runs.
bool StartKey(const QKeyEvent &event)
{
    return event.key() == Qt::Key_F5 && !(event.modifiers() & ~Qt::ShiftModifier);
}

bool IsTab(const QKeyEvent &event)
{
    return event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab;
}

QFont Type(int pixels)
{
    QFont font = DefaultFont();
    font.setPixelSize(std::max(1, pixels));
    return font;
}

QLabel *MakeLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

TPresentView::TPresentView(QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Window)
{
    setObjectName(QStringLiteral("PresentView"));
    setWindowTitle(QStringLiteral("Quorvel presentation"));
    setAccessibleName(QStringLiteral("Presentation view"));
    // Black on white, as the picture is: the most legible on a projector.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setAutoFillBackground(true);
    // Every key comes to the window itself, which passes it on.
    setFocusPolicy(Qt::StrongFocus);
    Picture = new TPresentPicture(this);
    Narration = MakeLabel(this, "PresentNarration");
    Narration->setWordWrap(true);
    Narration->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Binary = new TPresentBinary(this);
    Counter = MakeLabel(this, "PresentCounter");
    Counter->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Score = MakeLabel(this, "PresentScore");
    Score->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Buttons = new TPresentButtons(this);
    Buttons->OnTabOut = [this](bool next) {
        setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        QKeyEvent tab(QEvent::KeyPress, next ? Qt::Key_Tab : Qt::Key_Backtab, next ? Qt::NoModifier : Qt::ShiftModifier);
        // Round to the buttons again when the marks have no choice to walk.
        if (!(ToWindow && ToWindow(tab)))
            Buttons->FocusEnd(next);
    };
    Cover = new TPresentCover(this);
    Cover->OnUncovered = [this](int key) { uncoveredBy_ = key; };
    // Laid out when it is first shown and given its screen's size: the
    // main window's first frame needs none of its fonts.
}

int TPresentView::NarrationPixels(int height)
{
    return int(std::lround(height / 30.0));
}

void TPresentView::SetNarration(const QString &sentence)
{
    sentence_ = sentence;
    ShowNarration();
    Narration->setAccessibleName(sentence);
}

void TPresentView::ShowNarration()
{
    const QRect room(0, 0, Narration->width(), Narration->height());
    const QFontMetrics metrics(Narration->font());
    const auto fits = [&](const QString &text) {
        return metrics.boundingRect(room, Qt::TextWordWrap, text).height() <= room.height();
    };
    QString shown = sentence_;
    if (!fits(shown)) {
        // Word by word from the end, until the rest and the ellipsis fit.
        QStringList words = sentence_.split(QLatin1Char(' '));
        while (words.size() > 1) {
            words.removeLast();
            shown = words.join(QLatin1Char(' ')) + QStringLiteral("\u2026");
            if (fits(shown))
                break;
        }
    }
    Narration->setText(shown);
}

void TPresentView::Layout()
{
    const int height = this->height();
    const int width = this->width();
    const int narrationPixels = NarrationPixels(height);
    const int margin = narrationPixels / 2;
    const int gap = narrationPixels / 3;
    Narration->setFont(Type(narrationPixels));
    const int smallPixels = int(std::lround(narrationPixels * 0.8));
    Counter->setFont(Type(smallPixels));
    Score->setFont(Type(smallPixels));
    const int narrationHeight = NarrationLines * QFontMetrics(Narration->font()).lineSpacing();
    const int rowHeight = QFontMetrics(Counter->font()).lineSpacing();

    // The picture and the binary view grow together, the picture keeping
    // the drawing area's shape; whichever of the width and the height runs
    // out first sets the scale.
    const double byWidth = double(width - 2 * margin) / AreaWidth;
    const double byHeight = double(height - 2 * margin - narrationHeight - rowHeight - 3 * gap)
                            / (AreaHeight + TPresentBinary::StripHeight);
    const double scale = std::max(0.1, std::min(byWidth, byHeight));
    Picture->SetScale(scale);
    Binary->SetScale(scale);
    const int left = (width - Picture->width()) / 2;
    int y = margin;
    Picture->move(left, y);
    y += Picture->height() + gap;
    Narration->setGeometry(left, y, Picture->width(), narrationHeight);
    y += narrationHeight + gap;
    Binary->move(left, y);
    // The buttons go in the binary view's row, right of it: clear of the
    // picture's marks and of the narration. They want the counter's type;
    // where the strip is lower than that (a screen of 4:3) and the screen
    // has room below, the row grows, and the type fills what it has.
    const int wanted = QFontMetrics(Counter->font()).lineSpacing() * 4 / 3;
    const int spare = height - margin - (y + Binary->height() + gap + rowHeight);
    const int row = std::clamp(wanted, Binary->height(), Binary->height() + std::max(0, spare));
    const int buttonsLeft = Binary->geometry().right() + 1 + gap;
    Buttons->Place(QRect(buttonsLeft, y, left + Picture->width() - buttonsLeft, row),
                   Type(std::min(smallPixels, int(row * 0.7))));
    y += row + gap;
    Counter->setGeometry(left, y, Picture->width() / 2, rowHeight);
    Score->setGeometry(left + Picture->width() / 2, y, Picture->width() - Picture->width() / 2, rowHeight);
    Cover->setGeometry(rect());
    ShowNarration();
}

void TPresentView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Layout();
}

void TPresentView::closeEvent(QCloseEvent *event)
{
    // Closed by the window manager or Alt+F4: left like with Escape.
    event->accept();
    RunGuarded([this] {
        if (OnLeave)
            OnLeave();
    });
}

void TPresentView::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu key reaches the view, which has the focus, not its picture:
    // the picture's menu opens over its middle, pointing at no node. A right
    // click beside the picture opens nothing, as before.
    if (event->reason() != QContextMenuEvent::Keyboard) {
        event->ignore();
        return;
    }
    const QPoint middle = Picture->rect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, middle, Picture->mapToGlobal(middle));
    RunGuarded([&] { QCoreApplication::sendEvent(Picture, &menu); });
    event->accept();
}

bool TPresentView::Key(const QKeyEvent &event)
{
    if (event.isAutoRepeat() && event.key() == uncoveredBy_)
        return true;
    // The view's own keys come before the marks' and the main window's.
    if (const std::optional<TPresentCover::TShade> shade = CoverKey(event)) {
        if (!event.isAutoRepeat())
            Cover->Cover(*shade);
        return true;
    }
    if (StartKey(event))
        return true;
    // A mark that asks for a key before any shortcut gets it first, as in
    // the main window (Escape lets go of a ringed root there).
    if (ToMarkFirst && ToMarkFirst(event))
        return true;
    if (event.key() == Qt::Key_F11 || event.key() == Qt::Key_Escape) {
        if (!event.isAutoRepeat() && OnLeave)
            OnLeave();
        return true;
    }
    if (IsTab(event))
        return Walk(event);
    return ToWindow && ToWindow(event);
}

bool TPresentView::Walk(const QKeyEvent &event)
{
    if (ToWindow && ToWindow(event))
        return true;
    const bool next = event.key() == Qt::Key_Tab && !(event.modifiers() & Qt::ShiftModifier);
    return Buttons->FocusEnd(next);
}

bool TPresentView::event(QEvent *event)
{
    // Before the toolkit's own handling, which would take Tab to move the
    // focus among this window's widgets.
    if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent *>(event)->isAutoRepeat()
        && static_cast<QKeyEvent *>(event)->key() == uncoveredBy_)
        uncoveredBy_ = 0;
    if (event->type() == QEvent::KeyPress) {
        bool taken = false;
        RunGuarded([&] { taken = Key(*static_cast<QKeyEvent *>(event)); });
        if (taken) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}
