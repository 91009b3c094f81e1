#pragma once

#include <cstdint>

#include <QPoint>
#include <QString>

#include "platform/TRect.h"
#include "platform/WinColor.h"

class TdxOcNode;

// Where the painting walk repeats its steps while the chart's Tag names an output target
// (3 word processor, 4 printer, 5 PDF). Each step arrives right after it was drawn on the
// paint canvas, in paint-canvas coordinates (already swapped when the chart is rotated).
// Background, images, buttons and the focus rectangle are never handed on.
class TdxOcOutputTarget {
public:
    enum LineKind {
        lkChildren,        // the horizontal line over a node's children
        lkVertical,        // the line down from a parent to that horizontal line
        lkConnector,       // from a box's connection point up to its parent's line
        lkAssistantSpine,  // from a manager down the spine its assistants hang from
        lkAssistantBranch, // from the spine across to the assistant's side
        lkBranch           // from a manager's spine across to a stacked box's side
    };

    virtual ~TdxOcOutputTarget() = default;

    // The node whose steps follow, up to the next call: first its children's line and its
    // vertical line, later its connector, box and text. A target that treats a node's lines
    // by what the node is (the word processor leaves out a line that only leads to an
    // assistant) listens here; the others need not.
    virtual void BeginNode(TdxOcNode * /*Node*/) {}

    virtual void Move(QPoint To, LineKind Kind) = 0;
    // Suspended: the screen left the line out (assistant lines during an expand or collapse);
    // printed output draws it all the same.
    virtual void Line(QPoint To, LineKind Kind, bool Suspended) = 0;
    // Box is the outline rectangle as drawn; Brush the fill it was drawn with.
    virtual void Box(TdxOcNode *Node, const TRect &Box, TColor Brush) = 0;
    // The rectangle after vertical centring, the layout flags, the text as shown and the
    // height the text measured.
    virtual void Text(const TRect &Rect, uint32_t Flags, const QString &Text,
                      int MeasuredHeight) = 0;
};
