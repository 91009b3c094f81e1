/*
 * Tests rendering the whole chart to a picture, writing it as SVG, and the size limits that refuse
 * rasters too large to hold. RenderChart paints the full chart whatever is scrolled into view, and
 * leaves the chart's Tag as it found it. PictureFits checks a size against the side and byte
 * limits, and CheckPictureSize throws with the chart's size when a size does not fit. FeedChart
 * still hands every box and text to a target when no picture could hold them, and afterwards the
 * chart's Tag is 0 and it has no output target.
 */
#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "OutputTestSupport.h"
#include "RecordingTarget.h"
#include "chart/model/TdxOcNode.h"
#include "output/ChartDocuments.h"
#include "output/PictureLimits.h"
#include "output/RenderChart.h"
#include "platform/PlatformErrors.h"

namespace {

TEST(RenderChart, PaintsTheWholeChartWhateverIsScrolledIntoView) {
    TdxOcChart Chart;
    Chart.SetClientSize(QSize(120, 90));
    // Six children make the chart wider than the 120-pixel client area.
    BuildTree(Chart, nullptr, "A(B C D E F G)");
    Chart.FullExpand();
    // 0x000000FF is drawn as pure red, which the pixel check near the last box relies on.
    NodeNamed(Chart, "G")->SetColor(0x000000FF);
    ASSERT_GT(Chart.ChartWidth(), 120);
    const int Before = Chart.Tag();

    const QImage Picture = RenderChart(Chart, TestPalette());

    EXPECT_EQ(Picture.size(), QSize(Chart.ChartWidth(), Chart.ChartHeight()));
    EXPECT_EQ(Chart.Tag(), Before) << "the output kind is the render's only";
    // The last box, far outside the client area, is on the picture.
    EXPECT_EQ(Picture.pixelColor(Picture.width() - 20, Picture.height() - 20), QColor(Qt::red));
}

TEST(RenderChart, ASmallChartIsPaintedAtTheClientSizeWithItsBackground) {
    TdxOcChart Chart;
    Chart.SetClientSize(QSize(700, 500));
    BuildTree(Chart, nullptr, "A");
    // Colour values are 0x00BBGGRR: 0x00FFFF80 reads back as red 0x80 with green and blue 0xFF.
    Chart.SetColor(0x00FFFF80);
    const QImage Picture = RenderChart(Chart, TestPalette());
    // A chart smaller than the client area gives a client-sized picture filled with the chart
    // colour right out to its far corner.
    EXPECT_EQ(Picture.size(), QSize(700, 500));
    EXPECT_EQ(Picture.pixelColor(699, 499), QColor(0x80, 0xFF, 0xFF));
}

// The SVG generator writes the painter's whole state out at every change of it, so a walk that
// sets pen, brush or font per box makes the document several times larger and slower to write.
// Boxes that all look alike share the state groups: their number does not grow with the boxes.
TEST(ChartSvg, BoxesThatLookAlikeShareTheStateGroups) {
    auto Groups = [](const char *Tree) {
        TdxOcChart Chart;
        BuildTree(Chart, nullptr, Tree);
        Chart.FullExpand();
        return ChartSvg(Chart, TestPalette(), 1.0).count("<g ");
    };
    const auto Few = Groups("A(B C)");
    EXPECT_GT(Few, 0);
    EXPECT_EQ(Groups("A(B(C D E) F(G H I) J(K L M N) O P Q R)"), Few);
}

TEST(PictureLimits, RefusesPicturesBeyondTheRasterLimitsWithTheChartSize) {
    struct Case {
        QSize Size;
        bool Fits;
    };
    // MaxPixels is the byte limit counted in pixels; at height 4096, width MaxPixels/4096 fits and
    // one more column does not, and each side is also capped at kMaxPictureSide.
    const qint64 MaxPixels = kMaxPictureBytes / kPictureBytesPerPixel;
    const Case Cases[] = {
        {{1000, 1000}, true},
        {{int(MaxPixels / 4096), 4096}, true},
        {{int(MaxPixels / 4096) + 1, 4096}, false},
        {{kMaxPictureSide, 1}, true},
        {{kMaxPictureSide + 1, 1}, false},
        {{1, kMaxPictureSide + 1}, false},
        {{650000, 800}, false},
    };
    for (const Case &C : Cases)
        EXPECT_EQ(PictureFits(C.Size), C.Fits) << C.Size.width();
    // The optional second argument replaces the side cap, here with the JPEG limit.
    EXPECT_TRUE(PictureFits({kMaxJpegSide, 10}, kMaxJpegSide));
    EXPECT_FALSE(PictureFits({kMaxJpegSide + 1, 10}, kMaxJpegSide));
    try {
        CheckPictureSize({650000, 800});
        FAIL() << "a 650000-pixel-wide picture was accepted";
    } catch (const EPlatformError &E) {
        EXPECT_STREQ(E.what(), "The chart is 650000 x 800 pixels: too large for a picture (at "
                               "most 8388607 pixels on a side and 128 MB). Export it as PDF or "
                               "SVG instead.");
    }
}

TEST(RenderChart, ATooLargeChartIsRefusedBeforeAnythingIsPainted) {
    TdxOcChart Chart;
    BuildTree(Chart, nullptr, "A");
    // 30000 by 30000 exceeds the limits, and the throw comes before Tag is touched.
    Chart.GetFirstNode()->SetWidth(30000);
    Chart.GetFirstNode()->SetHeight(30000);
    EXPECT_THROW(RenderChart(Chart, TestPalette()), EPlatformError);
    EXPECT_EQ(Chart.Tag(), 0);
}

TEST(FeedChart, AChartTooLargeForAPictureReachesTheTargetWhole) {
    TdxOcChart Chart;
    BuildTree(Chart, nullptr, "A(B C D E F G H I J K L M N O P Q R S T U V W X Y Z)");
    Chart.FullExpand();
    for (TdxOcNode *N = Chart.GetFirstNode(); N; N = N->GetNext())
        N->SetWidth(65000);
    ASSERT_FALSE(PictureFits(RenderSize(Chart)));
    RecordingTarget Target;
    FeedChart(Chart, TestPalette(), 4, Target);
    EXPECT_EQ(Target.Only("B ").size(), size_t(Chart.Count()));
    EXPECT_EQ(Target.Only("T ").size(), size_t(Chart.Count()));
    EXPECT_EQ(Chart.Tag(), 0);
    EXPECT_EQ(Chart.OutputTarget(), nullptr);
}

} // namespace
