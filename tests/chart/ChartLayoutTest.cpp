// Layout and geometry: subtree sizes, slots and boxes, rotation, zoom, scrolling and the
// properties that change geometry.

#include <QCoreApplication>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "chart/model/TdxOcImageList.h"

namespace {

struct Layout : ::testing::Test {
    TdxRankloom Chart;
    void Show(int W = 400, int H = 300) {
        Chart.resize(W, H);
        Chart.show();
        QCoreApplication::processEvents();
    }
    int ClientW() { return Chart.viewport()->width(); }
    int ClientH() { return Chart.viewport()->height(); }
};

// With defaults one box fills one band: 64 wide plus the line plus the 16 gap gives 81, and 40
// high gives 57. The node rectangle keeps the full band height but leaves half the gap, 8, on each
// side.
TEST_F(Layout, OneDefaultBoxGivesTheBasicExtents) {
    BuildTree(Chart, nullptr, "A");
    EXPECT_EQ(Chart.ChartWidth(), 81);  // 64 + line 1 + gap 16
    EXPECT_EQ(Chart.ChartHeight(), 63); // 40 + 1 + 16, and 6 for buttons
    EXPECT_EQ(Chart.SlotRect(NodeNamed(Chart, "A")), TRect(0, 0, 81, 57));
    EXPECT_EQ(Chart.NodeRect(NodeNamed(Chart, "A")), TRect(8, 0, 73, 57));
}

// Three children of 81 each make A's slot 243 wide, so E starts at 243 and the chart is 324. C,
// the second child, sits one slot to the right and one band down.
TEST_F(Layout, SlotsOfSiblingsFollowEachOtherAndChildrenStartBelowTheBand) {
    BuildTree(Chart, nullptr, "A(B C D) E");
    Chart.FullExpand();
    TdxOcNode *A = NodeNamed(Chart, "A");
    EXPECT_EQ(Chart.ChartWidth(), 4 * 81);
    EXPECT_EQ(Chart.ChartHeight(), 2 * 57 + 6);
    EXPECT_EQ(Chart.SlotRect(NodeNamed(Chart, "C")), TRect(81, 57, 162, 114));
    EXPECT_EQ(Chart.SlotRect(NodeNamed(Chart, "E")), TRect(243, 0, 324, 57));
    // A centred parent sits over the middle of its children block.
    EXPECT_EQ(Chart.NodeRect(A), TRect(8 + 81, 0, 73 + 81, 57));
    // Centred, A moves right by (243 - 81) / 2 = 81. Aligned left or right, it lies flush with the
    // block edge at 0 or 243, without the 8-pixel inset.
    A->SetAlign(naLeft);
    EXPECT_EQ(Chart.NodeRect(A).Left, 0);
    A->SetAlign(naRight);
    EXPECT_EQ(Chart.NodeRect(A).Right, 243);
    // Collapsing hides the children: empty rectangles at 0,0.
    A->Collapse(false);
    EXPECT_EQ(Chart.NodeRect(NodeNamed(Chart, "B")), TRect());
    EXPECT_EQ(Chart.ChartWidth(), 2 * 81);
}

TEST_F(Layout, AWideCentredParentShiftsItsChildrenBlockByHalfTheDifference) {
    BuildTree(Chart, nullptr, "A(B)");
    Chart.FullExpand();
    TdxOcNode *A = NodeNamed(Chart, "A");
    // When the parent is wider than its children, the children block moves instead. Centred it
    // starts at (217 - 81) / 2 = 68, right-aligned at 136, and left-aligned at 0.
    A->SetWidth(200); // slot 217, children block 81
    EXPECT_EQ(Chart.SlotRect(NodeNamed(Chart, "B")).Left, (217 - 81) / 2);
    A->SetAlign(naRight);
    EXPECT_EQ(Chart.SlotRect(NodeNamed(Chart, "B")).Left, 217 - 81);
    A->SetAlign(naLeft);
    EXPECT_EQ(Chart.SlotRect(NodeNamed(Chart, "B")).Left, 0);
}

// Each size change or deletion must reach the cached extents of all three ancestors. The chart
// height adds one band per level, and the deepest band takes D's 100 + 1 + 16 = 117.
TEST_F(Layout, SizeChangesReachEveryAncestorThroughTheCaches) {
    BuildTree(Chart, nullptr, "A(B(C(D)))");
    Chart.FullExpand();
    EXPECT_EQ(Chart.ChartWidth(), 81);
    NodeNamed(Chart, "D")->SetWidth(300);
    EXPECT_EQ(Chart.ChartWidth(), 317);
    NodeNamed(Chart, "D")->SetHeight(100);
    EXPECT_EQ(Chart.ChartHeight(), 3 * 57 + 117 + 6);
    Chart.Delete(NodeNamed(Chart, "D"));
    EXPECT_EQ(Chart.ChartWidth(), 81);
    Chart.SetLineWidth(0); // taken as 1
    EXPECT_EQ(Chart.LineWidth(), 1);
    Chart.SetLineWidth(3);
    EXPECT_EQ(Chart.ChartWidth(), 64 + 3 + 16);
    // A smaller gap and a default width raised to the 16-pixel minimum give 16 + 3 + 4 = 23.
    Chart.SetIndentX(4);
    Chart.SetDefaultNodeWidth(10); // raised to the minimum
    EXPECT_EQ(Chart.DefaultNodeWidth(), 16);
    EXPECT_EQ(Chart.ChartWidth(), 16 + 3 + 4);
}

// Rotating swaps the two gaps and sends the scroll position back to the origin, even after
// scrolling to 50,50.
TEST_F(Layout, RotationSwapsAxesGapsAndScrollsHome) {
    BuildTree(Chart, nullptr, "A(B C)");
    Chart.FullExpand();
    Chart.SetIndentX(10);
    Chart.SetIndentY(20);
    Show(100, 100);
    Chart.ScrollTo(50, 50);
    Chart.SetRotated(true);
    EXPECT_EQ(Chart.IndentX(), 20);
    EXPECT_EQ(Chart.IndentY(), 10);
    EXPECT_EQ(Chart.LeftEdge(), 0);
    EXPECT_EQ(Chart.TopEdge(), 0);
    // Rotated, levels grow to the right: width = two bands (+6), height = two box heights.
    EXPECT_EQ(Chart.ChartWidth(), 2 * (64 + 1 + 10) + 6);
    EXPECT_EQ(Chart.ChartHeight(), 2 * (40 + 1 + 20));
    // B's box lies in the second band at x 75. Rotated, it spans the band's full 75 but only the
    // box height plus the line, 41, without the gap.
    const TRect B = Chart.NodeRect(NodeNamed(Chart, "B"));
    EXPECT_EQ(B.Left, 75);
    EXPECT_EQ(B.Width(), 75);
    EXPECT_EQ(B.Height(), 41);
}

// Ten top boxes make the chart 810 wide. So x clamps to 810 minus the client width, a negative y
// clamps to 0, and the scroll bar follows the clamped edge.
TEST_F(Layout, ScrollToClampsToTheChart) {
    BuildTree(Chart, nullptr, "A B C D E F G H I J");
    Show(300, 200);
    Chart.ScrollTo(100000, -50);
    EXPECT_EQ(Chart.LeftEdge(), Chart.ChartWidth() - ClientW());
    EXPECT_EQ(Chart.TopEdge(), 0);
    EXPECT_EQ(Chart.horizontalScrollBar()->value(), Chart.LeftEdge());
    Chart.SetLeftEdge(-5);
    EXPECT_EQ(Chart.LeftEdge(), 0);
    // A chart narrower than the client area does not scroll at all.
    TdxRankloom Small;
    // One box of 81 fits inside 300, so any requested position collapses to 0,0.
    BuildTree(Small, nullptr, "A");
    Small.resize(300, 200);
    Small.show();
    Small.ScrollTo(500, 500);
    EXPECT_EQ(Small.LeftEdge(), 0);
    EXPECT_EQ(Small.TopEdge(), 0);
}

// H lies under collapsed G, far right of ten boxes in a 200-wide view. MakeVisible must expand G
// and scroll until H's rectangle, measured in client coordinates, fits the view.
TEST_F(Layout, MakeVisibleExpandsAncestorsAndScrollsTheBoxIn) {
    BuildTree(Chart, nullptr, "A B C D E F G(H) I J");
    Show(200, 200);
    TdxOcNode *H = NodeNamed(Chart, "H");
    Chart.MakeVisible(H);
    EXPECT_TRUE(NodeNamed(Chart, "G")->Expanded());
    const TRect R = Chart.NodeRect(H);
    EXPECT_GE(R.Left, 0);
    EXPECT_LE(R.Right, ClientW());
    EXPECT_LE(R.Bottom, ClientH());
    const int Left = Chart.LeftEdge();
    Chart.MakeVisible(H); // already in view: nothing moves
    EXPECT_EQ(Chart.LeftEdge(), Left);
}

// Two boxes, 162 wide, fit the client area, so zoom stays out of effect and the extents stay
// unscaled.
TEST_F(Layout, ZoomShrinksToFitButNeverEnlarges) {
    BuildTree(Chart, nullptr, "A B");
    Show(400, 300);
    Chart.SetZoom(true);
    EXPECT_FALSE(Chart.ZoomInEffect());
    EXPECT_EQ(Chart.ChartWidth(), 162);
    Chart.Clear();
    // Rebuilding after Clear is enough to bring zoom into effect; zoom does not have to be
    // switched again.
    BuildTree(Chart, nullptr, "A B C D E F G H I J"); // 810 wide, 63 high
    EXPECT_TRUE(Chart.ZoomInEffect() || Chart.ChartWidth() < 810);
    const int W = ClientW();
    // The width is the tighter direction: factor W / (810 + 1).
    EXPECT_EQ(Chart.Scale(811), W);
    EXPECT_LE(Chart.ChartWidth(), W);
    Chart.SetZoom(false);
    EXPECT_EQ(Chart.ChartWidth(), 810);
    // An expanded node shows no button while zoomed; a collapsed one does.
    TdxOcNode *A = NodeNamed(Chart, "A");
    // Adding X leaves A collapsed, so A keeps its button under zoom until it is expanded.
    BuildTree(Chart, A, "X");
    Chart.SetZoom(true);
    EXPECT_TRUE(Chart.HasButton(A));
    A->Expand(false);
    EXPECT_FALSE(Chart.HasButton(A));
}

// Each shape moves the text area further inside the box. For the rectangle, the top is the 16 gap
// plus the 1 line, 17, and the right and bottom each lose the line, giving 64 and 56.
TEST_F(Layout, TextAndImageRectangles) {
    BuildTree(Chart, nullptr, "A");
    TdxOcNode *A = NodeNamed(Chart, "A");
    struct Case {
        TdxOcNodeShape Shape;
        TRect Expected;
    };
    // Box 0,0,65,57: insets by shape, plus 1 for the line, and the level gap on top.
    for (const Case &C : {Case{nsRectangle, {1, 17, 64, 56}}, Case{nsRoundRect, {3, 19, 62, 54}},
                          Case{nsEllipse, {10, 23, 55, 50}}, Case{nsDiamond, {17, 27, 48, 46}}}) {
        A->SetShape(C.Shape);
        TRect R(0, 0, 65, 57);
        Chart.GetTextRect(A, R);
        EXPECT_EQ(R, C.Expected) << int(C.Shape);
    }
    TdxOcImageList Images(16, 12);
    Images.Add(QImage(16, 12, QImage::Format_RGB32));
    A->SetImageIndex(0);
    struct ImageCase {
        TdxOcImageAlign Align;
        TRect Rest;
        QPoint Pos;
    };
    const TRect Text(0, 0, 100, 50);
    QPoint Pos;
    TRect R = Text;
    // Without an image list, the rectangle stays whole and the position is the -999999 point, the
    // same as for iaNone.
    Chart.GetImagePos(A, R, Pos);
    EXPECT_EQ(Pos, QPoint(-999999, -999999)); // no image list yet
    Chart.SetImages(&Images);
    // Left and right alignments cut the image width, 16, off the text area; top and bottom
    // alignments cut its height, 12. On 100 by 50, centring gives x 42 and y 19, and the far edges
    // give 84 and 38.
    for (const ImageCase &C :
         {ImageCase{iaLT, {16, 0, 100, 50}, {0, 0}}, ImageCase{iaLC, {16, 0, 100, 50}, {0, 19}},
          ImageCase{iaRB, {0, 0, 84, 50}, {84, 38}}, ImageCase{iaTC, {0, 12, 100, 50}, {42, 0}},
          ImageCase{iaBR, {0, 0, 100, 38}, {84, 38}},
          ImageCase{iaNone, {0, 0, 100, 50}, {-999999, -999999}}}) {
        A->SetImageAlign(C.Align);
        R = Text;
        Chart.GetImagePos(A, R, Pos);
        EXPECT_EQ(R, C.Rest) << int(C.Align);
        EXPECT_EQ(Pos, C.Pos) << int(C.Align);
    }
}

// Pictures of 24 raise sizes to at least twice their size. The width stays 64 because 48 is
// smaller, and the height rises from 40 to 48. A's explicit 30 becomes 48, while B's 0, meaning
// the default, stays 0.
TEST_F(Layout, AnImageListRaisesSizesToTwiceItsPictures) {
    BuildTree(Chart, nullptr, "A B");
    NodeNamed(Chart, "A")->SetWidth(30);
    auto Images = std::make_unique<TdxOcImageList>(24, 24);
    Chart.SetImages(Images.get());
    EXPECT_EQ(Chart.DefaultNodeWidth(), 64);
    EXPECT_EQ(Chart.DefaultNodeHeight(), 48);
    EXPECT_EQ(NodeNamed(Chart, "A")->Width(), 48);
    EXPECT_EQ(NodeNamed(Chart, "B")->Width(), 0);
    // Attaching a list also switches the default image alignment to iaLT, and nodes added
    // afterwards take it.
    EXPECT_EQ(Chart.DefaultImageAlign(), iaLT);
    EXPECT_EQ(Chart.Add(nullptr)->ImageAlign(), iaLT);
    Images.reset(); // the list going away detaches it; sizes stay
    EXPECT_EQ(Chart.Images(), nullptr);
    EXPECT_EQ(NodeNamed(Chart, "A")->Width(), 48);
    // With no list attached, the minimum width is back at 16.
    EXPECT_EQ(Chart.MinNodeWidth(), 16);
}

// A chart with no nodes, before any call, reports these defaults. GetItems gives an empty array
// while the chart holds no node.
TEST_F(Layout, NewControlDefaults) {
    EXPECT_EQ(Chart.Options(), TdxOcOptions(0x7F));
    EXPECT_EQ(Chart.EditMode(), TdxOcEditMode(emWrap));
    EXPECT_EQ(Chart.DefaultNodeWidth(), 64);
    EXPECT_EQ(Chart.DefaultNodeHeight(), 40);
    EXPECT_EQ(Chart.IndentX(), 16);
    EXPECT_EQ(Chart.LineWidth(), 1);
    EXPECT_FALSE(Chart.Zoom());
    EXPECT_FALSE(Chart.Rotated());
    EXPECT_EQ(Chart.Color(), clWindow);
    EXPECT_EQ(Chart.BorderStyle(), TdxCustomRankloom::bsSingle);
    EXPECT_EQ(Chart.DefaultImageAlign(), iaNone);
    EXPECT_EQ(Chart.GetItems(), QByteArray());
}

// The paint rectangle 0..50 by 0..60 touches A's slot and B, but not D at 162 or E at 243.
// Positions are still computed for boxes outside it, as C's top-left shows.
TEST_F(Layout, PlacementMarksOnlyBoxesInThePaintRectangle) {
    BuildTree(Chart, nullptr, "A(B C) D E");
    Chart.FullExpand();
    Chart.PlaceNodes(TRect(0, 0, 50, 60), true);
    EXPECT_TRUE(NodeNamed(Chart, "A")->DrawFlag()); // expanded: its whole column counts
    EXPECT_TRUE(NodeNamed(Chart, "B")->DrawFlag());
    EXPECT_FALSE(NodeNamed(Chart, "D")->DrawFlag());
    EXPECT_FALSE(NodeNamed(Chart, "E")->DrawFlag());
    EXPECT_EQ(NodeNamed(Chart, "C")->AnimationPos(), QPoint(81 + 8, 57));
    EXPECT_EQ(NodeNamed(Chart, "C")->AnimationStartPos(), NodeNamed(Chart, "C")->AnimationPos());
    // Each placement resets the flags, so after painting only 200..300, A is unmarked and E is
    // marked.
    Chart.PlaceNodes(TRect(200, 0, 300, 10), false);
    EXPECT_FALSE(NodeNamed(Chart, "A")->DrawFlag());
    EXPECT_TRUE(NodeNamed(Chart, "E")->DrawFlag());
}

} // namespace
