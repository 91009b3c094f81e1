// How a node's children are arranged under it: a row (the classic layout), a band of
// assistants beside the manager's spine above the row, or the compact layout's stacked
// columns (all children, or only those without children above a row of the others). Sizes are
// computed unscaled, bottom-up with the subtree caches; places are handed out in scaled logical
// coordinates, child by child, to every walk that needs them (placement, hit testing, the
// rectangles of one node).

#include <algorithm>
#include <cstdlib>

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

bool TdxOcChart::HangsFromSpine(TdxOcNode *Node) {
    TdxOcNode *P = Node->parent_;
    if (!P) return false;
    if (InBand(Node)) return true;
    const Arrangement A = ArrangeOf(P);
    return A == arStack || (A == arComb && IsLeaf(Node));
}

bool TdxOcChart::InBand(const TdxOcNode *Node) const {
    const TdxOcNode *P = Node->parent_;
    return Node->align_ == naAssistant && P && P != root_.get() && P->align_ != naAssistant;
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
    if (!compact_ || IsRoot || N->align_ == naAssistant || N->Count() < 2) return;
    ChooseCompact(N, RowW, RowH);
}

// The compact layout's choice for one manager: its reports in a row, all of them hanging from
// its spine in one column or two, or only those without reports of their own hanging in two
// columns above a row of the others (a comb over a row).
void TdxOcChart::ChooseCompact(TdxOcNode *N, int64_t RowW, int64_t RowH) {
    const int Gap = SiblingGapU(), LW = lineWidth_;
    const int Box = SiblingExtentU(N) + LW;
    const int Branch = Gap / 2;
    std::vector<Member> &Members = members_;
    Members.clear();
    int Leaves = 0;
    for (TdxOcNode *C : N->children_) {
        const bool Leaf = IsLeaf(C);
        Members.push_back({SlotWidthU(C), SlotHeightU(C), Leaf});
        Leaves += Leaf;
    }
    // Hangs lays the members that hang (all, or the leaves) into columns from the spine and
    // the rest into a row below; it returns the block's width and height.
    struct Shape {
        int64_t W = 0, H = 0, Spine = 0, Band = 0;
        int Split = 0;
    };
    auto Hangs = [&](bool LeavesOnly, bool TwoColumns) {
        int64_t Total = 0, Row = 0, Under = 0;
        int Count = 0;
        for (const Member &M : Members) {
            if (!LeavesOnly || M.Leaf) {
                Total += M.H;
                ++Count;
            } else {
                Row += M.W;
                Under = std::max<int64_t>(Under, M.H);
            }
        }
        // Two columns split where their heights come nearest.
        Shape S;
        int64_t Left = 0;
        if (TwoColumns && Count >= 2) {
            int Seen = 0;
            for (const Member &M : Members) {
                if (LeavesOnly && !M.Leaf) continue;
                if (Seen > 0 && std::abs(Total - 2 * (Left + M.H)) > std::abs(Total - 2 * Left))
                    break;
                Left += M.H;
                if (++Seen == Count - 1) break;
            }
            S.Split = Seen;
        }
        int64_t LeftW = 0, RightW = 0;
        int Index = 0;
        for (const Member &M : Members) {
            if (LeavesOnly && !M.Leaf) continue;
            int64_t &Column = Index++ < S.Split ? LeftW : RightW;
            Column = std::max<int64_t>(Column, M.W);
        }
        S.Spine = std::max<int64_t>(Box / 2 + Gap / 2, LeftW ? Branch + LeftW : 0);
        const int64_t Right = std::max<int64_t>(Box - Box / 2 + Gap - Gap / 2, Branch + RightW);
        S.Band = std::max(Left, Total - Left);
        // The row is centred under the spine; where it would stick out on the left, the
        // spine moves right instead.
        const int64_t RowX = S.Spine - Row / 2;
        if (RowX < 0) S.Spine -= RowX;
        S.W = std::max(S.Spine + Right, std::max<int64_t>(RowX, 0) + Row);
        S.H = S.Band + Under;
        return S;
    };
    // A top box's part of the chart is the chart: it takes the shape nearest the target (on
    // screen: a rotated chart's logical shape is the other way round). Below the top each
    // part takes the least area whose shape stays within three times the target either way,
    // so that the parts pack closely into the rows and columns above them.
    const double Target = rotated_ ? 1.0 / compactAspect_ : compactAspect_;
    const int64_t OwnBand = LevelExtentU(N) + LevelGapU() + LW;
    const bool Whole = N->parent_ == root_.get();
    auto Misfit = [&](int64_t W, int64_t H) {
        const double Width = double(std::max<int64_t>(W, Box + Gap)), Height = double(OwnBand + H);
        const double Off = std::max(Width / Height / Target, Target * Height / Width);
        return Whole ? Off : Width * Height * std::max(1.0, Off / 3);
    };
    double Best = Misfit(RowW, RowH);
    auto Take = [&](Arrangement Arrange, const Shape &S) {
        const double Off = Misfit(S.W, S.H);
        if (Off >= Best) return;
        Best = Off;
        N->arrange_ = Arrange;
        N->blockSpine_ = Saturate(S.Spine);
        N->blockSplit_ = S.Split;
        N->blockBand_ = Saturate(S.Band);
        N->childrenWidth_ = Saturate(S.W);
        N->childrenHeight_ = Saturate(S.H);
    };
    Take(arStack, Hangs(false, false));
    Take(arStack, Hangs(false, true));
    if (Leaves && Leaves < int(Members.size())) Take(arComb, Hangs(true, true));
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
    if (C.Arrange == arRow) return C; // a row needs no spine
    C.Spine = At.BoxX + BoxWidth(Parent) / 2;
    if (C.Arrange == arBand) {
        C.X += Scale(Parent->blockSpine_);
        C.Y += Scale(Parent->blockBand_);
    } else if (C.Arrange == arStack || C.Arrange == arComb) {
        C.ColumnY[0] = C.ColumnY[1] = At.ChildY;
        // A comb's row is centred under the spine, or starts at the block's left edge.
        int64_t Row = 0;
        if (C.Arrange == arComb)
            for (TdxOcNode *Child : Parent->children_)
                if (!IsLeaf(Child)) Row += SlotWidthU(Child);
        C.X += Scale(static_cast<int>(std::max<int64_t>(0, Parent->blockSpine_ - Row / 2)));
        C.Y += Scale(Parent->blockBand_);
    }
    return C;
}

TdxOcChart::Place TdxOcChart::NextPlace(ChildCursor &C, TdxOcNode *Child) {
    Place P;
    P.SlotW = SlotWidth(Child);
    ++C.Index;
    if (C.Arrange == arStack || (C.Arrange == arComb && IsLeaf(Child))) {
        const bool Left = C.Hanging++ < C.Parent->blockSplit_;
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
        int First = 0;
        if (C.Arrange == arRow) {
            // In a row only the widths of the slots before the node count.
            for (; First < (*It)->index_; ++First)
                C.X += SlotWidth(Parent->children_.At(First));
            C.Index = First;
        }
        for (int I = First; I <= (*It)->index_; ++I)
            At = NextPlace(C, Parent->children_.At(I));
        Parent = *It;
    }
    return At;
}
