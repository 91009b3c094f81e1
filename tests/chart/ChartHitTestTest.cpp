// Hit testing: which node lies under a client point, and where on it.

#include <QCoreApplication>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "ChartTestSupport.h"

namespace {

// The chart is shown and pending events are processed, so the viewport has its real size before
// any point is tested.
struct HitTest : ::testing::Test {
    TdxRankloom Chart;
    void SetUp() override {
        Chart.resize(600, 400);
        Chart.show();
        QCoreApplication::processEvents();
    }
    std::string At(int X, int Y) {
        TdxOcNode *N = Chart.GetNodeAt(X, Y);
        // NameOf gives "nil" when there is no node, so a miss reads as "nil/" followed by the
        // flags.
        return NameOf(N) + "/" + std::to_string(int(Chart.GetHitTestInfoAt(X, Y)));
    }
};

TEST_F(HitTest, PointsAroundABox) {
    BuildTree(Chart, nullptr, "A(B) C");
    // A: slot 0..81, box x 8..73, band 0..57 with the box below the 16-pixel gap.
    struct Case {
        const char *Name;
        int X, Y;
        const char *Expected;
    };
    // An empty Expected stands for this in-box, in-shape result on A.
    const int InBoxShape = hitInBox | hitInShape;
    const std::string A = "A/";
    for (const Case &C : {
             Case{"inside", 40, 30, ""},
             Case{"above", 40, 5, "A/8"},
             Case{"left", 3, 30, "A/2"},
             Case{"right", 78, 30, "A/4"},
             Case{"button 3 below the middle", 40, 59, "A/128"},
             Case{"button on the box's bottom row", 40, 54, ""},
             Case{"under C, which has no button", 121, 59, "C/16"},
             Case{"below a collapsed node", 40, 70, "A/16"},
             Case{"beyond the chart", 500, 30, "nil/1"},
         }) {
        std::string Expected = *C.Expected ? C.Expected : A + std::to_string(InBoxShape);
        // Here the button reaches into the box's bottom row, so the button flag is added to the
        // in-box and in-shape flags.
        if (std::string(C.Name) == "button on the box's bottom row")
            Expected = A + std::to_string(InBoxShape | hitOnButton);
        EXPECT_EQ(At(C.X, C.Y), Expected) << C.Name;
    }
}

TEST_F(HitTest, ShapesDecideInsideTheOutline) {
    BuildTree(Chart, nullptr, "A");
    TdxOcNode *A = NodeNamed(Chart, "A");
    // Box 8..73 x 16..57.
    struct Case {
        TdxOcNodeShape Shape;
        int X, Y;
        bool InShape;
    };
    // Points near a corner, such as 9,17 or 8,16, are inside the outline of a rectangle but
    // outside a diamond, an ellipse or a rounded corner. Points nearer the middle are inside every
    // shape.
    for (const Case &C : {Case{nsRectangle, 9, 17, true}, Case{nsDiamond, 10, 18, false},
                          Case{nsDiamond, 40, 36, true}, Case{nsEllipse, 9, 17, false},
                          Case{nsEllipse, 40, 20, true}, Case{nsRoundRect, 8, 16, false},
                          Case{nsRoundRect, 10, 30, true}, Case{TdxOcNodeShape(7), 9, 17, false}}) {
        A->SetShape(C.Shape);
        const TdxOcHitTest Flags = Chart.GetHitTestInfoAt(C.X, C.Y);
        // Every case lies within the box rectangle. Only hitInShape changes from shape to shape.
        EXPECT_TRUE(Flags & hitInBox) << int(C.Shape);
        EXPECT_EQ(bool(Flags & hitInShape), C.InShape) << int(C.Shape) << " " << C.X << "," << C.Y;
    }
}

TEST_F(HitTest, DeepNodesRotationAndScrolling) {
    BuildTree(Chart, nullptr, "A(B(C D)) E");
    Chart.FullExpand();
    TdxOcNode *D = NodeNamed(Chart, "D");
    const TRect R = Chart.NodeRect(D);
    EXPECT_EQ(Chart.GetNodeAt(R.Left + 5, R.Bottom - 5), D);
    Chart.SetRotated(true);
    const TRect RR = Chart.NodeRect(D);
    EXPECT_EQ(Chart.GetNodeAt(RR.Right - 5, RR.Top + 5), D);
    EXPECT_TRUE(Chart.GetHitTestInfoAt(RR.Right - 5, RR.Top + 5) & hitInShape);
    Chart.SetRotated(false);
    // The cached answer follows scrolling and layout changes at the same point.
    Chart.resize(120, 120);
    QCoreApplication::processEvents();
    const TRect Before = Chart.NodeRect(D);
    TdxOcNode *Hit = Chart.GetNodeAt(Before.Left + 5, Before.Bottom - 5);
    EXPECT_EQ(Hit, D);
    // After scrolling 120 pixels, the same client point no longer lies over D.
    Chart.ScrollTo(120, 0);
    EXPECT_NE(Chart.GetNodeAt(Before.Left + 5, Before.Bottom - 5), D);
    Chart.ScrollTo(0, 0);
    EXPECT_EQ(Chart.GetNodeAt(Before.Left + 5, Before.Bottom - 5), D);
    // Collapsing B hides D, so the cached hit at that point has to be dropped.
    NodeNamed(Chart, "B")->Collapse(false);
    EXPECT_NE(Chart.GetNodeAt(Before.Left + 5, Before.Bottom - 5), D);
}

} // namespace
