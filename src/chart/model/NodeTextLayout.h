#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "platform/TRect.h"

class QFont;
class QFontMetrics;
class QPainter;

// The layout of a node text under Windows text-drawing flags: line breaks (CR LF, LF or CR),
// word breaking with long words broken between characters (edit-control style), tab
// expansion, centred or right-aligned lines, and the "&" prefix rule ("&&" shows one "&", a
// lone "&" is not shown). Measuring and drawing use the same layout.
struct NodeTextLayout {
    struct Line {
        QString Text; // after prefix processing; may hold tabs
        int X = 0;    // left edge of the line
        int Y = 0;    // top edge of the line
        int Width = 0;
    };
    std::vector<Line> Lines;
    int Width = 0;  // widest line
    int Height = 0; // all lines
    int LineHeight = 0;

    // Draws the lines in Font with the painter's pen.
    void Draw(QPainter &Canvas, const QFont &Font) const;

    static NodeTextLayout Make(const QFontMetrics &Metrics, const QString &Text, uint32_t Flags,
                               const TRect &Rect);
    // Width of one line, tabs expanded to stops every eight average characters.
    static int LineWidth(const QFontMetrics &Metrics, QStringView Line);
    // Left edges of the tab-separated pieces of a line, relative to the line's start.
    static std::vector<int> PieceOffsets(const QFontMetrics &Metrics, QStringView Line);
};
