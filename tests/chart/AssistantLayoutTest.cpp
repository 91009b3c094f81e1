// Assistants hang beside their own manager, whatever else the manager has under it: no box
// covers another, plain, rotated or zoomed, every paint draws the same lines, and a click finds
// an assistant where it is drawn.

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "RecordingTarget.h"

namespace {

struct AssistantCase {
    const char *Name;
    const char *Tree;
    std::vector<std::string> Assistants;
};

struct Variant {
    bool Rotated;
    bool Zoomed;
};

class Assistants : public ::testing::TestWithParam<std::tuple<AssistantCase, Variant>> {
protected:
    TdxRankloom Chart;
    RecordingTarget Target;

    void SetUp() override {
        const auto &[Case, How] = GetParam();
        BuildTree(Chart, nullptr, Case.Tree);
        Chart.FullExpand();
        for (const std::string &Name : Case.Assistants)
            NodeNamed(Chart, Name)->SetAlign(naAssistant);
        Chart.SetRotated(How.Rotated);
        Chart.resize(How.Zoomed ? 180 : 1600, How.Zoomed ? 140 : 1200);
        Chart.SetZoom(How.Zoomed);
    }
    std::vector<TdxOcNode *> Nodes() {
        std::vector<TdxOcNode *> All;
        for (TdxOcNode *N = Chart.GetFirstNode(); N; N = N->GetNext())
            All.push_back(N);
        return All;
    }
    std::vector<std::string> Paint() {
        Target.Steps.clear();
        QImage Picture(Chart.ChartWidth() + 20, Chart.ChartHeight() + 20, QImage::Format_RGB32);
        Chart.SetOutputTarget(&Target);
        Chart.SetTag(tagPrinter);
        QPainter P(&Picture);
        Chart.PaintCopy(P);
        Chart.SetTag(tagScreen);
        return Target.Steps;
    }
};

TEST_P(Assistants, NoBoxCoversAnother) {
    const std::vector<TdxOcNode *> All = Nodes();
    for (size_t I = 0; I < All.size(); ++I) {
        const TRect A = Chart.NodeRect(All[I]);
        ASSERT_FALSE(A.IsEmpty()) << NameOf(All[I]);
        for (size_t J = I + 1; J < All.size(); ++J) {
            const TRect B = Chart.NodeRect(All[J]);
            const bool Overlap =
                A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
            EXPECT_FALSE(Overlap) << NameOf(All[I]) << " and " << NameOf(All[J]);
        }
        // Inside the chart, so that a picture of the chart shows it whole.
        EXPECT_GE(A.Left, 0) << NameOf(All[I]);
        EXPECT_GE(A.Top, 0) << NameOf(All[I]);
        EXPECT_LE(A.Right, Chart.ChartWidth() + Chart.LineWidth()) << NameOf(All[I]);
        EXPECT_LE(A.Bottom, Chart.ChartHeight()) << NameOf(All[I]);
    }
}

TEST_P(Assistants, EveryPaintDrawsTheSame) {
    const auto First = Paint();
    EXPECT_EQ(Paint(), First);
}

TEST_P(Assistants, AClickFindsEachBoxWhereItIsDrawn) {
    for (TdxOcNode *N : Nodes()) {
        const TRect R = Chart.NodeRect(N);
        // The middle of the box itself, below the gap the band keeps above it.
        const int X = R.Left + R.Width() / 2;
        const int Y = Chart.Rotated() ? R.Top + R.Height() / 2 : R.Bottom - 4;
        const int PX = Chart.Rotated() ? R.Right - 4 : X;
        EXPECT_EQ(NameOf(Chart.GetNodeAt(PX, Y)), NameOf(N));
    }
}

INSTANTIATE_TEST_SUITE_P(
    , Assistants,
    ::testing::Combine(
        ::testing::Values(
            AssistantCase{"BesideOthers", "A(S B(C))", {"S"}},
            AssistantCase{"BesideWideReports",
                          "CEO(Assistant Sales(North South) RnD(Lab) Finance)",
                          {"Assistant"}},
            AssistantCase{"BelowLevelOne", "Top(Mgr(Lead(S W V)) Other(X Y Z))", {"S"}},
            AssistantCase{"TwoAssistantsEachSide", "Boss(S1 X S2(Q) Y(Z) S3)", {"S1", "S2", "S3"}},
            AssistantCase{"HoldingTheRow", "Boss(Help(X Y Z))", {"Help"}},
            AssistantCase{"HoldingANarrowRow", "Boss(Help(X))", {"Help"}}),
        ::testing::Values(Variant{false, false}, Variant{true, false}, Variant{false, true})),
    [](const auto &Info) {
        const Variant How = std::get<1>(Info.param);
        return std::string(std::get<0>(Info.param).Name) + (How.Rotated ? "Rotated" : "") +
               (How.Zoomed ? "Zoomed" : "");
    });

// The first assistant hangs right of its manager's spine, the second left, the third right
// again below the first; the others and the assistants' own children share the row below.
TEST(AssistantBand, PairsBesideTheSpineAboveTheRow) {
    TdxRankloom Chart;
    Chart.resize(1600, 1200);
    BuildTree(Chart, nullptr, "Boss(S1 X S2(Q) S3)");
    Chart.FullExpand();
    for (const char *Name : {"S1", "S2", "S3"})
        NodeNamed(Chart, Name)->SetAlign(naAssistant);
    const TRect Boss = Chart.NodeRect(NodeNamed(Chart, "Boss"));
    const int Spine = Boss.Left + Boss.Width() / 2;
    const TRect S1 = Chart.NodeRect(NodeNamed(Chart, "S1"));
    const TRect S2 = Chart.NodeRect(NodeNamed(Chart, "S2"));
    const TRect S3 = Chart.NodeRect(NodeNamed(Chart, "S3"));
    EXPECT_EQ(S1.Left, Spine + 50);
    EXPECT_EQ(S2.Right, Spine - 50);
    EXPECT_EQ(S1.Top, Boss.Bottom);
    EXPECT_EQ(S2.Top, Boss.Bottom);
    EXPECT_EQ(S3.Left, Spine + 50);
    EXPECT_EQ(S3.Top, S1.Bottom);
    const TRect X = Chart.NodeRect(NodeNamed(Chart, "X"));
    const TRect Q = Chart.NodeRect(NodeNamed(Chart, "Q"));
    EXPECT_EQ(X.Top, S3.Bottom);
    EXPECT_EQ(Q.Top, S3.Bottom);
}

} // namespace
