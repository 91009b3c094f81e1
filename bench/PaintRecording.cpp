/*
 * Acts as a paint device whose engine turns each pen, brush or font change and each drawing call
 * into a value appended to the recording's step list. Play walks that list in order and repeats
 * each step on another QPainter, so the same drawing can be replayed many times without redoing
 * the work that first produced it. The engine holds a reference to the step list, which the
 * recording owns.
 */
#include "PaintRecording.h"

#include <QPaintEngine>
#include <QPainter>

// Claims every feature, so QPainter hands over its calls as they are rather than breaking them
// into simpler ones.
class PaintRecording::Engine : public QPaintEngine {
public:
    explicit Engine(std::vector<Step> &Steps) : QPaintEngine(AllFeatures), steps_(Steps) {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    // Only pen, brush and font changes become steps, in the order the painter reports them.
    void updateState(const QPaintEngineState &State) override {
        if (State.state() & DirtyPen) steps_.push_back(Pen{State.pen()});
        if (State.state() & DirtyBrush) steps_.push_back(Brush{State.brush()});
        if (State.state() & DirtyFont) steps_.push_back(Font{State.font()});
    }
    void drawLines(const QLineF *L, int N) override {
        steps_.push_back(Lines{std::vector<QLineF>(L, L + N)});
    }
    void drawRects(const QRectF *R, int N) override {
        steps_.push_back(Rects{std::vector<QRectF>(R, R + N)});
    }
    void drawPolygon(const QPointF *P, int N, PolygonDrawMode Mode) override {
        // PolylineMode is recorded as an open polyline. Every other fill mode replays through
        // drawPolygon.
        steps_.push_back(Polygon{QPolygonF(QList<QPointF>(P, P + N)), Mode == PolylineMode});
    }
    void drawEllipse(const QRectF &R) override { steps_.push_back(Ellipse{R}); }
    void drawPath(const QPainterPath &P) override { steps_.push_back(Path{P}); }
    // Only the position and the string are kept. The font in use at playback comes from the last
    // Font step.
    void drawTextItem(const QPointF &At, const QTextItem &Item) override {
        steps_.push_back(Text{At, Item.text()});
    }
    void drawImage(const QRectF &To, const QImage &Picture, const QRectF &From,
                   Qt::ImageConversionFlags) override {
        steps_.push_back(Image{To, Picture, From});
    }
    // Pixmaps are kept as images, so playback needs only one image call.
    void drawPixmap(const QRectF &To, const QPixmap &Picture, const QRectF &From) override {
        steps_.push_back(Image{To, Picture.toImage(), From});
    }

private:
    std::vector<Step> &steps_;
};

// steps_ is declared before engine_, so the list already exists when the engine binds its
// reference to it.
PaintRecording::PaintRecording(QSize Size)
    : size_(Size), engine_(std::make_unique<Engine>(steps_)) {}

PaintRecording::~PaintRecording() = default;

QPaintEngine *PaintRecording::paintEngine() const {
    return engine_.get();
}

// Reports the recorded size at a fixed 96 dpi.
int PaintRecording::metric(PaintDeviceMetric Metric) const {
    switch (Metric) {
    case PdmWidth:
        return size_.width();
    case PdmHeight:
        return size_.height();
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return INT_MAX;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(Metric);
    }
}

// The type held by each step selects exactly one QPainter call.
void PaintRecording::Play(QPainter &Canvas) const {
    for (const Step &S : steps_) {
        if (auto *P = std::get_if<Pen>(&S))
            Canvas.setPen(P->Value);
        else if (auto *B = std::get_if<Brush>(&S))
            Canvas.setBrush(B->Value);
        else if (auto *F = std::get_if<Font>(&S))
            Canvas.setFont(F->Value);
        else if (auto *L = std::get_if<Lines>(&S))
            Canvas.drawLines(L->Value.data(), int(L->Value.size()));
        else if (auto *R = std::get_if<Rects>(&S))
            Canvas.drawRects(R->Value.data(), int(R->Value.size()));
        else if (auto *G = std::get_if<Polygon>(&S))
            G->Polyline ? Canvas.drawPolyline(G->Value) : Canvas.drawPolygon(G->Value);
        else if (auto *E = std::get_if<Ellipse>(&S))
            Canvas.drawEllipse(E->Value);
        else if (auto *A = std::get_if<Path>(&S))
            Canvas.drawPath(A->Value);
        else if (auto *T = std::get_if<Text>(&S))
            Canvas.drawText(T->At, T->Value);
        else if (auto *I = std::get_if<Image>(&S))
            Canvas.drawImage(I->To, I->Value, I->From);
    }
}
