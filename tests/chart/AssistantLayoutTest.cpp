// Assistants hang beside their own manager, whatever else the manager has under it, and the
// compact layout stacks reports in columns: in either, no box covers another, plain, rotated or
// zoomed, every paint draws the same lines, and a click finds each box where it is drawn.

#include <functional>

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
    bool Compact = false;
};

// An organisation of Count people named P1, P2 ...: a head, and every person with no reports
// at 40 %, else with 1 to 8, made breadth first (a fixed seed: the same tree every run).
std::string OrgTree(int Count) {
    std::vector<std::vector<int>> Reports(Count + 1);
    uint32_t State = 12345;
    auto Random = [&State](int Below) {
        State = State * 1664525u + 1013904223u;
        return int((State >> 8) % uint32_t(Below));
    };
    int Made = 1;
    for (int Person = 1; Person <= Made && Made < Count; ++Person) {
        if (Random(100) < 40 && Person != 1) continue;
        for (int K = 1 + Random(8); K > 0 && Made < Count; --K)
            Reports[Person].push_back(++Made);
    }
    std::function<std::string(int)> Write = [&](int Person) {
        std::string Out = "P" + std::to_string(Person);
        if (Reports[Person].empty()) return Out;
        Out += "(";
        for (size_t I = 0; I < Reports[Person].size(); ++I)
            Out += (I ? " " : "") + Write(Reports[Person][I]);
        return Out + ")";
    };
    return Write(1);
}

class Assistants : public ::testing::TestWithParam<std::tuple<AssistantCase, Variant>> {
protected:
    TdxRankloom Chart;
    RecordingTarget Target;

    void SetUp() override {
        const auto &[Case, How] = GetParam();
        BuildTree(Chart, nullptr, *Case.Tree ? std::string(Case.Tree) : OrgTree(300));
        Chart.FullExpand();
        for (const std::string &Name : Case.Assistants)
            NodeNamed(Chart, Name)->SetAlign(naAssistant);
        Chart.SetRotated(How.Rotated);
        Chart.SetCompact(How.Compact);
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
        if (R.Width() < 10 || R.Height() < 10) continue; // shrunk past what a click can aim at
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
            AssistantCase{"HoldingANarrowRow", "Boss(Help(X))", {"Help"}},
            AssistantCase{"Organisation", "", {}}),
        ::testing::Values(Variant{false, false}, Variant{true, false}, Variant{false, true},
                          Variant{false, false, true}, Variant{true, false, true},
                          Variant{false, true, true})),
    [](const auto &Info) {
        const Variant How = std::get<1>(Info.param);
        return std::string(std::get<0>(Info.param).Name) + (How.Compact ? "Compact" : "") +
               (How.Rotated ? "Rotated" : "") + (How.Zoomed ? "Zoomed" : "");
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

namespace {

struct CompactCase {
    const char *Name;
    const char *Tree;
    std::vector<std::pair<std::string, TRect>> Boxes;
};

class CompactLayout : public ::testing::TestWithParam<CompactCase> {};

// Boxes of 64 x 40 with gaps of 16: a band is 57 high, a row slot 81 wide.
TEST_P(CompactLayout, PlacesTheBoxes) {
    TdxRankloom Chart;
    Chart.resize(1000, 800);
    BuildTree(Chart, nullptr, GetParam().Tree);
    Chart.FullExpand();
    Chart.SetCompact(true);
    for (const auto &[Name, Box] : GetParam().Boxes)
        EXPECT_EQ(Chart.NodeRect(NodeNamed(Chart, Name)), Box) << Name;
    // Switched off, the chart is the classic one again.
    TdxRankloom Classic;
    BuildTree(Classic, nullptr, GetParam().Tree);
    Classic.FullExpand();
    Chart.SetCompact(false);
    for (const auto &[Name, Box] : GetParam().Boxes)
        EXPECT_EQ(Chart.NodeRect(NodeNamed(Chart, Name)),
                  Classic.NodeRect(NodeNamed(Classic, Name)))
            << Name;
}

INSTANTIATE_TEST_SUITE_P(
    , CompactLayout,
    ::testing::Values(
        // Two reports keep their row: it is nearer 4 : 3 than two columns.
        CompactCase{
            "TwoStayInARow",
            "Boss(A B)",
            {{"Boss", {48, 0, 113, 57}}, {"A", {8, 57, 73, 114}}, {"B", {89, 57, 154, 114}}}},
        // Four reports hang in two columns from the spine under the middle of Boss.
        CompactCase{"FourInTwoColumns",
                    "Boss(A B C D)",
                    {{"Boss", {57, 0, 122, 57}},
                     {"A", {8, 57, 73, 114}},
                     {"B", {8, 114, 73, 171}},
                     {"C", {105, 57, 170, 114}},
                     {"D", {105, 114, 170, 171}}}}),

    [](const auto &Info) { return std::string(Info.param.Name); });

} // namespace
