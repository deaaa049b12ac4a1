#include "TNode.h"

#include "KeyText.h"
#include "Settings.h"

#include <QFontMetrics>

#include <map>
#include <memory>
#include <tuple>

namespace {

// Puts the text's ink, not its box, at the circle's centre: "−∞" sits on
// the font's mathematical axis, well above the baseline, so the place that
// suits digits would leave it high and to the left. The box the text is
// drawn on stays inside the circle, as its silver is the circle's.
void DrawCentred(TCanvas &canvas, const QString &text)
{
    const QFontMetrics metrics(canvas.Font);
    const QRect ink = metrics.tightBoundingRect(text);
    const std::int32_t x = NodeRadius - (2 * ink.left() + ink.width()) / 2;
    const std::int32_t y = NodeRadius - metrics.ascent() - (2 * ink.top() + ink.height()) / 2;
    canvas.TextOut(x, y, text);
}

// Every node of one key looks the same, and drawing the circle and the text
// takes a painter and a font lookup each time; so each look is drawn once,
// for the settings in force and the pixel ratio of the node's picture
// (which can only take a look of its own ratio), and copied into every
// node from then on.
const TBitmap &Look(std::int32_t key, double ratio)
{
    static std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t, double>, std::unique_ptr<TBitmap>> looks;
    std::unique_ptr<TBitmap> &look = looks[{key, CellSize, NodeRadius, ratio}];
    if (!look) {
        look = std::make_unique<TBitmap>(ratio);
        look->SetWidth(CellSize);
        look->SetHeight(CellSize);
        TCanvas &canvas = look->Canvas();
        canvas.Brush.Color = clSilver;
        canvas.Ellipse(0, 0, 2 * NodeRadius, 2 * NodeRadius);
        if (key == MinusInfinity)
            DrawCentred(canvas, KeyText(key));
        else
            canvas.TextOut(NodeRadius - 6, NodeRadius - 3, QString::number(key));
    }
    return *look;
}

} // namespace

TNode::TNode(std::int32_t key)
    : Key(key)
{
    TCanvas &canvas = Picture.Canvas();
    canvas.Brush.Color = clSilver;
    canvas.Draw(0, 0, Look(Key, Picture.PixelRatio()));
}
