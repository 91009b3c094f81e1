#include "output/ChartDocuments.h"

#include <cmath>

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "chart/model/TdxOcChart.h"
#include "chart/render/TdxOcOutputScope.h"
#include "output/PictureLimits.h"
#include "output/RenderChart.h"
#include "platform/JpegCodec.h"
#include "platform/PlatformErrors.h"

namespace {

// The output kind of a copy of the chart that feeds no target: no buttons, no focus frame.
constexpr int kPlainPicture = 1;

// The whole chart with no buttons and no focus frame, whatever the window shows.
DocumentPainting WholeChart(TdxOcChart &Chart, const QPalette &Palette) {
    return [&Chart, &Palette](QPainter &Canvas) {
        const TdxOcOutputScope Output(Chart, kPlainPicture, nullptr);
        PaintWholeChart(Chart, Canvas, RenderSize(Chart), Palette);
    };
}

} // namespace

QByteArray SvgDocument(QSize Size, int Dpi, double Scale, const DocumentPainting &Paint) {
    QByteArray Bytes;
    QBuffer Device(&Bytes);
    QSvgGenerator Svg;
    Svg.setOutputDevice(&Device);
    Svg.setSize(ScaledOutputSize(Size, Scale));
    Svg.setViewBox(QRect(QPoint(0, 0), ScaledOutputSize(Size, Scale)));
    Svg.setResolution(Dpi);
    QPainter Canvas(&Svg);
    Canvas.scale(Scale, Scale);
    Paint(Canvas);
    Canvas.end();
    return Bytes;
}

QByteArray PdfDocument(QSize Size, int Dpi, double Scale, const QString &Title,
                       const DocumentPainting &Paint) {
    const QSize Scaled = ScaledOutputSize(Size, Scale);
    // A page side in points is pixels x 72 / dpi; where that passes the largest page, a finer
    // resolution makes the same pixels fewer points.
    double PageDpi = Dpi;
    const double Longest = std::max(Scaled.width(), Scaled.height());
    if (Longest * 72.0 / PageDpi > kMaxPdfPagePoints) PageDpi = Longest * 72.0 / kMaxPdfPagePoints;
    const int Resolution = int(std::ceil(PageDpi));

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
    QPainter Canvas(&Pdf);
    Canvas.scale(Scale, Scale);
    Paint(Canvas);
    Canvas.end();
    return Bytes;
}

QByteArray ChartSvg(TdxOcChart &Chart, const QPalette &Palette, double Scale) {
    return SvgDocument(RenderSize(Chart), Chart.ScreenDpi(), Scale, WholeChart(Chart, Palette));
}

QByteArray ChartPdf(TdxOcChart &Chart, const QPalette &Palette, double Scale,
                    const QString &Title) {
    return PdfDocument(RenderSize(Chart), Chart.ScreenDpi(), Scale, Title,
                       WholeChart(Chart, Palette));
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
