#include "TPresentView.h"

#include "ErrorBox.h"
#include "TAreaRecord.h"
#include "TCanvas.h"
#include "TPresentBinary.h"
#include "TPresentButtons.h"
#include "TPresentCover.h"
#include "TPresentPicture.h"
#include "TPresentPseudocode.h"
#include "TPresentZoom.h"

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
    Pseudocode = new TPresentPseudocode(this);
    shown_ = QRect(0, 0, AreaWidth, AreaHeight);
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
    // A sentence longer than its room takes from the picture's: laid out anew.
    Layout();
    Narration->setAccessibleName(sentence);
}

void TPresentView::SetShown(const QRect &shown, bool glide)
{
    if (shown.isEmpty() || shown == shown_)
        return;
    shown_ = shown;
    glideZoom_ = glide;
    Layout();
    glideZoom_ = false;
}

void TPresentView::TogglePseudocode()
{
    Pseudocode->setVisible(Pseudocode->isHidden());
    if (PseudocodeToggled)
        PseudocodeToggled();
    Layout();
}

double TPresentView::BinaryScale(QSize screen)
{
    // 2.4 at 1080 lines, where its small print is 21 pixels, and never more
    // than two thirds of the width, which leaves the buttons their room.
    return std::max(0.5, std::min(screen.height() / 450.0, 0.65 * screen.width() / TPresentBinary::StripWidth));
}

int TPresentView::NarrationNeeds(int width) const
{
    const QFontMetrics metrics(Type(leastPixels_));
    return metrics.boundingRect(QRect(0, 0, std::max(1, width), 1 << 20), Qt::TextWordWrap, sentence_).height();
}

void TPresentView::ShowNarration()
{
    // The largest type from the full one down in which the whole sentence
    // fits its room. Layout made the room large enough for five lines'
    // type, taking it from the picture; only a sentence too long even for
    // that (the picture keeps a fifth of the height) is set smaller still,
    // rather than cut.
    const QRect room(0, 0, Narration->width(), Narration->height());
    const auto fits = [&](int size) {
        return QFontMetrics(Type(size)).boundingRect(room, Qt::TextWordWrap, sentence_).height() <= room.height();
    };
    int pixels = narrationPixels_;
    while (pixels > MinimumPixels && !fits(pixels))
        --pixels;
    Narration->setFont(Type(pixels));
    Narration->setText(sentence_);
}

void TPresentView::Layout()
{
    const int height = this->height();
    const int width = this->width();
    narrationPixels_ = NarrationPixels(height);
    // Five lines in the room of three full ones.
    leastPixels_ = std::max(1, narrationPixels_ * NarrationLines / NarrationMostLines);
    const int margin = narrationPixels_ / 2;
    const int gap = narrationPixels_ / 3;
    const int smallPixels = int(std::lround(narrationPixels_ * 0.8));
    Counter->setFont(Type(smallPixels));
    Score->setFont(Type(smallPixels));
    const int rowHeight = QFontMetrics(Counter->font()).lineSpacing();

    // Along the bottom, from the screen's size alone: the binary view and
    // the buttons right of it, then the counter and the score. The buttons
    // want the counter's type; where the strip is lower than that, the row
    // grows to it.
    Binary->SetScale(BinaryScale(size()));
    const int wanted = QFontMetrics(Counter->font()).lineSpacing() * 4 / 3;
    const int row = std::max(wanted, Binary->height());
    const int counterTop = height - margin - rowHeight;
    const int rowTop = counterTop - gap - row;
    Binary->move(margin, rowTop + (row - Binary->height()) / 2);
    const int buttonsLeft = Binary->geometry().right() + 1 + gap;
    Buttons->Place(QRect(buttonsLeft, rowTop, width - margin - buttonsLeft, row),
                   Type(std::min(smallPixels, int(row * 0.7))));
    Counter->setGeometry(margin, counterTop, (width - 2 * margin) / 2, rowHeight);
    Score->setGeometry(margin + (width - 2 * margin) / 2, counterTop, width - 2 * margin - (width - 2 * margin) / 2,
                       rowHeight);

    // Above it the picture with the narration, and the pseudocode's column
    // at the right while it is shown; only a gap above them, since the
    // heap's picture has white round it of its own.
    QRect top(margin, gap, width - 2 * margin, std::max(1, rowTop - 2 * gap));
    if (!Pseudocode->isHidden()) {
        const int column = top.width() * 3 / 10;
        Pseudocode->SetType(Type(smallPixels));
        Pseudocode->setGeometry(top.right() + 1 - column, top.top(), column, top.height());
        top.setRight(top.right() - column - gap);
    }
    Narration->setFont(Type(narrationPixels_));
    const int fullLines = NarrationLines * QFontMetrics(Narration->font()).lineSpacing();
    // The picture keeps at least a fifth of the height for itself.
    const int mostText = top.height() * 4 / 5;
    // Below the picture, the narration in the whole width; or beside it,
    // in a third of the width and the whole height, for a heap whose shape
    // fills more of the screen so.
    const int below = std::min(mostText, std::max(fullLines, NarrationNeeds(top.width())));
    const QSize stackedRoom(top.width(), top.height() - below - gap);
    const int besideWidth = top.width() / 3;
    const QSize besideRoom(top.width() - besideWidth - gap, top.height());
    const double stacked = TPresentZoom::Fitting(shown_.size(), stackedRoom);
    const double beside = TPresentZoom::Fitting(shown_.size(), besideRoom);
    const bool side = beside > stacked * 1.05 && NarrationNeeds(besideWidth) <= top.height();
    const TPresentZoom zoom{side ? beside : stacked, shown_};
    const TPresentZoom before = Picture->Zoom();
    const QPoint placedBefore = Picture->pos();
    Picture->SetZoom(zoom);
    const QSize picture = zoom.ViewSize();
    if (side) {
        Picture->move(top.left() + (besideRoom.width() - picture.width()) / 2,
                      top.top() + (besideRoom.height() - picture.height()) / 2);
        Narration->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        Narration->setGeometry(top.right() + 1 - besideWidth, top.top(), besideWidth, top.height());
    } else {
        Picture->move(top.left() + (stackedRoom.width() - picture.width()) / 2,
                      top.top() + (stackedRoom.height() - picture.height()) / 2);
        Narration->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        Narration->setGeometry(top.left(), top.bottom() + 1 - below, top.width(), below);
    }
    if (glideZoom_)
        Picture->GlideZoom(before, QPointF(placedBefore - Picture->pos()), ZoomMilliseconds);
    Cover->setGeometry(rect());
    Cover->raise();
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
    // The pseudocode goes into the view, not into a small window over it.
    if (event.key() == Qt::Key_F2 && !(event.modifiers() & ~Qt::KeypadModifier)) {
        if (!event.isAutoRepeat())
            TogglePseudocode();
        return true;
    }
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
