#pragma once

#include <climits>

#include <QFont>
#include <QPalette>
#include <QPoint>

#include "chart/model/TdxOcChart.h"
#include "chart/render/TdxOcPaintContext.h"
#include "platform/TRect.h"
#include "platform/WinColor.h"

class QPainter;
class TdxOcNode;

// The painting walk: background, connectors, boxes with their shapes and shadows, buttons,
// images and texts. It is the only way a chart is painted: the screen, the animation frames,
// the whole-chart render that exports use, and tests all paint through Paint. While the
// chart's Tag names an output target, every line, box and text is repeated there.
class TdxOcChartPainter {
public:
    static void Paint(TdxOcChart &Chart, QPainter &Canvas, const TdxOcPaintContext &Context);

    // A node's inside: OnDrawNode when the chart has one, otherwise DefaultDrawNode.
    static void DrawNode(TdxOcChart &Chart, TdxOcNode *Node, QPainter &Canvas, const TRect &Rect);
    // The node's image, then its text (a link part is not shown).
    static void DefaultDrawNode(TdxOcChart &Chart, TdxOcNode *Node, QPainter &Canvas,
                                const TRect &Rect);

private:
    TdxOcChartPainter(TdxOcChart &Chart, QPainter &Canvas, const TdxOcPaintContext &Context);

    QColor Colour(TColor Value) const { return ToQColor(Value, palette_); }
    QPoint ToCanvas(QPoint P) const;
    void MoveTo(QPoint P, int Kind);
    void LineTo(QPoint P, int Kind, bool Suspended = false);
    void SetLinePen(const QColor &Colour = QColor(Qt::black));
    void SetFill(const QColor &Colour);
    void FillBackground();
    void FrameRect(TdxOcNode *N, TRect &R, QPoint &P);
    // A node whose children are being painted, and what they told it for its lines.
    struct Frame {
        TdxOcNode *Node = nullptr;
        TRect R;
        QPoint P, Q;             // its connection point; the row's
        int MinX = 0, MaxX = -1; // the row line's ends
        int SpineEnd = INT_MIN;  // the lowest branch from its spine
        int Next = 0;
        bool Children = false;
        bool HasRow = false;
        TdxOcChart::Arrangement Arrange = TdxOcChart::arRow;
    };
    void PaintTree();
    void Record(Frame &Parent, TdxOcNode *Child, QPoint Q);
    void MergeRow(Frame &Owner, const Frame &Part);
    TRect DrawnBox(const TdxOcNode *N, TRect R) const;
    int BranchY(TdxOcNode *N);
    void PaintLines(const Frame &F);
    void PaintBox(TdxOcNode *N, TRect R, QPoint P);
    void PaintSpeck(TdxOcNode *N, const TRect &R);
    void PaintMark(const TRect &Area);
    void PaintShape(TdxOcNode *N, const TRect &Box, TColor Brush);
    void PaintButton(int X, int Y, bool Expanded);
    void DrawText(TdxOcNode *N, const TRect &Rect);

    TdxOcChart &chart_;
    QPainter &canvas_;
    QPalette palette_;
    TRect visible_; // chart coordinates
    QFont font_;
    int step_ = 0; // animation step, 15 down to 0
    QPoint pen_;   // current position on the canvas
    int lw_ = 1;
    int h_ = 0; // LW div 2
    int iy_ = 0;
    bool rotated_ = false;
    bool feed_ = false; // hand the steps to the output target
};
