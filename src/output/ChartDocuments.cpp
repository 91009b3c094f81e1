#include "output/ChartDocuments.h"

#include <cmath>

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "chart/model/TdxOcChart.h"
#include "chart/render/TdxOcOutputScope.h"
#include "output/RenderChart.h"
#include "platform/JpegCodec.h"
#include "platform/PlatformErrors.h"

namespace {

// The output kind of a copy of the chart that feeds no target: no buttons, no focus frame.
constexpr int kPlainPicture = 1;

QSize ScaledSize(QSize Size, double Scale) {
    return {int(std::ceil(Size.width() * Scale)), int(std::ceil(Size.height() * Scale))};
}

} // namespace

QByteArray ChartSvg(TdxOcChart &Chart, const QPalette &Palette, double Scale) {
    const QSize Size = RenderSize(Chart);
    QByteArray Bytes;
    QBuffer Device(&Bytes);
    QSvgGenerator Svg;
    Svg.setOutputDevice(&Device);
    Svg.setSize(ScaledSize(Size, Scale));
    Svg.setViewBox(QRect(QPoint(0, 0), ScaledSize(Size, Scale)));
    Svg.setResolution(Chart.ScreenDpi());
    {
        const TdxOcOutputScope Output(Chart, kPlainPicture, nullptr);
        QPainter Canvas(&Svg);
        Canvas.scale(Scale, Scale);
        PaintWholeChart(Chart, Canvas, Size, Palette);
    }
    return Bytes;
}

QByteArray ChartPdf(TdxOcChart &Chart, const QPalette &Palette, double Scale,
                    const QString &Title) {
    const QSize Size = RenderSize(Chart);
    const QSize Scaled = ScaledSize(Size, Scale);
    // A page side in points is pixels x 72 / dpi; where that passes the largest page, a finer
    // resolution makes the same pixels fewer points.
    double Dpi = Chart.ScreenDpi();
    const int Longest = std::max(Scaled.width(), Scaled.height());
    if (Longest * 72.0 / Dpi > kMaxPdfPagePoints) Dpi = Longest * 72.0 / kMaxPdfPagePoints;
    const int Resolution = int(std::ceil(Dpi));

    QByteArray Bytes;
    QBuffer Device(&Bytes);
    Device.open(QIODevice::WriteOnly);
    QPdfWriter Pdf(&Device);
    Pdf.setCreator(QStringLiteral("Rankloom"));
    if (!Title.isEmpty()) Pdf.setTitle(Title);
    Pdf.setResolution(Resolution);
    Pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    // Pages are sized in whole points: round up, so that nothing of the chart is cut off.
    Pdf.setPageSize(QPageSize(QSize(int(std::ceil(Scaled.width() * 72.0 / Resolution)),
                                    int(std::ceil(Scaled.height() * 72.0 / Resolution))),
                              QPageSize::Point, QString(), QPageSize::ExactMatch));
    {
        const TdxOcOutputScope Output(Chart, kPlainPicture, nullptr);
        QPainter Canvas(&Pdf);
        Canvas.scale(Scale, Scale);
        PaintWholeChart(Chart, Canvas, Size, Palette);
    }
    return Bytes;
}

QByteArray PictureBytes(const QImage &Picture, const QByteArray &Format) {
    if (Format == "JPEG") return EncodeJpeg(Picture);
    QByteArray Bytes;
    QBuffer Device(&Bytes);
    Device.open(QIODevice::WriteOnly);
    if (!Picture.save(&Device, Format.constData()))
        throw EPlatformError("Cannot encode the picture as " + Format.toStdString());
    return Bytes;
}
