// A chart zoomed so far that its boxes are a pixel or two: boxes and subtrees that small are
// painted as marks, so that a paint costs what the screen can show; and the expand and
// collapse animation skips the frames it cannot paint in time.

#include <chrono>
#include <string>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "ChartTestSupport.h"

namespace {

// A chart of Count top-level boxes named A1, A2 ..., each with two children, in a shown
// window Width pixels wide, zoomed to fit.
struct ZoomedRow {
    TdxRankloom Chart;
    QImage Picture;
    int Drawn = 0; // boxes drawn with their text, counted through OnDrawNode

    ZoomedRow(int Count, int Width) {
        Chart.resize(Width, 200);
        Chart.SetColor(clWhite);
        Chart.show();
        QApplication::processEvents();
        std::string Shape;
        for (int I = 1; I <= Count; ++I)
            Shape += "A" + std::to_string(I) + "(B C) ";
        BuildTree(Chart, nullptr, Shape);
        Chart.FullExpand();
        Chart.SetZoom(true);
        Chart.OnDrawNode = [this](TdxOcChart *C, TdxOcNode *N, QPainter &Canvas, const TRect &R) {
            ++Drawn;
            static_cast<TdxRankloom *>(C)->DefaultDrawNode(N, Canvas, R);
        };
    }
    void Paint() {
        Drawn = 0;
        Picture = QImage(Chart.viewport()->size(), QImage::Format_RGB32);
        Picture.fill(Qt::magenta);
        QPainter P(&Picture);
        Chart.PaintCopy(P);
    }
    bool Dark(QPoint P) const { return qGray(Picture.pixel(P)) < 64; }
};

struct ZoomCase {
    const char *Name;
    int Width;         // of the window; 40 top boxes of slot width 81 each
    int BoxesWithText; // drawn as shapes with their text
};

class ZoomedBoxes : public ::testing::TestWithParam<ZoomCase> {};

// Boxes of a few pixels and more are drawn as before, whatever the zoom; below that a box is
// a dark mark where it stands, and a subtree narrower than that is one mark from its top box
// down to its deepest box.
TEST_P(ZoomedBoxes, SmallerThanAFewPixelsAreMarks) {
    const ZoomCase &Case = GetParam();
    ZoomedRow Row(40, Case.Width);
    (void)Row.Chart.LineWidth(); // applies the relayout that computes the zoom factor
    ASSERT_TRUE(Row.Chart.ZoomInEffect());
    Row.Paint();
    EXPECT_EQ(Row.Drawn, Case.BoxesWithText);
    // Whatever the zoom, every top box leaves a dark trace in its slot: its outline and
    // connector, or its mark.
    for (TdxOcNode *N = Row.Chart.GetFirstNode(); N; N = N->GetNextSibling()) {
        const TRect Slot = Row.Chart.SlotRect(N);
        bool Dark = false;
        for (int X = Slot.Left; X < Slot.Right && !Dark; ++X)
            for (int Y = 0; Y < Row.Picture.height() && !Dark; ++Y)
                Dark = Row.Dark({X, Y});
        EXPECT_TRUE(Dark) << "no trace of box " << NameOf(N) << " from x " << Slot.Left;
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, ZoomedBoxes,
                         ::testing::Values(ZoomCase{"BoxesOfSeveralPixelsAreDrawn", 1200, 120},
                                           ZoomCase{"TinySubtreesAreMarks", 100, 0}),
                         [](const auto &Info) { return std::string(Info.param.Name); });

// The expand and collapse animation, timed by a clock of the test's own: each frame painted
// costs the clock FrameCost, each look at the clock a millisecond.
class TimedChart : public TdxRankloom {
public:
    std::chrono::milliseconds FrameCost{0};
    mutable std::chrono::steady_clock::time_point Now{};
    std::chrono::steady_clock::time_point AnimationClock() const override {
        Now += std::chrono::milliseconds(1);
        return Now;
    }
};

struct FrameCase {
    const char *Name;
    int FrameCostMs;
    int Frames; // pictures painted, the last one included
};

class AnimationFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(AnimationFrames, ThatCannotBePaintedInTimeAreSkipped) {
    const FrameCase &Case = GetParam();
    TimedChart Chart;
    Chart.FrameCost = std::chrono::milliseconds(Case.FrameCostMs);
    Chart.resize(300, 200);
    Chart.show();
    QApplication::processEvents();
    BuildTree(Chart, nullptr, "A(B)");
    Chart.SetOptions(Chart.Options() | ocAnimate);
    QApplication::processEvents();
    int Frames = 0;
    Chart.OnDrawNode = [&](TdxOcChart *, TdxOcNode *N, QPainter &Canvas, const TRect &R) {
        if (NameOf(N) == "A") {
            ++Frames;
            Chart.Now += Chart.FrameCost;
        }
        Chart.DefaultDrawNode(N, Canvas, R);
    };
    NodeNamed(Chart, "A")->Expand(false);
    Chart.OnDrawNode = nullptr;
    EXPECT_EQ(Frames, Case.Frames);
    EXPECT_TRUE(NodeNamed(Chart, "B")->IsVisible());
}

INSTANTIATE_TEST_SUITE_P(Costs, AnimationFrames,
                         ::testing::Values(FrameCase{"FastFramesAreAllShown", 0, 16},
                                           FrameCase{"SlowFramesAreSkipped", 40, 5},
                                           FrameCase{"AFrameLongerThanTheAnimation", 200, 2}),
                         [](const auto &Info) { return std::string(Info.param.Name); });

} // namespace
