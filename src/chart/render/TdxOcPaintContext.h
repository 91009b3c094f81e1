#pragma once

#include <QPalette>

#include "platform/TRect.h"

// What one paint of a chart needs besides the chart: where it paints, which frame of an
// animation, and the colours the system colours of the chart stand for. The output kind and
// target are the chart's own (Tag and OutputTarget, set by TdxOcOutputScope).
struct TdxOcPaintContext {
    // Client coordinates of the part to paint; ignored with WholeChart.
    TRect Clip;
    // The whole chart from its top left corner, whatever is scrolled into view (the copy that
    // exports render).
    bool WholeChart = false;
    // Step of the expand or collapse animation, 15 down to 0 (0: where the boxes end up).
    int Step = 0;
    // The system colours: window, window text, highlight and highlighted text, grey.
    QPalette Palette;
};
