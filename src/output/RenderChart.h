#pragma once

#include <QImage>
#include <QPalette>
#include <QSize>

class QPainter;
class TdxOcChart;
class TdxOcOutputTarget;

// The size of a picture of the whole chart: the whole scrollable chart, and at least the part
// of the window it is shown in (the background of a small chart is part of the picture).
QSize RenderSize(TdxOcChart &Chart);

// Paints the chart's background over Size and then the whole chart, whatever is scrolled into
// view, from Canvas's origin. Pictures, SVG and PDF documents all paint through this.
void PaintWholeChart(TdxOcChart &Chart, QPainter &Canvas, QSize Size, const QPalette &Palette);

// Paints the whole chart into a new picture. Tag names the output the calling command feeds on
// the way (3 word processor, 4 printer, 5 PDF, with their Target); any other value renders a
// plain picture. The chart's output kind is put back also when painting fails. A chart too
// large for a picture raises EPlatformError before anything is allocated. Palette gives the
// colours the chart's system colours stand for; Scale enlarges or shrinks the picture.
QImage RenderChart(TdxOcChart &Chart, const QPalette &Palette, int Tag = 0,
                   TdxOcOutputTarget *Target = nullptr, double Scale = 1.0);

// Paints the whole chart only to feed an output target (Tag 3 word processor, 4 printer, 5
// PDF): no picture is kept, so a chart of any size reaches the target whole. The chart's output
// kind is put back also when painting fails.
void FeedChart(TdxOcChart &Chart, const QPalette &Palette, int Tag, TdxOcOutputTarget &Target);
