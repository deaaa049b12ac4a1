#include "TPseudocodeWindow.h"

#include "TCanvas.h"
#include "TPseudocode.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

void SetText(QLabel *label, const QString &text)
{
    if (label->text() != text)
        label->setText(text);
}

void SetDescription(QWidget *widget, const QString &description)
{
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

} // namespace

namespace {

constexpr std::array AllCommands{TCommandKind::Create, TCommandKind::Union,          TCommandKind::Add,
                                 TCommandKind::Extract, TCommandKind::CreateFromKeys, TCommandKind::AddKey,
                                 TCommandKind::DecreaseKey, TCommandKind::Delete};
constexpr int IndentStep = 18;
constexpr int LineMargin = 6;
// Between the main window's frame and this one's.
constexpr int Spacing = 8;
constexpr QRgb MarkColour = 0xffffe49au;

int Indent(std::int32_t depth)
{
    return LineMargin + IndentStep * depth;
}

} // namespace

TPseudocodeWindow::TPseudocodeWindow(QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Tool)
    , mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("Pseudocode"));
    setWindowTitle(QStringLiteral("Pseudocode"));
    setAccessibleName(QStringLiteral("Pseudocode"));
    // Opening it from the main window's key leaves the focus, and so the
    // keys for the steps, in the main window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(DefaultFont());
}

void TPseudocodeWindow::Build()
{
    // Made when first needed, not with the program: its bold font and its
    // labels would add a tenth to the time before the main window appears.
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    std::size_t rows = 0;
    int width = 0;
    for (const TCommandKind command : AllCommands) {
        const std::vector<TPseudocode::TLine> lines = TPseudocode::Lines(command);
        rows = std::max(rows, lines.size());
        for (const TPseudocode::TLine &line : lines)
            width = std::max(width, Indent(line.Depth) + metrics.horizontalAdvance(line.Text) + LineMargin);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(0);
    for (std::size_t i = 0; i < rows; ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("PseudocodeLine%1").arg(i + 1));
        label->setTextFormat(Qt::PlainText);
        label->setFixedSize(width, metrics.height() + 4);
        QPalette marked = label->palette();
        marked.setColor(QPalette::Window, QColor::fromRgb(MarkColour));
        label->setPalette(marked);
        layout->addWidget(label);
        labels_.push_back(label);
    }
    layout->addStretch(1);
    // The same size for every command, so that the window does not jump.
    setFixedSize(layout->sizeHint());

    const std::int32_t marked = marked_;
    SetCommand(command_);
    Mark(marked);
}

const std::vector<QLabel *> &TPseudocodeWindow::LineLabels() const
{
    // Making the labels changes nothing the window shows or says.
    if (labels_.empty())
        const_cast<TPseudocodeWindow *>(this)->Build();
    return labels_;
}

void TPseudocodeWindow::keyPressEvent(QKeyEvent *event)
{
    // Not shortcuts: Qt counts a tool window's parent as the active window,
    // so a window shortcut of this one would never fire, and the main
    // window's F2 already reaches here as a toggle. What is left arrives as
    // a key press.
    if (event->key() == Qt::Key_F2 || event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TPseudocodeWindow::ShowCommand(TCommandKind command)
{
    liveCommand_ = command;
    liveMarked_ = -1;
    if (!showingRecorded_) {
        SetCommand(command);
        Mark(-1);
    }
}

void TPseudocodeWindow::ShowStep(TCommandKind command, const TStepEvent &event)
{
    // Extract minimum on an empty heap reports its one step without starting.
    liveCommand_ = command;
    liveMarked_ = TPseudocode::LineOf(command, event);
    if (!showingRecorded_)
        Display(liveCommand_, liveMarked_);
}

void TPseudocodeWindow::ShowRecorded(TCommandKind command, const TStepEvent &event)
{
    showingRecorded_ = true;
    Display(command, TPseudocode::LineOf(command, event));
}

void TPseudocodeWindow::ShowLive()
{
    showingRecorded_ = false;
    Display(liveCommand_, liveMarked_);
}

void TPseudocodeWindow::Display(TCommandKind command, std::int32_t line)
{
    if (command != command_)
        SetCommand(command);
    Mark(line);
}

void TPseudocodeWindow::Toggle()
{
    if (isVisible()) {
        close();
        return;
    }
    if (labels_.empty())
        Build();
    PlaceBesideMainWindow();
    show();
}

void TPseudocodeWindow::OpenAt(QPoint place)
{
    if (labels_.empty())
        Build();
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    // A place on a screen that is gone, or half off one, would leave the
    // window where it cannot be seen or moved back.
    if (OnAScreen(QRect(place, frameGeometry().size()), screens))
        move(place);
    else
        PlaceBesideMainWindow();
    show();
}

bool TPseudocodeWindow::OnAScreen(const QRect &frame, const QList<QRect> &screens)
{
    return std::any_of(screens.begin(), screens.end(), [&frame](const QRect &screen) { return screen.contains(frame); });
}

void TPseudocodeWindow::SetCommand(TCommandKind command)
{
    command_ = command;
    marked_ = -1;
    const std::vector<TPseudocode::TLine> lines = TPseudocode::Lines(command);
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        QLabel *label = labels_[i];
        const bool used = i < lines.size();
        // Only what changes is set: each change is an event a screen reader
        // hears, and a command's lines stay as they were at every step.
        SetText(label, used ? lines[i].Text : QString());
        label->setIndent(used ? Indent(lines[i].Depth) : 0);
        label->setFont(font());
        label->setAutoFillBackground(false);
        SetDescription(label, QString());
        // Unused rows keep the window's size but are not there for a screen reader.
        label->setVisible(used);
    }
}

void TPseudocodeWindow::Mark(std::int32_t line)
{
    if (marked_ >= 0 && std::size_t(marked_) < labels_.size()) {
        QLabel *was = labels_[std::size_t(marked_)];
        was->setFont(font());
        was->setAutoFillBackground(false);
        SetDescription(was, QString());
    }
    marked_ = line;
    if (line >= 0 && std::size_t(line) < labels_.size()) {
        QLabel *now = labels_[std::size_t(line)];
        QFont bold = font();
        bold.setBold(true);
        now->setFont(bold);
        now->setAutoFillBackground(true);
        SetDescription(now, QStringLiteral("the step on display"));
    }
    SetDescription(this, TPseudocode::Spoken(command_, line));
}

QPoint TPseudocodeWindow::Beside(const QRect &mainFrame, QSize frame, const QRect &screen, const QRect &drawingArea)
{
    // Kept inside the screen; the left and top edges win where the screen
    // is smaller than the window.
    const auto clamp = [&](QPoint place) {
        place.setX(std::max(screen.left(), std::min(place.x(), screen.right() + 1 - frame.width())));
        place.setY(std::max(screen.top(), std::min(place.y(), screen.bottom() + 1 - frame.height())));
        return place;
    };
    const auto fits = [&](QPoint place, const QRect &covered) {
        const QRect rect(place, frame);
        return screen.contains(rect) && !rect.intersects(covered);
    };
    // Beside the frame, or else beside the drawing area over the rest of
    // the window: the picture is what the pseudocode explains.
    for (const QRect &keepFree : {mainFrame, drawingArea}) {
        const std::array<QPoint, 4> places{
            clamp(QPoint(keepFree.right() + 1 + Spacing, mainFrame.top())),
            clamp(QPoint(keepFree.left() - Spacing - frame.width(), mainFrame.top())),
            clamp(QPoint(mainFrame.left(), keepFree.bottom() + 1 + Spacing)),
            clamp(QPoint(mainFrame.left(), keepFree.top() - Spacing - frame.height())),
        };
        for (const QPoint place : places) {
            if (fits(place, keepFree))
                return place;
        }
    }
    return clamp(QPoint(mainFrame.right() + 1 + Spacing, mainFrame.top()));
}

void TPseudocodeWindow::PlaceBesideMainWindow()
{
    const QRect main = mainWindow_->frameGeometry();
    const QScreen *screen = mainWindow_->screen();
    const QWidget *area = mainWindow_->findChild<QWidget *>(QStringLiteral("IVisual"));
    const QRect areaRect = area ? QRect(area->mapToGlobal(QPoint(0, 0)), area->size()) : main;
    move(screen ? Beside(main, frameGeometry().size(), screen->availableGeometry(), areaRect)
                : QPoint(main.right() + 1 + Spacing, main.top()));
}
