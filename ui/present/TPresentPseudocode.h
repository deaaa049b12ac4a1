#pragma once

#include "TStepEvent.h"

#include <QFont>
#include <QWidget>

#include <cstdint>
#include <vector>

class QLabel;

// The pseudocode as a column of the presentation view, in the view's own
// type: the algorithm of the command whose step the view shows, the line
// of that step marked (bold, on a pale band, with a bar at its left), as
// the pseudocode window marks it. It only shows what it is given.
class TPresentPseudocode : public QWidget {
public:
    explicit TPresentPseudocode(QWidget *parent);

    // The command's lines and the marked one (-1 for none).
    void Show(TCommandKind command, std::int32_t line);
    TCommandKind Command() const { return command_; }
    std::int32_t MarkedLine() const { return marked_; }
    const std::vector<QLabel *> &LineLabels() const { return labels_; }

    // The type of the lines; a line too long for the column wraps.
    void SetType(const QFont &font);

    // The band and bar of the marked line, and the colour of every line's
    // text, for the view's table of contrasts.
    static constexpr QRgb MarkedBand = 0xffdce9f7u;
    static constexpr QRgb MarkedBar = 0xff004a99u;
    static constexpr QRgb Text = 0xff000000u;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void Build();
    void Place();

    std::vector<QLabel *> labels_;
    TCommandKind command_ = TCommandKind::Create;
    std::int32_t marked_ = -1;
    bool built_ = false;
    QFont type_;
};
