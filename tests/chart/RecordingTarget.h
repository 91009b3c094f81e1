#pragma once

#include <string>
#include <vector>

#include "chart/render/TdxOcOutputTarget.h"

// An output target that writes down every step of the painting walk, for tests to compare:
// "M x,y kind", "L x,y kind" (with " hidden" when the screen left it out),
// "B text L,T,R,B #colour" and "T text L,T,R,B flags height".
class RecordingTarget : public TdxOcOutputTarget {
public:
    std::vector<std::string> Steps;

    void Move(QPoint To, LineKind Kind) override;
    void Line(QPoint To, LineKind Kind, bool Suspended) override;
    void Box(TdxOcNode *Node, const TRect &Box, TColor Brush) override;
    void Text(const TRect &Rect, uint32_t Flags, const QString &Text, int MeasuredHeight) override;

    // Only the steps whose text starts with Prefix.
    std::vector<std::string> Only(const std::string &Prefix) const;
};
