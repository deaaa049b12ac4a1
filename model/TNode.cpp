/*
 * Draws a node's disc and key once, at construction; the silver brush also backs the text.
 */
#include "TNode.h"

#include "Settings.h"

TNode::TNode(std::int32_t key)
    : Key(key)
{
    TCanvas &canvas = Picture.Canvas();
    canvas.Brush.Color = clSilver;
    canvas.Ellipse(0, 0, 2 * NodeRadius, 2 * NodeRadius);
    canvas.TextOut(NodeRadius - 6, NodeRadius - 3, QString::number(Key));
}
