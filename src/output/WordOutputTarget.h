#pragma once

#include <QPoint>
#include <QVariant>

#include "chart/render/TdxOcOutputTarget.h"
#include "platform/AutomationObject.h"

class TdxOcChart;

// The painting walk sent to the word processor: every line becomes a drawn line, every box an
// autoshape and every node text a text box, through late-bound calls on the word processor's
// application object. Lengths are screen pixels turned into whole points; the drawing sits
// 36 pixels right of and 54 pixels below the page corner. A drawing made smaller (Scale below
// 1, for a chart larger than any page) keeps the fractions of points, and its texts get a
// font as much smaller, down to the word processor's smallest. A failed call ends the walk.
class WordOutputTarget : public TdxOcOutputTarget {
public:
    static constexpr int kOffsetX = 36;
    static constexpr int kOffsetY = 54;

    WordOutputTarget(TdxOcChart &Chart, AutomationRef Word, double Scale = 1.0);

    void Move(QPoint To, LineKind Kind) override;
    void Line(QPoint To, LineKind Kind, bool Suspended) override;
    void Box(TdxOcNode *Node, const TRect &Box, TColor Brush) override;
    void Text(const TRect &Rect, uint32_t Flags, const QString &Text, int MeasuredHeight) override;

private:
    void AddLine(QPoint From, QPoint To);
    // Chart pixels in points at the drawing's scale: a length, and a place on the page.
    QVariant Length(int Pixels) const;
    QVariant X(int Pixels) const;
    QVariant Y(int Pixels) const;

    TdxOcChart &chart_;
    AutomationRef word_;
    QPoint pen_;
    double scale_;
};
