// Hit testing: from a client point to the node under it and where on the node it lies.
// The parts of the chart that siblings take do not overlap, so the walk follows a single path
// down the tree.

#include <cstdlib>

#include "chart/model/TdxOcChart.h"

TdxOcNode *TdxOcChart::GetNodeAt(int X, int Y) {
    HitTest(X, Y);
    return hit_.Node;
}

TdxOcHitTest TdxOcChart::GetHitTestInfoAt(int X, int Y) {
    HitTest(X, Y);
    return hit_.Flags;
}

void TdxOcChart::HitTest(int X, int Y) {
    if (hit_.Valid && hit_.Point == QPoint(X, Y)) return;
    hit_ = HitCache();
    hit_.Valid = true;
    hit_.Point = QPoint(X, Y);
    hit_.Flags = hitNowhere;
    const int64_t PX = rotated_ ? Y : X, PY = rotated_ ? X : Y;
    const int LW = LineWidth();
    const int Gap = IndentY();
    const bool Raised = options_ & ocRect3D;

    TdxOcNode *N = root_.get();
    Place At = RootPlace();
    // False when the point lies under an assistant's row slot, not at its box in the band.
    bool AtBox = true;
    for (;;) {
        const bool IsRoot = N == root_.get();
        const int64_t B = IsRoot ? At.Top - 7 : At.Top + BandHeight(N);
        // An assistant's band reaches as far as its box; any other band spans the slot.
        const int64_t Left = At.InBand ? At.BoxX : At.SlotX;
        const int64_t Right = At.InBand ? At.BoxX + BoxWidth(N) : At.SlotX + At.SlotW;
        if (AtBox && Left <= PX && PX < Right && At.Top <= PY && PY < B + kButtonReach) {
            TdxOcHitTest Flags;
            const int64_t L = At.BoxX;
            const int Ext = SiblingExtent(N);
            const int64_t R = L + Ext + LW;
            const int64_t T = At.Top + Gap;
            if (PY < T) Flags |= hitAbove;
            if (PX < L) Flags |= hitLeft;
            if (PX > R) Flags |= hitRight;
            if (!Flags) {
                int64_t BoxBottom = B;
                if (PY < B) {
                    Flags = hitInBox;
                    if (Raised && N->shape_ == nsRectangle) BoxBottom = B - LW;
                    if (InsideShape(N, PX - L, PY - T, R - L, BoxBottom - T)) Flags |= hitInShape;
                }
                if (HasButton(N) && L + Ext / 2 - 5 <= PX && PX < L + Ext / 2 + 6 &&
                    PY >= BoxBottom - kButtonReach)
                    Flags |= hitOnButton;
            }
            if (PY < B || (Flags & hitOnButton)) {
                hit_.Node = N;
                hit_.Flags = Flags;
                return;
            }
        }
        if (!N->expanded_) {
            if (AtBox && Left <= PX && PX < Right && B <= PY && PY <= B + LevelExtent(N)) {
                hit_.Node = N;
                hit_.Flags = hitBelow;
            }
            return;
        }
        // Find the child whose part of the chart holds the point; the others cannot be hit.
        // In a row the slots follow each other from left to right; assistants in a band and
        // stacked columns are looked at one by one.
        ChildCursor Cursor = CursorOver(N, At);
        const Arrangement Arrange = Cursor.Arrange;
        TdxOcNode *Next = nullptr;
        Place NextAt;
        bool NextAtBox = true;
        if (Arrange == arRow) {
            // Slots follow each other: only their widths are needed to find the one.
            int64_t X = Cursor.X;
            int I = 0;
            for (; I < N->Count(); ++I) {
                const int W = SlotWidth(N->children_.At(I));
                if (PX < X + W) break;
                X += W;
            }
            if (I == N->Count() || PX < X) return;
            Cursor.X = X;
            Cursor.Index = I;
            Next = N->children_.At(I);
            NextAt = NextPlace(Cursor, Next);
        }
        // Otherwise a box hanging from the spine that holds the point comes first, then the
        // slot of the row below that holds it.
        TdxOcNode *Row = nullptr;
        Place RowAt;
        bool RowAtBox = true;
        for (int I = 0; !Next && I < N->Count(); ++I) {
            TdxOcNode *Child = N->children_.At(I);
            const Place P = NextPlace(Cursor, Child);
            const bool InSlot = P.SlotX <= PX && PX < P.SlotX + P.SlotW;
            if (P.InBand) {
                const int64_t Bottom = P.Top + BandHeight(Child) + kButtonReach;
                if (P.BoxX <= PX && PX < P.BoxX + BoxWidth(Child) && P.Top <= PY && PY < Bottom) {
                    Next = Child;
                    NextAt = P;
                } else if (InSlot && PY >= P.ChildY && !Row) {
                    Row = Child;
                    RowAt = P;
                    RowAtBox = false; // below the band: the assistant's slot for its children
                }
            } else if (Arrange == arStack || (Arrange == arComb && IsLeaf(Child))) {
                if (InSlot && P.Top <= PY && PY < P.Top + Scale(SlotHeightU(Child))) {
                    Next = Child;
                    NextAt = P;
                }
            } else if (InSlot && PY >= P.Top && !Row) {
                Row = Child;
                RowAt = P;
            }
        }
        if (!Next && Row) {
            Next = Row;
            NextAt = RowAt;
            NextAtBox = RowAtBox;
        }
        if (!Next) return;
        N = Next;
        At = NextAt;
        AtBox = NextAtBox;
    }
}

// Whether the point (PX, PY), relative to the box's top left corner, lies inside the outline
// of a box W wide and H high. The tests work in 64 bits: squares of box sizes overflow 32.
bool TdxOcChart::InsideShape(const TdxOcNode *Node, int64_t PX, int64_t PY, int64_t W,
                             int64_t H) const {
    switch (Node->shape_) {
    case nsRectangle:
        return true;
    case nsRoundRect: {
        constexpr int64_t R = 7;
        if ((R <= PX && PX <= W - R) || (R <= PY && PY <= H - R)) return true;
        const int64_t CX = PX > R ? W - R : R;
        const int64_t CY = PY > R ? H - R : R;
        return (PX - CX) * (PX - CX) + (PY - CY) * (PY - CY) <= R * R;
    }
    default:
        break;
    }
    const int64_t RX = W >> 1, RY = H >> 1;
    if (RX <= 0 || RY <= 0) return false;
    int64_t DX = std::llabs(PX - RX), DY = std::llabs(PY - RY);
    if (Node->shape_ == nsDiamond) return DX * RY + DY * RX <= RX * RY;
    int64_t Radius;
    if (RY <= RX) {
        DY = DY * RX / RY;
        Radius = RX;
    } else {
        DX = DX * RY / RX;
        Radius = RY;
    }
    return DX * DX + DY * DY <= Radius * Radius;
}
