#include "output/FeedChart.h"

#include <QImage>
#include <QPainter>

#include "chart/model/TdxOcChart.h"
#include "chart/render/TdxOcChartPainter.h"
#include "chart/render/TdxOcOutputScope.h"

void FeedChart(TdxOcChart &Chart, const QPalette &Palette, int Tag, TdxOcOutputTarget &Target) {
    // The walk still draws on a canvas; a one-pixel one costs nothing to clip against.
    QImage Scratch(1, 1, QImage::Format_RGB32);
    const TdxOcOutputScope Output(Chart, Tag, &Target);
    QPainter Canvas(&Scratch);
    TdxOcPaintContext Context;
    Context.WholeChart = true;
    Context.Palette = Palette;
    TdxOcChartPainter::Paint(Chart, Canvas, Context);
}
