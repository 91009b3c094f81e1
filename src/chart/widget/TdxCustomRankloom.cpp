// The chart control as a window: construction, the view hooks of the chart (scrolling,
// repainting, resizing, focus) and painting through the chart's painting walk.

#include "chart/widget/TdxCustomRankloom.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "chart/render/TdxOcChartPainter.h"
#include "chart/widget/TdxOcInplaceEdit.h"

TdxCustomRankloom::TdxCustomRankloom(QWidget *Parent) : QAbstractScrollArea(Parent) {
    resize(320, 200);
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    horizontalScrollBar()->setSingleStep(16);
    verticalScrollBar()->setSingleStep(16);
    // Page moves step one client size less 16 pixels, so that a strip stays in view.
    auto PageLess16 = [this](QScrollBar *Bar, bool Horizontal) {
        connect(Bar, &QAbstractSlider::actionTriggered, this, [this, Bar, Horizontal](int A) {
            const int Page = (Horizontal ? viewport()->width() : viewport()->height()) - 16;
            const int Edge = Horizontal ? LeftEdge() : TopEdge();
            if (A == QAbstractSlider::SliderPageStepAdd) Bar->setSliderPosition(Edge + Page);
            if (A == QAbstractSlider::SliderPageStepSub) Bar->setSliderPosition(Edge - Page);
        });
    };
    PageLess16(horizontalScrollBar(), true);
    PageLess16(verticalScrollBar(), false);
    connect(&scrollTimer_, &QTimer::timeout, this, &TdxCustomRankloom::AutoScrollTick);
    setAcceptDrops(true);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // OnMouseMove is raised for every move over the chart, with or without a button held:
    // the application shows link hints while the mouse merely hovers.
    viewport()->setMouseTracking(true);
    SetFont(font());
    SetScreenDpi(logicalDpiY());
}

TdxCustomRankloom::~TdxCustomRankloom() {
    destroying_ = true;
    HideEditor(false);
    ClearAnimatedNode();
    SetSelected(nullptr);
}

void TdxCustomRankloom::SetBorderStyle(TBorderStyle Value) {
    if (Value == borderStyle_) return;
    borderStyle_ = Value;
    setFrameStyle(Value == bsSingle ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
}

bool TdxCustomRankloom::HasWindow() const {
    return isVisible();
}

void TdxCustomRankloom::UpdateView() {
    viewport()->update();
}

void TdxCustomRankloom::UpdateViewRect(const QRect &Area) {
    viewport()->update(Area);
}

void TdxCustomRankloom::RepaintViewNow() {
    viewport()->repaint();
}

void TdxCustomRankloom::SetViewUpdatesEnabled(bool Enabled) {
    viewport()->setUpdatesEnabled(Enabled);
}

void TdxCustomRankloom::ViewScrolled(int DX, int DY) {
    viewport()->scroll(DX, DY);
    ++scrollGuard_;
    if (DX) horizontalScrollBar()->setValue(LeftEdge());
    if (DY) verticalScrollBar()->setValue(TopEdge());
    --scrollGuard_;
}

void TdxCustomRankloom::ViewRangeChanged() {
    ++scrollGuard_;
    QScrollBar *H = horizontalScrollBar(), *V = verticalScrollBar();
    const int X = LeftEdge(), Y = TopEdge();
    H->setPageStep(viewport()->width());
    H->setRange(0, std::max(0, ChartWidth() - viewport()->width()));
    V->setPageStep(viewport()->height());
    V->setRange(0, std::max(0, ChartHeight() - viewport()->height()));
    H->setValue(X);
    V->setValue(Y);
    --scrollGuard_;
}

void TdxCustomRankloom::EditModeChanged() {
    if (editor_) editor_->ApplyEditMode();
}

// The scroll bars moved by the user (or by a value set outside ScrollTo).
void TdxCustomRankloom::scrollContentsBy(int, int) {
    if (scrollGuard_) return;
    ScrollTo(horizontalScrollBar()->value(), verticalScrollBar()->value());
    CallRealRefresh();
}

void TdxCustomRankloom::resizeEvent(QResizeEvent *Event) {
    QAbstractScrollArea::resizeEvent(Event);
    HideEditor(false);
    ViewResized();
}

void TdxCustomRankloom::showEvent(QShowEvent *Event) {
    QAbstractScrollArea::showEvent(Event);
    // A zoomed chart sets its scroll bars up as soon as it has a window.
    if (Zoom()) UpdateScrollRange();
}

void TdxCustomRankloom::changeEvent(QEvent *Event) {
    QAbstractScrollArea::changeEvent(Event);
    // The control's font is the chart font.
    if (Event->type() == QEvent::FontChange) SetFont(font());
}

void TdxCustomRankloom::focusInEvent(QFocusEvent *Event) {
    QAbstractScrollArea::focusInEvent(Event);
    if (OnEnter) OnEnter(this);
    RepaintSelection();
}

void TdxCustomRankloom::focusOutEvent(QFocusEvent *Event) {
    QAbstractScrollArea::focusOutEvent(Event);
    if (OnExit) OnExit(this);
    RepaintSelection();
}

void TdxCustomRankloom::paintEvent(QPaintEvent *Event) {
    ApplyPendingRelayout();
    QPainter Canvas(viewport());
    if (animationFrame_) {
        // A frame of a running animation: the picture is ready, only show it.
        Canvas.drawImage(0, 0, animationBitmap_);
        return;
    }
    Paint(Canvas, TRect::FromQRect(Event->rect()), false);
    PaintFeedback(Canvas);
}

void TdxCustomRankloom::PaintCopy(QPainter &Canvas) {
    Paint(Canvas, {}, true);
}

void TdxCustomRankloom::Paint(QPainter &Canvas, const TRect &Clip, bool WholeChart) {
    TdxOcPaintContext Context;
    Context.Clip = Clip;
    Context.WholeChart = WholeChart;
    Context.Step = animationStep_;
    Context.Palette = palette();
    TdxOcChartPainter::Paint(*this, Canvas, Context);
}

void TdxCustomRankloom::DrawNode(TdxOcNode *Node, QPainter &Canvas, const TRect &Rect) {
    TdxOcChartPainter::DrawNode(*this, Node, Canvas, Rect);
}

void TdxCustomRankloom::DefaultDrawNode(TdxOcNode *Node, QPainter &Canvas, const TRect &Rect) {
    TdxOcChartPainter::DefaultDrawNode(*this, Node, Canvas, Rect);
}
