#pragma once

#include <QImage>
#include <QPalette>
#include <QSize>

class TdxOcChart;
class TdxOcOutputTarget;

// The size of a picture of the whole chart: the whole scrollable chart, and at least the part
// of the window it is shown in (the background of a small chart is part of the picture).
QSize RenderSize(TdxOcChart &Chart);

// Paints the whole chart, whatever is scrolled into view, into a new picture. Tag names the
// output the calling command feeds on the way (3 word processor, 4 printer, 5 PDF, with their
// Target); any other value renders a plain picture. The chart's output kind is put back also
// when painting fails. A chart too large for a picture raises EPlatformError before anything is
// allocated. Palette gives the colours the chart's system colours stand for.
QImage RenderChart(TdxOcChart &Chart, const QPalette &Palette, int Tag = 0,
                   TdxOcOutputTarget *Target = nullptr);
