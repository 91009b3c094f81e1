#include "output/RenderChart.h"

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

QImage RenderChart(TdxOcChart &Chart, const QPalette &Palette, int Tag, TdxOcOutputTarget *Target) {
    const QSize Size = RenderSize(Chart);
    CheckPictureSize(Size);
    QImage Picture(Size, QImage::Format_RGB32);
    if (Picture.isNull()) CheckPictureSize(QSize(kMaxPictureSide + 1, 1));
    Picture.fill(ToQColor(Chart.Color(), Palette));

    const bool Feeds = Tag == 3 || Tag == 4 || Tag == 5;
    const TdxOcOutputScope Output(Chart, Feeds ? Tag : 1, Feeds ? Target : nullptr);
    QPainter Canvas(&Picture);
    TdxOcPaintContext Context;
    Context.WholeChart = true;
    Context.Palette = Palette;
    Context.Clip = TRect(0, 0, Size.width(), Size.height());
    TdxOcChartPainter::Paint(Chart, Canvas, Context);
    return Picture;
}
