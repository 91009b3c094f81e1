// The chart as a window: scrolling, relayout and repaint requests, resizing, focus, and
// bringing a node into view.

#include <algorithm>

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "chart/TdxCustomRankloom.h"

bool TdxCustomRankloom::HasWindow() const {
    return isVisible();
}

int TdxCustomRankloom::LeftEdge() {
    if (!Zoom()) ApplyPendingRelayout();
    return leftEdge_;
}

int TdxCustomRankloom::TopEdge() {
    if (!Zoom()) ApplyPendingRelayout();
    return topEdge_;
}

void TdxCustomRankloom::ScrollTo(int X, int Y) {
    const int ClientW = viewport()->width(), ClientH = viewport()->height();
    X = std::max(0, std::min(X, ChartWidth() - ClientW));
    Y = std::max(0, std::min(Y, ChartHeight() - ClientH));
    if (X == leftEdge_ && Y == topEdge_) return;
    const int DX = leftEdge_ - X, DY = topEdge_ - Y;
    leftEdge_ = X;
    topEdge_ = Y;
    hit_.Valid = false;
    if (!HasWindow()) return;
    viewport()->scroll(DX, DY);
    ++scrollGuard_;
    if (DX) horizontalScrollBar()->setValue(X);
    if (DY) verticalScrollBar()->setValue(Y);
    --scrollGuard_;
}

// The scroll bars moved by the user (or by a value set outside ScrollTo).
void TdxCustomRankloom::scrollContentsBy(int, int) {
    if (scrollGuard_) return;
    ScrollTo(horizontalScrollBar()->value(), verticalScrollBar()->value());
    CallRealRefresh();
}

void TdxCustomRankloom::UpdateScrollBars() {
    const int X = leftEdge_, Y = topEdge_;
    ++scrollGuard_;
    QScrollBar *H = horizontalScrollBar(), *V = verticalScrollBar();
    H->setPageStep(viewport()->width());
    H->setRange(0, std::max(0, ChartWidth() - viewport()->width()));
    V->setPageStep(viewport()->height());
    V->setRange(0, std::max(0, ChartHeight() - viewport()->height()));
    --scrollGuard_;
    ScrollTo(X, Y);
    ++scrollGuard_;
    H->setValue(leftEdge_);
    V->setValue(topEdge_);
    --scrollGuard_;
}

void TdxCustomRankloom::RequestRelayout() {
    // Every geometry change can move what lies under the cached point, even while an earlier
    // relayout is still pending.
    hit_.Valid = false;
    if (relayoutPending_) return;
    HideEditor(true);
    Invalidate();
    relayoutPending_ = true;
}

void TdxCustomRankloom::ApplyPendingRelayout() {
    if (!relayoutPending_) return;
    relayoutPending_ = false;
    if (Zoom())
        RecomputeZoom();
    else
        UpdateScrollBars();
}

void TdxCustomRankloom::Invalidate() {
    if (!(updateCount_ > 0 && repaintPending_)) viewport()->update();
    repaintPending_ = true;
}

void TdxCustomRankloom::BeginUpdate() {
    if (updateCount_++ == 0 && HasWindow()) viewport()->setUpdatesEnabled(false);
}

void TdxCustomRankloom::EndUpdate() {
    if (updateCount_ == 0) return;
    if (--updateCount_ > 0) return;
    viewport()->setUpdatesEnabled(true);
    repaintPending_ = false;
    Invalidate();
}

// Repaints one box with its connector stub, button and shadow. Skipped while a repaint of the
// whole control is pending anyway: that keeps loading a chart into a shown control linear.
void TdxCustomRankloom::RepaintNode(TdxOcNode *Node) {
    if (!Node || !HasWindow() || repaintPending_) return;
    TRect R = NodeRect(Node);
    if (R.IsEmpty()) return;
    const int LW = LineWidth();
    if (rotated_) {
        R.Left -= 6;
        if (HasButton(Node)) R.Right += 6;
    } else {
        R.Top -= 6;
        if (HasButton(Node)) R.Bottom += 6;
    }
    if (Node->shape_ == nsRectangle && (options_ & ocRect3D)) {
        R.Right += LW;
        R.Bottom += LW;
    }
    viewport()->update(R.Inflated(LW, LW).ToQRect());
}

// The area whose look depends on a node's alignment: its band and, when its children block
// is narrower than its slot, the whole subtree below.
void TdxCustomRankloom::InvalidateAlignArea(TdxOcNode *Node) {
    if (!HasWindow() || (updateCount_ > 0 && repaintPending_)) return;
    if (Node == root_.get()) {
        Invalidate();
        return;
    }
    TRect R = SlotRect(Node);
    if (R.IsEmpty()) return;
    if (ChildrenWidth(Node) < R.Width())
        R.Bottom = R.Top + Scale(SlotHeightU(Node)) + IndentY();
    else
        R.Bottom += IndentY() - 1;
    viewport()->update(ToScreen(R).ToQRect());
}

void TdxCustomRankloom::MakeVisible(TdxOcNode *Node) {
    if (!Node || Node->owner_ != this || !Node->parent_) return;
    {
        std::vector<TdxOcNode *> Ancestors;
        for (TdxOcNode *P = Node->Parent(); P; P = P->Parent())
            Ancestors.push_back(P);
        const bool Was = animationSuppressed_;
        animationSuppressed_ = true;
        for (auto It = Ancestors.rbegin(); It != Ancestors.rend(); ++It)
            (*It)->Expand(false);
        animationSuppressed_ = Was;
    }
    const int ClientW = viewport()->width(), ClientH = viewport()->height();
    TRect R = NodeRect(Node);
    if (R.IsEmpty()) return;
    if (R.Width() > ClientW || R.Height() > ClientH) GetTextRect(Node, R);
    int L = R.Left, T = R.Top;
    if (R.Right > ClientW) L -= R.Right - ClientW;
    if (R.Bottom > ClientH) T -= R.Bottom - ClientH;
    L = std::max(L, 0);
    T = std::max(T, 0);
    if (L == R.Left && T == R.Top) return;
    ScrollTo(LeftEdge() + R.Left - L, TopEdge() + R.Top - T);
}

void TdxCustomRankloom::resizeEvent(QResizeEvent *Event) {
    QAbstractScrollArea::resizeEvent(Event);
    HideEditor(false);
    const bool ZoomWas = ZoomInEffect();
    relayoutPending_ = true;
    ApplyPendingRelayout();
    if (ZoomWas || ZoomInEffect()) Invalidate();
}

void TdxCustomRankloom::showEvent(QShowEvent *Event) {
    QAbstractScrollArea::showEvent(Event);
    // A zoomed chart sets its scroll bars up as soon as it has a window.
    if (Zoom()) UpdateScrollBars();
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
