// Layout of the chart: subtree sizes and their caches, slot and box rectangles, the zoom
// factor and the placement pass. Coordinates here are logical (x along the siblings, y down
// the levels) unless a name says otherwise; sums over many boxes are done in 64 bits.

#include <algorithm>
#include <vector>

#include <QFontMetrics>

#include "chart/model/NodeTextLayout.h"
#include "chart/model/SubtreeWalk.h"
#include "chart/model/TdxOcChart.h"
#include "chart/model/TdxOcImageList.h"
#include "platform/NodeTextCodec.h"
#include "platform/ScopeGuard.h"

int TdxOcChart::Scale(int Value) {
    if (zoomOff_ != 0) return Value;
    ApplyPendingRelayout();
    if (zoomNum_ >= zoomDen_) return Value;
    return static_cast<int>(Value * zoomNum_ / zoomDen_);
}

int TdxOcChart::MinNodeWidth() const {
    return images_ ? std::max(16, images_->Width() * 2) : 16;
}

int TdxOcChart::MinNodeHeight() const {
    return images_ ? std::max(16, images_->Height() * 2) : 16;
}

int TdxOcChart::LineWidth() {
    return Scale(lineWidth_);
}
int TdxOcChart::IndentX() {
    return Scale(SiblingGapU());
}
int TdxOcChart::IndentY() {
    return Scale(LevelGapU());
}

int TdxOcChart::SiblingExtentU(const TdxOcNode *Node) const {
    return rotated_ ? EffectiveHeightU(Node) : EffectiveWidthU(Node);
}

int TdxOcChart::LevelExtentU(const TdxOcNode *Node) const {
    return rotated_ ? EffectiveWidthU(Node) : EffectiveHeightU(Node);
}

int TdxOcChart::ChildrenWidthU(TdxOcNode *Node) {
    if (!Node->expanded_ || !Node->Count()) return 0;
    if (!Node->childrenWidth_ || !Node->childrenHeight_) ComputeCaches(Node);
    return Node->childrenWidth_;
}

int TdxOcChart::ChildrenHeightU(TdxOcNode *Node) {
    if (!Node->expanded_ || !Node->Count()) return 0;
    if (!Node->childrenWidth_ || !Node->childrenHeight_) ComputeCaches(Node);
    return Node->childrenHeight_;
}

int TdxOcChart::SlotWidthU(TdxOcNode *Node) {
    return std::max(SiblingExtentU(Node) + lineWidth_ + SiblingGapU(), ChildrenWidthU(Node));
}

int TdxOcChart::SlotHeightU(TdxOcNode *Node) {
    return LevelExtentU(Node) + lineWidth_ + LevelGapU() + ChildrenHeightU(Node);
}

// Fills the caches of Top and of every expanded descendant that lacks one, children before
// parents, without recursion. Both sizes are made together: how the children are arranged
// depends on both.
void TdxOcChart::ComputeCaches(TdxOcNode *Top) {
    auto Missing = [](const TdxOcNode *N) {
        return N->expanded_ && N->Count() && !(N->childrenWidth_ && N->childrenHeight_);
    };
    WalkSubtree(Top, Missing, [this](TdxOcNode *N) { ComputeBlock(N); });
}

int TdxOcChart::ChartWidth() {
    return rotated_ ? Scale(ChildrenHeightU(root_.get())) + 6 : Scale(ChildrenWidthU(root_.get()));
}

int TdxOcChart::ChartHeight() {
    return rotated_ ? Scale(ChildrenWidthU(root_.get())) : Scale(ChildrenHeightU(root_.get())) + 6;
}

int TdxOcChart::ChildOffset(TdxOcNode *Node) {
    if (Node == root_.get()) return 0;
    // A band or a stack has its block in the middle of the slot, under the spine.
    if (ArrangeOf(Node) != arRow) return (SlotWidth(Node) - ChildrenWidth(Node)) / 2;
    switch (Node->align_) {
    case naLeft:
        return 0;
    case naCenter:
        return (SlotWidth(Node) - ChildrenWidth(Node)) / 2;
    default:
        return SlotWidth(Node) - ChildrenWidth(Node);
    }
}

// Where a node's box stands in its slot. An assistant that hangs in a band is placed by its
// manager (NextPlace); elsewhere an assistant stands centred like any box.
int64_t TdxOcChart::BoxLeft(TdxOcNode *Node, int64_t SlotLeft, int SlotW) {
    const int BoxW = BoxWidth(Node);
    switch (ArrangeOf(Node)) {
    case arBand:
        return SlotLeft + (SlotW - BoxW) / 2;
    case arStack:
    case arComb:
        // Centred on the spine the columns hang from.
        return SlotLeft + ChildOffset(Node) + Scale(Node->blockSpine_) - BoxW / 2;
    case arRow:
        break;
    }
    switch (Node->align_) {
    case naLeft:
        return SlotLeft;
    case naRight:
        return SlotLeft + SlotW - BoxW;
    default:
        return SlotLeft + (SlotW - BoxW) / 2;
    }
}

QPoint TdxOcChart::Origin() const {
    return rotated_ ? QPoint(-topEdge_, -leftEdge_) : QPoint(-leftEdge_, -topEdge_);
}

// An assistant in a band has no slot of its own there: its rectangle is its box's band.
TRect TdxOcChart::SlotRect(TdxOcNode *Node) {
    if (!Node || Node->owner_ != this || Node == root_.get() || !Node->IsVisible()) return {};
    const Place P = Locate(Node);
    if (P.InBand) return BoxRect(Node);
    return TRect::Clamped(P.SlotX, P.Top, P.SlotX + P.SlotW, P.Top + BandHeight(Node));
}

TRect TdxOcChart::BoxRect(TdxOcNode *Node) {
    if (!Node || Node->owner_ != this || Node == root_.get() || !Node->IsVisible()) return {};
    const Place P = Locate(Node);
    return TRect::Clamped(P.BoxX, P.Top, P.BoxX + BoxWidth(Node), P.Top + BandHeight(Node));
}

TRect TdxOcChart::NodeRect(TdxOcNode *Node) {
    return ToScreen(BoxRect(Node));
}

int TdxOcChart::BandHeight(const TdxOcNode *Node) {
    return LevelExtent(Node) + IndentY() + LineWidth();
}

int TdxOcChart::ButtonReach() {
    return std::max(0, kButtonReach - LineWidth() / 2);
}

TColor TdxOcChart::EffectiveColor(const TdxOcNode *Node) const {
    return Node->color_ == clNoColor ? color_ : Node->color_;
}

bool TdxOcChart::HasButton(const TdxOcNode *Node) {
    return (options_ & ocButtons) && Node->Count() > 0 && !(ZoomInEffect() && Node->expanded_);
}

// The placement pass: marks the nodes whose slots meet Rect (logical) with the draw flag and
// stores where each box stands. Hidden children stand at their parent's place, so that the
// animation can grow them out of it.
void TdxOcChart::PlaceNodes(const TRect &Rect, bool Start) {
    struct Frame {
        TdxOcNode *Node;
        ChildCursor Cursor;
        bool Visible;
    };
    const int Gap = IndentY();
    auto Visit = [&](TdxOcNode *N, const Place &At, bool ParentVisible, Frame &Out) {
        if (Start) N->drawFlag_ = false;
        const bool IsRoot = N == root_.get();
        TdxOcNode *P = N->parent_;
        if (IsRoot || (ParentVisible && P->expanded_)) {
            const int64_t BandBottom = IsRoot ? At.Top : At.Top + BandHeight(N);
            const int D = N->expanded_ ? 999999 : HasButton(N) ? ButtonReach() : 0;
            if (At.InBand) {
                // The box in the band, and the slot in the row below where its children are.
                const TRect Box = TRect::Clamped(At.BoxX, At.Top, At.BoxX + BoxWidth(N),
                                                 BandBottom + std::max(D, 0));
                const TRect Row =
                    TRect::Clamped(At.SlotX, At.ChildY, At.SlotX + At.SlotW, At.ChildY + D);
                N->drawFlag_ = Box.MeetsInclusive(Rect) || (D > 0 && Row.MeetsInclusive(Rect));
            } else {
                const TRect Slot =
                    TRect::Clamped(At.SlotX, At.Top, At.SlotX + At.SlotW, BandBottom + D);
                N->drawFlag_ = IsRoot || Slot.MeetsInclusive(Rect);
            }
            N->animX_ = TRect::Clamp(At.BoxX);
            N->animY_ = TRect::Clamp(At.Top);
            Out = {N, CursorOver(N, At), true};
        } else {
            N->drawFlag_ = P->drawFlag_;
            int DX = 0;
            if (P->align_ != naLeft) {
                DX = SiblingExtent(P) - SiblingExtent(N);
                if (P->align_ == naCenter) DX /= 2;
            }
            N->animX_ = TRect::Clamp(int64_t(P->animX_) + DX);
            N->animY_ = TRect::Clamp(int64_t(P->animY_) + Gap / 4);
            // Hidden children all stand at their hidden parent's start.
            ChildCursor Still;
            Still.X = At.ChildX;
            Still.Y = At.ChildY;
            Out = {N, Still, false};
        }
        if (Start) {
            N->animX0_ = N->animX_;
            N->animY0_ = N->animY_;
        }
    };
    auto Descend = [&](const TdxOcNode *N) {
        if (!N->drawFlag_ && (!Start || !animatedNode_)) return false;
        return N->expanded_ || N == animatedNode_;
    };

    // Whether the walk goes below N; the start pass notes where it did not.
    auto Enter = [&](TdxOcNode *N) {
        const bool Cut = CutsSubtree(N);
        if (Start) N->unplaced_ = Cut;
        return !Cut && Descend(N);
    };

    std::vector<Frame> Stack;
    Frame F{};
    Visit(root_.get(), RootPlace(), true, F);
    if (Enter(root_.get())) Stack.push_back(F);
    while (!Stack.empty()) {
        Frame &Top = Stack.back();
        if (Top.Cursor.Index >= Top.Node->Count()) {
            Stack.pop_back();
            continue;
        }
        TdxOcNode *Child = Top.Node->children_.At(Top.Cursor.Index);
        Place At;
        if (Top.Visible && Top.Node->expanded_) {
            At = NextPlace(Top.Cursor, Child);
        } else {
            ++Top.Cursor.Index;
            At.SlotX = At.BoxX = At.ChildX = Top.Cursor.X;
            At.Top = At.ChildY = Top.Cursor.Y;
        }
        const bool Visible = Top.Visible;
        Visit(Child, At, Visible, F);
        if (Enter(Child)) Stack.push_back(F);
    }
}

bool TdxOcChart::CutsSubtree(TdxOcNode *Node) {
    if (Node == root_.get() || tag_ >= tagWord || !Node->Count()) return false;
    if (animationPlaying_ && Node->unplaced_) return true;
    return ZoomInEffect() && SlotWidth(Node) < kSpeck;
}

void TdxOcChart::RecomputeZoom() {
    // Sizes are measured unscaled.
    const ValueScope<int> Measuring(zoomOff_, zoomOff_ + 1);
    const int64_t W = ChartWidth(), H = ChartHeight();
    const int64_t CW = ClientSize().width(), CH = ClientSize().height();
    if (CH * W < CW * H) {
        zoomNum_ = CH;
        zoomDen_ = H + 1;
    } else {
        zoomNum_ = CW;
        zoomDen_ = W + 1;
    }
}

void TdxOcChart::FitToText(TdxOcNode *Node) {
    // Sizes are measured unscaled.
    const ValueScope<int> Measuring(zoomOff_, zoomOff_ + 1);
    const int EW = EffectiveWidthU(Node), EH = EffectiveHeightU(Node);
    TRect Box(0, 0, EW + lineWidth_, EH + lineWidth_);
    if (rotated_)
        Box.Right += LevelGapU();
    else
        Box.Bottom += LevelGapU();
    GetTextRect(Node, Box);
    QPoint ImagePos;
    GetImagePos(Node, Box, ImagePos);
    const int AW = Box.Width(), AH = Box.Height();
    if (AW <= 0 || AH <= 0) return;
    const QFont Font = NodeFont(Node);
    // With wrapping the width stays, and the height grows to 0xFFFF at most: lines below the
    // height that reaches it change nothing, and a long text is not broken that far.
    size_t MaxLines = SIZE_MAX;
    if (editMode_ & emWrap) {
        const int64_t Capped = AH + (int64_t(0xFFFF - EH + 1) * AH + EH - 1) / std::max(1, EH);
        MaxLines = static_cast<size_t>(Capped / std::max(1, QFontMetrics(Font).height())) + 1;
    }
    TRect Measured = Box;
    const NodeTextLayout Size = LayOutNodeText(Font, DecodeNodeText(Node->GetText()), DT_CALCRECT,
                                               Measured, nullptr, MaxLines);
    const int64_t GrowW = int64_t(Size.Width - AW) * EW / AW;
    const int64_t GrowH = int64_t(Size.Height - AH) * EH / AH;
    if (GrowW > 0 && !(editMode_ & emWrap))
        Node->SetWidth(static_cast<uint16_t>(std::min<int64_t>(EW + GrowW, 0xFFFF)));
    if (GrowH > 0 && (editMode_ & emGrow))
        Node->SetHeight(static_cast<uint16_t>(std::min<int64_t>(EH + GrowH, 0xFFFF)));
}
