// How a node's children are arranged under it: a row (the classic layout), a band of
// assistants beside the manager's spine above the row, or the compact layout's stacked
// columns. Sizes are computed unscaled, bottom-up with the subtree caches; places are handed
// out in scaled logical coordinates, child by child, to every walk that needs them (placement,
// hit testing, the rectangles of one node).

#include <algorithm>
#include <cmath>

#include "chart/model/TdxOcChart.h"

namespace {
// Subtree sizes saturate here: a chart wider than a billion pixels cannot be shown anyway,
// and the cap keeps every later sum inside 32 bits. 0 stands for a size not yet known.
constexpr int64_t kMaxExtent = int64_t(1) << 30;
int Saturate(int64_t V) {
    return static_cast<int>(std::clamp<int64_t>(V, 1, kMaxExtent));
}
// How far an assistant's box stands from its manager's spine.
constexpr int kAssistantReach = 50;
} // namespace

bool TdxOcChart::InBand(const TdxOcNode *Node) const {
    const TdxOcNode *P = Node->parent_;
    return Node->align_ == naAssistant && P && P != root_.get() && P->align_ != naAssistant;
}

TdxOcChart::Arrangement TdxOcChart::ArrangeOf(TdxOcNode *Node) {
    if (Node == root_.get() || !Node->expanded_ || !Node->Count()) return arRow;
    ChildrenWidthU(Node); // the arrangement is chosen with the sizes
    return static_cast<Arrangement>(Node->arrange_);
}

// Fills the two sizes of Node's children block and its arrangement, from its children's
// sizes (already known).
void TdxOcChart::ComputeBlock(TdxOcNode *N) {
    const int Gap = SiblingGapU(), LW = lineWidth_;
    const int LevelBand = LevelGapU() + LW; // a band's height beyond its box
    const bool IsRoot = N == root_.get();
    int64_t RowW = 0, RowH = 0, BandH = 0, RightReach = 0, LeftReach = 0;
    int Pair = 0, Assistants = 0;
    for (TdxOcNode *C : N->children_) {
        RowW += SlotWidthU(C);
        if (!IsRoot && InBand(C)) {
            RowH = std::max<int64_t>(RowH, ChildrenHeightU(C));
            const int Band = LevelExtentU(C) + LevelBand;
            if (Assistants % 2 == 0) {
                BandH += Pair;
                Pair = 0;
            }
            Pair = std::max(Pair, Band);
            int64_t &Reach = Assistants % 2 == 0 ? RightReach : LeftReach;
            Reach = std::max<int64_t>(Reach, kAssistantReach + SiblingExtentU(C) + LW);
            ++Assistants;
        } else {
            RowH = std::max<int64_t>(RowH, SlotHeightU(C));
        }
    }
    BandH += Pair;
    N->arrange_ = arRow;
    N->blockBand_ = 0;
    N->blockSpine_ = 0;
    N->blockSplit_ = 0;
    if (Assistants) {
        // The band lies within the node's slot, around the spine in its middle, with a gap to
        // the next slot: the row is set in to the middle of a block that wide.
        const int64_t Need = 2 * std::max(LeftReach + 1, RightReach) + Gap;
        const int64_t W = std::max(RowW, Need);
        N->arrange_ = arBand;
        N->blockBand_ = Saturate(BandH);
        N->blockSpine_ = static_cast<int>(std::min((W - RowW) / 2, kMaxExtent));
        N->childrenWidth_ = Saturate(W);
        N->childrenHeight_ = Saturate(BandH + RowH);
        return;
    }
    N->childrenWidth_ = Saturate(RowW);
    N->childrenHeight_ = Saturate(RowH);
    const int Count = N->Count();
    if (!compact_ || IsRoot || N->align_ == naAssistant || Count < 2) return;

    // The compact layout: a row, one column right of the spine, or two columns split where
    // their heights come nearest, whichever gives this part of the chart the shape nearest
    // the target (on screen: a rotated chart's logical shape is the other way round).
    int64_t Total = 0;
    for (TdxOcNode *C : N->children_)
        Total += SlotHeightU(C);
    int Split = 0;
    int64_t Prefix = 0;
    while (Split < Count - 1 && 2 * (Prefix + SlotHeightU(N->children_.At(Split))) <= Total)
        Prefix += SlotHeightU(N->children_.At(Split++));
    if (Split < Count - 1 && std::max(Prefix, Total - Prefix) >
                                 std::max(Prefix + SlotHeightU(N->children_.At(Split)),
                                          Total - Prefix - SlotHeightU(N->children_.At(Split))))
        Prefix += SlotHeightU(N->children_.At(Split++));
    Split = std::max(Split, 1);
    Prefix = 0;
    int64_t LeftW = 0, RightW = 0, AllW = 0;
    for (int I = 0; I < Count; ++I) {
        TdxOcNode *C = N->children_.At(I);
        const int64_t W = SlotWidthU(C);
        AllW = std::max(AllW, W);
        if (I < Split) {
            LeftW = std::max(LeftW, W);
            Prefix += SlotHeightU(C);
        } else {
            RightW = std::max(RightW, W);
        }
    }
    const int Box = SiblingExtentU(N) + LW;
    const int Branch = Gap / 2;
    auto Block = [&](int64_t Left, int64_t Right, int64_t &Spine) {
        Spine = std::max<int64_t>(Box / 2 + Gap / 2, Left ? Branch + Left : 0);
        return Spine + std::max<int64_t>(Box - Box / 2 + Gap - Gap / 2, Branch + Right);
    };
    const double Target = rotated_ ? 1.0 / compactAspect_ : compactAspect_;
    const int64_t OwnBand = LevelExtentU(N) + LevelBand;
    auto Misfit = [&](int64_t W, int64_t H) {
        const double Width = double(std::max<int64_t>(W, Box + Gap));
        return std::abs(std::log(Width / double(OwnBand + H)) - std::log(Target));
    };
    double Best = Misfit(RowW, RowH);
    int64_t Spine1 = 0, Spine2 = 0;
    const int64_t W1 = Block(0, AllW, Spine1);
    const int64_t W2 = Block(LeftW, RightW, Spine2);
    const int64_t H2 = std::max(Prefix, Total - Prefix);
    if (Misfit(W1, Total) < Best) {
        Best = Misfit(W1, Total);
        N->arrange_ = arStack;
        N->blockSpine_ = Saturate(Spine1);
        N->blockSplit_ = 0;
        N->childrenWidth_ = Saturate(W1);
        N->childrenHeight_ = Saturate(Total);
    }
    if (Misfit(W2, H2) < Best) {
        N->arrange_ = arStack;
        N->blockSpine_ = Saturate(Spine2);
        N->blockSplit_ = Split;
        N->childrenWidth_ = Saturate(W2);
        N->childrenHeight_ = Saturate(H2);
    }
}

TdxOcChart::Place TdxOcChart::RootPlace() {
    const QPoint O = Origin();
    Place P;
    P.SlotX = P.BoxX = P.ChildX = O.x();
    P.Top = P.ChildY = O.y();
    P.SlotW = SlotWidth(root_.get());
    return P;
}

TdxOcChart::ChildCursor TdxOcChart::CursorOver(TdxOcNode *Parent, const Place &At) {
    ChildCursor C;
    C.Parent = Parent;
    C.Arrange = ArrangeOf(Parent);
    C.X = At.ChildX;
    C.Y = C.BandY = At.ChildY;
    C.Spine = At.BoxX + BoxWidth(Parent) / 2;
    if (C.Arrange == arBand) {
        C.X += Scale(Parent->blockSpine_);
        C.Y += Scale(Parent->blockBand_);
    } else if (C.Arrange == arStack) {
        C.ColumnY[0] = C.ColumnY[1] = At.ChildY;
    }
    return C;
}

TdxOcChart::Place TdxOcChart::NextPlace(ChildCursor &C, TdxOcNode *Child) {
    Place P;
    P.SlotW = SlotWidth(Child);
    const int Index = C.Index++;
    if (C.Arrange == arStack) {
        const bool Left = Index < C.Parent->blockSplit_;
        const int Branch = Scale(SiblingGapU() / 2);
        P.SlotX = Left ? C.Spine - Branch - P.SlotW : C.Spine + Branch;
        int64_t &Y = C.ColumnY[Left ? 0 : 1];
        P.Top = Y;
        Y += Scale(SlotHeightU(Child));
    } else if (C.Arrange == arBand && InBand(Child)) {
        const int K = C.Assistants++;
        if (K % 2 == 0) {
            C.BandY += C.PairHeight;
            C.PairHeight = 0;
        }
        C.PairHeight = std::max(C.PairHeight, BandHeight(Child));
        const int Reach = Scale(kAssistantReach);
        P.InBand = true;
        P.Top = C.BandY;
        P.BoxX = K % 2 == 0 ? C.Spine + Reach : C.Spine - Reach - BoxWidth(Child);
        P.SlotX = C.X;
        C.X += P.SlotW;
        P.ChildX = P.SlotX + ChildOffset(Child);
        P.ChildY = C.Y;
        return P;
    } else {
        P.SlotX = C.X;
        P.Top = C.Y;
        C.X += P.SlotW;
    }
    P.BoxX = BoxLeft(Child, P.SlotX, P.SlotW);
    P.ChildX = P.SlotX + ChildOffset(Child);
    P.ChildY = P.Top + BandHeight(Child);
    return P;
}

TdxOcChart::Place TdxOcChart::Locate(TdxOcNode *Node) {
    std::vector<TdxOcNode *> Path;
    for (TdxOcNode *N = Node; N != root_.get(); N = N->parent_)
        Path.push_back(N);
    Place At = RootPlace();
    TdxOcNode *Parent = root_.get();
    for (auto It = Path.rbegin(); It != Path.rend(); ++It) {
        ChildCursor C = CursorOver(Parent, At);
        for (int I = 0; I <= (*It)->index_; ++I)
            At = NextPlace(C, Parent->children_.At(I));
        Parent = *It;
    }
    return At;
}
