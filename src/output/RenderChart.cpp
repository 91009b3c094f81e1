#include "output/RenderChart.h"

#include <cmath>

#include <QPainter>

#include "chart/model/TdxOcChart.h"
#include "chart/render/TdxOcChartPainter.h"
#include "chart/render/TdxOcOutputScope.h"
#include "output/PictureLimits.h"
#include "platform/WinColor.h"

QSize RenderSize(TdxOcChart &Chart) {
    const QSize Client = Chart.ClientSize();
    return {std::max(Chart.ChartWidth(), Client.width()),
            std::max(Chart.ChartHeight(), Client.height())};
}

void PaintWholeChart(TdxOcChart &Chart, QPainter &Canvas, QSize Size, const QPalette &Palette) {
    Canvas.fillRect(QRect(QPoint(0, 0), Size), ToQColor(Chart.Color(), Palette));
    TdxOcPaintContext Context;
    Context.WholeChart = true;
    Context.Palette = Palette;
    Context.Clip = TRect(0, 0, Size.width(), Size.height());
    TdxOcChartPainter::Paint(Chart, Canvas, Context);
}

QImage RenderChart(TdxOcChart &Chart, const QPalette &Palette, int Tag, TdxOcOutputTarget *Target,
                   double Scale) {
    const QSize Size = RenderSize(Chart);
    const QSize Scaled = ScaledOutputSize(Size, Scale);
    CheckPictureSize(Scaled);
    QImage Picture(Scaled, QImage::Format_RGB32);
    // The limits keep far below what a machine can give; a picture that still cannot be had
    // is refused the same way.
    if (Picture.isNull()) CheckPictureSize(QSize(kMaxPictureSide + 1, 1));

    const bool Feeds = Tag == 3 || Tag == 4 || Tag == 5;
    const TdxOcOutputScope Output(Chart, Feeds ? Tag : 1, Feeds ? Target : nullptr);
    QPainter Canvas(&Picture);
    Canvas.scale(Scale, Scale);
    PaintWholeChart(Chart, Canvas, Size, Palette);
    return Picture;
}

void FeedChart(TdxOcChart &Chart, const QPalette &Palette, int Tag, TdxOcOutputTarget &Target) {
    // The walk draws each step on a canvas before it hands it on; a canvas of one pixel clips
    // all of that away at once.
    QImage Canvas(1, 1, QImage::Format_RGB32);
    const TdxOcOutputScope Output(Chart, Tag, &Target);
    QPainter Painter(&Canvas);
    PaintWholeChart(Chart, Painter, RenderSize(Chart), Palette);
}
