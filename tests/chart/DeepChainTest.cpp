// A chart that is one long chain of boxes. Every walk over the tree (loading, saving,
// expanding, layout, hit testing, deleting) runs without recursion, so the depth of a chart is
// limited only by memory; this chain is deep enough to overflow any call stack that a
// recursive walk would use, and each operation must stay linear in it.

#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/PlatformErrors.h"

namespace {

constexpr int kDepth = 200000;

// The stream of a chain of Depth default boxes, written field by field: node I has the text I,
// the deepest one the text "Deepest". Overstated, every body (the root's too) announces 65535
// children although only one follows, and the stream ends after the deepest box's body.
QByteArray ChainStream(int Depth, bool Overstated = false) {
    QByteArray Bytes;
    ByteWriter W(Bytes);
    W.WriteU16(0);                       // root text
    W.WriteU16(Overstated ? 0xFFFF : 1); // top-level nodes
    for (int I = 0; I < Depth; ++I) {
        const bool Last = I + 1 == Depth;
        W.WriteU16(0);
        W.WriteU16(0);
        W.WriteU32(clNoColor);
        W.WriteU8(naCenter);
        W.WriteU8(nsRectangle);
        W.WriteI16(-1);
        W.WriteU8(iaNone);
        const QByteArray Text = Last ? QByteArray("Deepest") : QByteArray::number(I);
        W.WriteU16(static_cast<uint16_t>(Text.size()));
        W.WriteBuffer(Text);
        W.WriteU16(Overstated ? 0xFFFF : Last ? 0 : 1);
    }
    return Bytes;
}

const QByteArray &Chain() {
    static const QByteArray Bytes = ChainStream(kDepth);
    return Bytes;
}

TdxOcNode *DeepestOf(TdxCustomRankloom &Chart) {
    TdxOcNode *N = Chart.GetFirstNode();
    while (N && N->GetFirstChild())
        N = N->GetFirstChild();
    return N;
}

class DeepChain : public ::testing::TestWithParam<bool> {
protected:
    // Lets a shown chart paint, so that repaint requests are not all folded into one.
    void Settle() {
        if (GetParam()) QCoreApplication::processEvents();
    }
};

TEST_P(DeepChain, LoadExpandLayoutHitTestSaveAndClear) {
    TdxRankloom Chart;
    Chart.resize(400, 300);
    if (GetParam()) Chart.show();
    Settle();

    Chart.SetItems(Chain());
    Settle();
    ASSERT_EQ(Chart.Count(), kDepth);
    TdxOcNode *Deepest = DeepestOf(Chart);
    ASSERT_NE(Deepest, nullptr);
    EXPECT_EQ(Deepest->Text(), "Deepest");
    EXPECT_EQ(Deepest->Level(), kDepth - 1);
    EXPECT_FALSE(Deepest->IsVisible());

    Chart.FullExpand();
    Settle();
    EXPECT_TRUE(Deepest->IsVisible());
    // One default box per level: 64 wide, 40 high, line width 1, gaps 16.
    EXPECT_EQ(Chart.ChartWidth(), 64 + 1 + 16);
    EXPECT_EQ(Chart.ChartHeight(), kDepth * (40 + 1 + 16) + 6);

    const TRect R = Chart.NodeRect(Deepest);
    ASSERT_FALSE(R.IsEmpty());
    EXPECT_EQ(R.Bottom, kDepth * (40 + 1 + 16));
    const int X = (R.Left + R.Right) / 2, Y = R.Bottom - 5;
    EXPECT_EQ(Chart.GetNodeAt(X, Y), Deepest);
    EXPECT_TRUE(Chart.GetHitTestInfoAt(X, Y) & hitInBox);
    EXPECT_EQ(Chart.GetNodeAt(X, R.Bottom + 200), nullptr);

    EXPECT_EQ(Chart.GetItems(), Chain());

    // Keyboard steps and scrolling a box into view from the bottom of the chain.
    Chart.SetSelected(Deepest);
    EXPECT_EQ(Deepest->GetNextVisible(), nullptr);
    EXPECT_EQ(Deepest->GetPrevVisible(), Deepest->Parent());
    Chart.MakeVisible(Deepest);
    EXPECT_EQ(Chart.GetNodeAt(X, Chart.NodeRect(Deepest).Bottom - 5), Deepest);

    Chart.FullCollapse();
    Settle();
    EXPECT_FALSE(Deepest->IsVisible());
    // Hidden deep down: the steps start from the nearest visible box, the top one.
    EXPECT_EQ(Deepest->GetPrevVisible(), Chart.GetFirstNode());
    EXPECT_EQ(Deepest->GetNextVisible(), nullptr);
    Chart.GetFirstNode()->Expand(false);
    Chart.MakeVisible(Deepest); // expands the whole chain again, top down
    EXPECT_TRUE(Deepest->IsVisible());
    Chart.FullCollapse();
    EXPECT_EQ(Chart.ChartHeight(), 40 + 1 + 16 + 6);

    Chart.Clear();
    Settle();
    EXPECT_EQ(Chart.Count(), 0);
    EXPECT_EQ(Chart.Selected(), nullptr);

    // Loaded again and expanded, the chain goes with the chart.
    Chart.SetItems(Chain());
    Chart.FullExpand();
    Settle();
    EXPECT_EQ(Chart.Count(), kDepth);
}

TEST_P(DeepChain, CutStreamKeepsTheNodesReadAndDestroysCleanly) {
    TdxRankloom Chart;
    Chart.resize(400, 300);
    if (GetParam()) Chart.show();
    Settle();
    // The deepest box's child count is missing.
    EXPECT_THROW(Chart.SetItems(Chain().left(Chain().size() - 2)), EReadError);
    EXPECT_EQ(Chart.Count(), kDepth);
    EXPECT_EQ(DeepestOf(Chart)->Text(), "Deepest");
    Chart.FullExpand();
    Settle();
    EXPECT_GT(Chart.ChartHeight(), kDepth);
}

TEST_P(DeepChain, BuiltNodeByNodeAndDeletedFromTheTop) {
    TdxRankloom Chart;
    Chart.resize(400, 300);
    if (GetParam()) Chart.show();
    Settle();
    TdxOcNode *N = nullptr;
    for (int I = 0; I < kDepth; ++I)
        N = Chart.AddChild(N);
    Settle();
    EXPECT_EQ(Chart.Count(), kDepth);
    Chart.FullExpand();
    Chart.SetSelected(N);
    Settle();
    int Deleted = 0;
    Chart.OnDeletion = [&](TdxOcChart *, TdxOcNode *) { ++Deleted; };
    // Deleting the top node takes the whole chain with it; the selection leaves first.
    Chart.Delete(Chart.GetFirstNode());
    EXPECT_EQ(Deleted, kDepth);
    EXPECT_EQ(Chart.Count(), 0);
    EXPECT_EQ(Chart.Selected(), nullptr);
    Chart.OnDeletion = nullptr;
}

// Zoomed to fit, the whole chain is in view, a box per fraction of a pixel: the paint shows it
// as one dark column down the view, and costs what the view can show, not the chain's depth.
TEST(DeepChainZoomed, PaintsAsOneColumnInEveryStyle) {
    TdxRankloom Chart;
    Chart.resize(400, 300);
    Chart.SetColor(clWhite);
    Chart.show();
    Chart.SetItems(Chain());
    Chart.FullExpand();
    Chart.SetZoom(true);
    for (bool Enhanced : {false, true}) {
        Chart.EnhancedStyle = Enhanced;
        QImage Picture(Chart.viewport()->size(), QImage::Format_RGB32);
        Picture.fill(Qt::magenta);
        {
            QPainter P(&Picture);
            Chart.PaintCopy(P);
        }
        const int Bottom = Chart.ChartHeight() - 8; // above the room left for buttons
        ASSERT_GT(Bottom, 250);
        for (int Y = 0; Y < Bottom; ++Y)
            ASSERT_LT(qGray(Picture.pixel(0, Y)), 64) << "a gap in the column at " << Y;
        EXPECT_GE(qGray(Picture.pixel(10, 100)), 64);
    }
}

// Whether every box's Level is its depth below the top level, checked in one walk per tree.
::testing::AssertionResult LevelsAreDepths(TdxOcChart &Chart) {
    std::vector<std::pair<TdxOcNode *, int>> Stack;
    for (int I = Chart.Root()->Count() - 1; I >= 0; --I)
        Stack.push_back({Chart.Items(I), 0});
    while (!Stack.empty()) {
        const auto [N, Depth] = Stack.back();
        Stack.pop_back();
        if (N->Level() != Depth)
            return ::testing::AssertionFailure()
                   << "box at depth " << Depth << " reports level " << N->Level();
        for (int I = N->Count() - 1; I >= 0; --I)
            Stack.push_back({N->Items(I), Depth + 1});
    }
    return ::testing::AssertionSuccess();
}

// Levels are asked for once per box by painting and pasting: each answer must come without a
// climb to the top, and stay right when a subtree moves up or down the chain, across the depth
// that 16 bits can count.
TEST(DeepChainLevels, EveryBoxKnowsItsLevelThroughMoves) {
    TdxOcChart Chart;
    std::vector<TdxOcNode *> Chain;
    TdxOcNode *N = nullptr;
    for (int I = 0; I < kDepth; ++I)
        Chain.push_back(N = Chart.AddChild(N));
    ASSERT_TRUE(LevelsAreDepths(Chart));
    EXPECT_EQ(Chain.back()->Level(), kDepth - 1);

    struct Move {
        int Node;        // index into the chain
        int Destination; // index into the chain, -1 for the top level
        TdxOcNodeAttachMode Mode;
    };
    const Move Moves[] = {
        {70000, -1, namAdd},          // a deep tail becomes a second top-level chain
        {kDepth - 1, 3, namAddChild}, // the deepest box climbs under a shallow one
        {100, 150000, namAddChild},   // a shallow branch sinks below 16 bits' reach
        {150001, 10, namInsert},      // and part of it rises again as a sibling
        {70000, 99, namAddChild}, // the tail, carrying the sunk branch, hangs from a shallow box
    };
    for (const Move &M : Moves) {
        Chain[static_cast<size_t>(M.Node)]->MoveTo(
            M.Destination < 0 ? nullptr : Chain[static_cast<size_t>(M.Destination)], M.Mode);
        EXPECT_TRUE(LevelsAreDepths(Chart)) << "after moving box " << M.Node;
    }
    Chart.Clear();
    EXPECT_EQ(Chart.Count(), 0);
}

// Child lists are reserved from the announced counts only as far as the stream can hold them:
// taken at their word, these counts would reserve half a megabyte for each of the boxes.
TEST(DeepChainCounts, CountsOverstatingTheStreamAreReadUntilItEnds) {
    TdxRankloom Chart;
    Chart.resize(400, 300);
    EXPECT_THROW(Chart.SetItems(ChainStream(kDepth, true)), EReadError);
    // The chain, and the first of the deepest box's announced children, whose record is missing.
    EXPECT_EQ(Chart.Count(), kDepth + 1);
    Chart.FullExpand();
    EXPECT_EQ(Chart.ChartHeight(), (kDepth + 1) * (40 + 1 + 16) + 6);
}

INSTANTIATE_TEST_SUITE_P(Window, DeepChain, ::testing::Values(false, true),
                         [](const auto &Info) { return Info.param ? "Shown" : "Hidden"; });

} // namespace
