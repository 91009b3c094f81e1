#pragma once

#include <functional>

#include <QByteArray>
#include <QPalette>
#include <QSize>
#include <QString>

class QImage;
class QPainter;
class TdxOcChart;

// The whole chart as a file of its own, painted through the same walk as the screen.

// The largest page side a PDF reader accepts: 200 inches, in points.
inline constexpr int kMaxPdfPagePoints = 14400;

// A scalable picture (SVG). Scale enlarges or shrinks it.
QByteArray ChartSvg(TdxOcChart &Chart, const QPalette &Palette, double Scale = 1.0);
// One PDF page as large as the chart (the chart's pixels at its screen resolution become
// points at 72 per inch), scaled down only where a side would exceed kMaxPdfPagePoints. Lines
// stay vectors and texts stay texts, with their fonts embedded.
QByteArray ChartPdf(TdxOcChart &Chart, const QPalette &Palette, double Scale = 1.0,
                    const QString &Title = QString());
// The documents above with any drawing: Paint draws Size pixels at Dpi onto the painter (the
// PDF page follows the same sizing rule). Scale enlarges or shrinks what Paint draws.
using DocumentPainting = std::function<void(QPainter &)>;
QByteArray SvgDocument(QSize Size, int Dpi, double Scale, const DocumentPainting &Paint);
QByteArray PdfDocument(QSize Size, int Dpi, double Scale, const QString &Title,
                       const DocumentPainting &Paint);
// A picture file in the format named ("BMP", "PNG" or "JPEG", libjpeg at quality 75).
QByteArray PictureBytes(const QImage &Picture, const QByteArray &Format);
