#include "TPresentPseudocode.h"

#include "TPseudocode.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>

TPresentPseudocode::TPresentPseudocode(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PresentPseudocode"));
    setAccessibleName(QStringLiteral("Pseudocode"));
    hide();
}

void TPresentPseudocode::Show(TCommandKind command, std::int32_t line)
{
    if (built_ && command == command_ && line == marked_)
        return;
    const bool rebuild = !built_ || command != command_;
    command_ = command;
    marked_ = line;
    if (rebuild)
        Build();
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        QLabel *label = labels_[i];
        const bool marked = std::int32_t(i) == marked_;
        QFont font = type_;
        font.setBold(marked || i == 0);
        label->setFont(font);
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, QColor::fromRgb(Text));
        label->setPalette(colours);
    }
    setAccessibleDescription(TPseudocode::Spoken(command_, marked_));
    Place();
    update();
}

void TPresentPseudocode::SetType(const QFont &font)
{
    // Laid out with every sentence: the lines are made again only for a new type.
    if (built_ && font == type_)
        return;
    type_ = font;
    built_ = false;
    Show(command_, marked_);
}

void TPresentPseudocode::Build()
{
    for (QLabel *label : labels_)
        delete label;
    labels_.clear();
    for (const TPseudocode::TLine &line : TPseudocode::Lines(command_)) {
        auto *label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setText(line.Text);
        label->setProperty("depth", line.Depth);
        label->show();
        labels_.push_back(label);
    }
    built_ = true;
}

void TPresentPseudocode::Place()
{
    const int indent = std::max(1, type_.pixelSize());
    const int pad = std::max(2, type_.pixelSize() / 4);
    int y = 0;
    for (QLabel *label : labels_) {
        const int x = label->property("depth").toInt() * indent;
        const int width = std::max(1, this->width() - x);
        label->setContentsMargins(pad * 2, pad / 2, pad, pad / 2);
        const int height = label->heightForWidth(width);
        label->setGeometry(x, y, width, height > 0 ? height : label->sizeHint().height());
        y += label->height();
    }
}

void TPresentPseudocode::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Place();
}

void TPresentPseudocode::paintEvent(QPaintEvent *)
{
    if (marked_ < 0 || std::size_t(marked_) >= labels_.size())
        return;
    // Behind the marked line's label, which draws no background of its own;
    // the bar at its left says which line it is without colour.
    QPainter painter(this);
    const QRect line = labels_[std::size_t(marked_)]->geometry();
    painter.fillRect(QRect(0, line.top(), width(), line.height()), QColor::fromRgb(MarkedBand));
    painter.fillRect(QRect(0, line.top(), std::max(3, type_.pixelSize() / 6), line.height()), QColor::fromRgb(MarkedBar));
}
