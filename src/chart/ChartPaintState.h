#pragma once

#include <QFont>
#include <QPoint>

#include "chart/TdxCustomRankloom.h"

// What one paint of the chart keeps while its nested steps run.
struct TdxCustomRankloom::PaintState {
    QPainter *Canvas = nullptr;
    TRect Visible; // chart coordinates
    QFont Font;
    int Step = 0; // animation step, 15 down to 0
    QPoint Pen;   // current position on the canvas
    int LW = 1;
    int H = 0; // LW div 2
    int IY = 0;
    bool Feed = false; // hand the steps to the output target
};
