#include "app/ProjectIcon.h"

#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace {

// Renders the SVG at the size asked for instead of scaling one bitmap. A disabled icon is the
// same picture, greyed and faded, so every icon of the set fades the same way.
class SvgIconEngine : public QIconEngine {
public:
    explicit SvgIconEngine(const QByteArray &Svg) : Svg_(Svg), Renderer_(Svg) {}

    void paint(QPainter *Painter, const QRect &Rect, QIcon::Mode Mode,
               QIcon::State State) override {
        const qreal Ratio = Painter->device() ? Painter->device()->devicePixelRatioF() : 1.0;
        QPixmap P = pixmap(Rect.size() * Ratio, Mode, State);
        P.setDevicePixelRatio(Ratio);
        Painter->drawPixmap(Rect, P);
    }

    // Buttons repaint on every hover and blink, so each size and mode is drawn only once.
    QPixmap pixmap(const QSize &Size, QIcon::Mode Mode, QIcon::State) override {
        const QString Key =
            QStringLiteral("%1x%2/%3").arg(Size.width()).arg(Size.height()).arg(Mode);
        if (const auto Hit = Drawn_.constFind(Key); Hit != Drawn_.constEnd()) return *Hit;
        QImage Image(Size, QImage::Format_ARGB32_Premultiplied);
        Image.fill(Qt::transparent);
        {
            QPainter P(&Image);
            P.setRenderHint(QPainter::Antialiasing);
            Renderer_.render(&P, QRectF(QPointF(0, 0), Size));
        }
        if (Mode == QIcon::Disabled) Fade(Image);
        return Drawn_[Key] = QPixmap::fromImage(std::move(Image));
    }

    QSize actualSize(const QSize &Size, QIcon::Mode, QIcon::State) override { return Size; }
    QIconEngine *clone() const override { return new SvgIconEngine(Svg_); }
    QString key() const override { return QStringLiteral("rankloom-svg"); }

private:
    // Grey with the picture's own lightness, at 40 % opacity.
    static void Fade(QImage &Image) {
        for (int Y = 0; Y < Image.height(); ++Y) {
            auto *Line = reinterpret_cast<QRgb *>(Image.scanLine(Y));
            for (int X = 0; X < Image.width(); ++X) {
                const QRgb C = Line[X];
                const int A = qAlpha(C) * 2 / 5;
                const int G = qGray(C) * 2 / 5; // premultiplied: grey scales with alpha
                Line[X] = qRgba(G, G, G, A);
            }
        }
    }

    QByteArray Svg_;
    QSvgRenderer Renderer_;
    QHash<QString, QPixmap> Drawn_;
};

} // namespace

QIcon ProjectIcon(const QString &Name) {
    QFile File(QStringLiteral(":/icons/") + Name + QStringLiteral(".svg"));
    if (!File.open(QIODevice::ReadOnly)) return {};
    return QIcon(new SvgIconEngine(File.readAll()));
}
