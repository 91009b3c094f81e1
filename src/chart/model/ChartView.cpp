// What is in view: scrolling, relayout and repaint requests, and bringing a node into view.
// A chart with a window is told through the view hooks.

#include <algorithm>

#include "chart/model/TdxOcChart.h"

int TdxOcChart::LeftEdge() {
    if (!Zoom()) ApplyPendingRelayout();
    return leftEdge_;
}

int TdxOcChart::TopEdge() {
    if (!Zoom()) ApplyPendingRelayout();
    return topEdge_;
}

void TdxOcChart::SetClientSize(QSize Value) {
    if (Value == clientSize_) return;
    clientSize_ = Value;
    ViewResized();
}

void TdxOcChart::ViewResized() {
    const bool ZoomWas = ZoomInEffect();
    relayoutPending_ = true;
    ApplyPendingRelayout();
    if (ZoomWas || ZoomInEffect()) Invalidate();
}

void TdxOcChart::ScrollTo(int X, int Y) {
    const int ClientW = ClientSize().width(), ClientH = ClientSize().height();
    X = std::max(0, std::min(X, ChartWidth() - ClientW));
    Y = std::max(0, std::min(Y, ChartHeight() - ClientH));
    if (X == leftEdge_ && Y == topEdge_) return;
    const int DX = leftEdge_ - X, DY = topEdge_ - Y;
    leftEdge_ = X;
    topEdge_ = Y;
    hit_.Valid = false;
    if (HasWindow()) ViewScrolled(DX, DY);
}

// The scroll position stays inside the new range.
void TdxOcChart::UpdateScrollRange() {
    ScrollTo(leftEdge_, topEdge_);
    ViewRangeChanged();
}

void TdxOcChart::RequestRelayout() {
    // Every geometry change can move what lies under the cached point, even while an earlier
    // relayout is still pending.
    hit_.Valid = false;
    if (relayoutPending_) return;
    HideEditor(true);
    Invalidate();
    relayoutPending_ = true;
}

void TdxOcChart::ApplyPendingRelayout() {
    if (!relayoutPending_) return;
    relayoutPending_ = false;
    if (Zoom())
        RecomputeZoom();
    else
        UpdateScrollRange();
}

void TdxOcChart::Invalidate() {
    if (!(updateCount_ > 0 && repaintPending_)) UpdateView();
    repaintPending_ = true;
}

void TdxOcChart::BeginUpdate() {
    if (updateCount_++ == 0 && HasWindow()) SetViewUpdatesEnabled(false);
}

void TdxOcChart::EndUpdate() {
    if (updateCount_ == 0) return;
    if (--updateCount_ > 0) return;
    SetViewUpdatesEnabled(true);
    repaintPending_ = false;
    Invalidate();
}

// Repaints one box with its connector stub, button and shadow. Skipped while a repaint of the
// whole control is pending anyway: that keeps loading a chart into a shown control linear.
void TdxOcChart::RepaintNode(TdxOcNode *Node) {
    if (!Node || !HasWindow() || repaintPending_) return;
    TRect R = NodeRect(Node);
    if (R.IsEmpty()) return;
    const int LW = LineWidth();
    if (rotated_) {
        R.Left -= 6;
        if (HasButton(Node)) R.Right += kButtonReach;
    } else {
        R.Top -= 6;
        if (HasButton(Node)) R.Bottom += kButtonReach;
    }
    if (Node->shape_ == nsRectangle && (options_ & ocRect3D)) {
        R.Right += LW;
        R.Bottom += LW;
    }
    UpdateViewRect(R.Inflated(LW, LW).ToQRect());
}

// The area whose look depends on a node's alignment: its band and, when its children block
// is narrower than its slot, the whole subtree below.
void TdxOcChart::InvalidateAlignArea(TdxOcNode *Node) {
    if (!HasWindow() || (updateCount_ > 0 && repaintPending_)) return;
    if (Node == root_.get() || compact_ || ArrangeOf(Node) != arRow) {
        Invalidate();
        return;
    }
    TRect R = SlotRect(Node);
    if (R.IsEmpty()) return;
    if (ChildrenWidth(Node) < R.Width())
        R.Bottom = R.Top + Scale(SlotHeightU(Node)) + IndentY();
    else
        R.Bottom += IndentY() - 1;
    UpdateViewRect(ToScreen(R).ToQRect());
}

void TdxOcChart::MakeVisible(TdxOcNode *Node) {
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
    const int ClientW = ClientSize().width(), ClientH = ClientSize().height();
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
