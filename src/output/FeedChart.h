#pragma once

#include <QPalette>

class TdxOcChart;
class TdxOcOutputTarget;

// Runs the painting walk over the whole chart, whatever is scrolled into view, for an output
// target only (Tag 3 word processor, 4 printer, 5 PDF): every line, box and text reaches
// Target. Unlike RenderChart no picture of the chart is kept, so a chart far larger than any
// picture can hold is still printed and exported whole. The chart's output kind is put back
// also when a step fails.
void FeedChart(TdxOcChart &Chart, const QPalette &Palette, int Tag, TdxOcOutputTarget &Target);
