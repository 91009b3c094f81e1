#pragma once

#include <memory>
#include <variant>
#include <vector>

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QString>

class QPaintEngine;
class QPainter;

// The drawing calls a paint made, kept as plain data and played back into another painter as
// the fewest QPainter calls that draw the same: what the painter's target costs for that
// drawing without the work of whoever made it.
class PaintRecording : public QPaintDevice {
public:
    struct Pen {
        QPen Value;
    };
    struct Brush {
        QBrush Value;
    };
    struct Font {
        QFont Value;
    };
    struct Lines {
        std::vector<QLineF> Value;
    };
    struct Rects {
        std::vector<QRectF> Value;
    };
    struct Polygon {
        QPolygonF Value;
        bool Polyline;
    };
    struct Ellipse {
        QRectF Value;
    };
    struct Path {
        QPainterPath Value;
    };
    struct Text {
        QPointF At;
        QString Value;
    };
    struct Image {
        QRectF To;
        QImage Value;
        QRectF From;
    };
    using Step = std::variant<Pen, Brush, Font, Lines, Rects, Polygon, Ellipse, Path, Text, Image>;

    explicit PaintRecording(QSize Size);
    ~PaintRecording() override;

    const std::vector<Step> &Steps() const { return steps_; }
    void Play(QPainter &Canvas) const;

    QPaintEngine *paintEngine() const override;

protected:
    int metric(PaintDeviceMetric Metric) const override;

private:
    class Engine;
    QSize size_;
    std::vector<Step> steps_;
    std::unique_ptr<Engine> engine_;
};
