#pragma once

#include <QFont>
#include <QPalette>
#include <QPoint>

#include "chart/render/TdxOcOutputTarget.h"

class QPainter;
class TdxOcChart;

// Repeats the painting walk on a page: a printer canvas (Printer) or the canvas of a PDF page
// (Pdf). Chart pixels are mapped with the chart's PrintMapping: on a printer they are scaled
// from the screen's resolution to the printer's; a PDF page has the screen's resolution, so
// they pass through and only the offsets apply. The canvas keeps its own pen (black, 1 pixel)
// and font; boxes are filled in the node's own colour, never the highlight of a selection.
class PageTarget : public TdxOcOutputTarget {
public:
    enum TDevice { Printer, Pdf };

    PageTarget(TDevice Device, TdxOcChart &Chart, QPainter &Canvas, const QPalette &Palette);

    void Move(QPoint To, LineKind Kind) override;
    void Line(QPoint To, LineKind Kind, bool Suspended) override;
    void Box(TdxOcNode *Node, const TRect &Box, TColor Brush) override;
    void Text(const TRect &Rect, uint32_t Flags, const QString &Text, int MeasuredHeight) override;

    // The mapping of chart pixels onto the page, rounded (X, Y) or truncated (the shadows of
    // rectangles).
    int X(int V) const;
    int Y(int V) const;
    int XTrunc(int V) const;
    int YTrunc(int V) const;

    // The font texts are drawn in: "Arial" 8 point on a printer, the chart font on PDF; its
    // size in page pixels.
    QFont TextFont() const;

private:
    double Scaled(int V, int Res) const;

    TDevice device_;
    TdxOcChart &chart_;
    QPainter &canvas_;
    QPalette palette_;
    QPoint pen_;
    QFont font_;
};
