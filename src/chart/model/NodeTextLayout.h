#pragma once

#include <cstddef>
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
//
// Laying out is linear in the length of the text: each character is measured once, and the
// font measures a candidate line only when that line lies near the width limit, so one word
// of any length costs no more than its characters.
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

    // The text broken into lines: everything of a layout that the position and height of the
    // rectangle do not change, and what the chart keeps from one paint to the next.
    struct Broken {
        struct Piece {
            qsizetype Start = 0;
            qsizetype Length = 0;
            int Width = 0;
        };
        QString Text; // after prefix processing
        std::vector<Piece> Lines;
        int Width = 0; // widest line
        int LineHeight = 0;
        bool Complete = true; // false when breaking stopped before the end of the text
        int Height() const { return static_cast<int>(Lines.size()) * LineHeight; }
    };

    // Draws the lines in Font with the painter's pen.
    void Draw(QPainter &Canvas, const QFont &Font) const;

    static NodeTextLayout Make(const QFontMetrics &Metrics, const QString &Text, uint32_t Flags,
                               const TRect &Rect);
    // Breaks Text into lines no wider than Limit (with DT_WORDBREAK; otherwise only at the
    // line breaks of the text). Breaking stops after MaxLines lines: a caller that only needs
    // to know whether the text is taller than something does not pay for the rest.
    static Broken Break(const QFontMetrics &Metrics, const QString &Text, uint32_t Flags, int Limit,
                        size_t MaxLines = SIZE_MAX);
    // Places broken lines in Rect: aligned, and, for an edit control that draws, without a
    // partly visible last line.
    static NodeTextLayout Place(const Broken &Text, uint32_t Flags, const TRect &Rect);
    // Width of one line, tabs expanded to stops every eight average characters.
    static int LineWidth(const QFontMetrics &Metrics, QStringView Line);
    // Left edges of the tab-separated pieces of a line, relative to the line's start.
    static std::vector<int> PieceOffsets(const QFontMetrics &Metrics, QStringView Line);

    // Characters handed to the font for measuring, by all layouts together. Tests read it to
    // see what a layout costs.
    static inline int64_t MeasuredCharacters = 0;
};
