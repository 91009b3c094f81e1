// Node records: the clipboard text of copied subtrees, written and pasted back.

#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "formats/NodeRecordText.h"
#include "platform/PlatformErrors.h"

namespace {

struct Records : ::testing::Test {
    TdxRankloom Chart;
    void SetUp() override {
        Chart.SetDefaultNodeWidth(90);
        Chart.SetDefaultNodeHeight(70);
        Chart.SetColor(clWhite);
    }
};

TEST_F(Records, OneRecordHasTheNineFields) {
    BuildTree(Chart, nullptr, "A(B(Sales))");
    TdxOcNode *Sales = NodeNamed(Chart, "Sales");
    Sales->SetImageAlign(iaLT);
    EXPECT_EQ(NodeRecordText::Write(Chart, Sales), "Rankloom;2;90;70;clWhite;0;'Sales';-1;1;1;");
    Sales->SetColor(0x00C0FFC0);
    Sales->SetShape(nsDiamond);
    Sales->SetWidth(120);
    EXPECT_EQ(NodeRecordText::Record(Chart, Sales, 2), "2;120;70;$00C0FFC0;3;'Sales';-1;1;1;");
    EXPECT_EQ(NodeRecordText::Write(Chart, nullptr), "Rankloom;");
}

TEST_F(Records, ASubtreeIsWrittenInPreOrderAndRebuiltUnderAnotherNode) {
    BuildTree(Chart, nullptr, "Top(N(C1(G1) C2(G2)) Other)");
    const QString Text = NodeRecordText::Write(Chart, NodeNamed(Chart, "N"));
    EXPECT_EQ(Text.count(u';'), 1 + 5 * 9);
    EXPECT_LT(Text.indexOf("'C1'"), Text.indexOf("'G1'"));
    EXPECT_LT(Text.indexOf("'G1'"), Text.indexOf("'C2'"));
    NodeRecordText::Paste(Chart, NodeNamed(Chart, "Other"), Text);
    EXPECT_EQ(DescribeTree(Chart), "Top(N(C1(G1) C2(G2)) Other(N(C1(G1) C2(G2))))");
    // Sizes come back explicit: the default width was written as a number.
    EXPECT_EQ(NodeNamed(Chart, "Other")->Items(0)->Width(), 90);
}

TEST_F(Records, AnEmptyChartTakesTheRecordsAsANewTree) {
    BuildTree(Chart, nullptr, "A(B(C) D)");
    const QString Text = NodeRecordText::Write(Chart, NodeNamed(Chart, "A"));
    TdxRankloom Empty;
    NodeRecordText::Paste(Empty, nullptr, Text + "x\r"); // 1 or 2 trailing characters: ignored
    EXPECT_EQ(DescribeTree(Empty), "A(B(C) D)");
    // In a chart with nodes the same trailing text does not convert.
    EXPECT_THROW(NodeRecordText::Paste(Chart, NodeNamed(Chart, "D"), Text + "x\r"), EConvertError);
}

TEST_F(Records, QuotesSemicolonsAndLineBreaksSurvive) {
    BuildTree(Chart, nullptr, "A B");
    TdxOcNode *A = NodeNamed(Chart, "A");
    A->AssignText("O'Brien; Sales\r\nNorth 'East'");
    const QString Text = NodeRecordText::Write(Chart, A);
    EXPECT_NE(Text.indexOf("'O''Brien; Sales\r\nNorth ''East'''"), -1);
    NodeRecordText::Paste(Chart, NodeNamed(Chart, "B"), Text);
    EXPECT_EQ(NodeNamed(Chart, "B")->Items(0)->Text(), "O'Brien; Sales\r\nNorth 'East'");
    // Records without quotes read as they always did.
    NodeRecordText::Paste(Chart, NodeNamed(Chart, "B"),
                          "Rankloom;1;90;70;clWhite;0;'Plain';-1;1;1;");
    EXPECT_EQ(NodeNamed(Chart, "B")->Items(1)->Text(), "Plain");
}

TEST_F(Records, AssistantsKeepTheirAlignmentDownToLevelThree) {
    BuildTree(Chart, nullptr, "L0(L1(L2(L3)))");
    const QString Assistant = "Rankloom;0;90;70;clWhite;0;'Help';-1;1;3;";
    NodeRecordText::Paste(Chart, NodeNamed(Chart, "L2"), Assistant); // lands on level 3
    EXPECT_EQ(NodeNamed(Chart, "Help")->Align(), naAssistant);
    NodeNamed(Chart, "Help")->AssignText("Kept");
    NodeRecordText::Paste(Chart, NodeNamed(Chart, "L3"), Assistant); // lands on level 4
    EXPECT_EQ(NodeNamed(Chart, "Help")->Align(), naCenter);
    // Nothing is pasted under an assistant, nor without a target.
    const int Before = Chart.Count();
    NodeRecordText::Paste(Chart, NodeNamed(Chart, "Kept"), Assistant);
    NodeRecordText::Paste(Chart, nullptr, Assistant);
    EXPECT_EQ(Chart.Count(), Before);
}

TEST_F(Records, BadRecordsRaiseConversionErrorsAndKeepWhatWasBuilt) {
    BuildTree(Chart, nullptr, "A");
    struct Case {
        const char *Name;
        const char *Text;
    };
    for (const Case &C : {Case{"level", "Rankloom;x;90;70;clWhite;0;'T';-1;1;1;"},
                          Case{"colour", "Rankloom;1;90;70;white;0;'T';-1;1;1;"},
                          Case{"no separator", "Rankloom;1;90"},
                          Case{"quote in text", "Rankloom;1;90;70;clWhite;0;'O'Brien';-1;1;1;"}}) {
        EXPECT_THROW(NodeRecordText::Paste(Chart, NodeNamed(Chart, "A"), C.Text), EConvertError)
            << C.Name;
    }
    // Without the header nothing happens.
    const int Before = Chart.Count();
    NodeRecordText::Paste(Chart, NodeNamed(Chart, "A"), "1;90;70;clWhite;0;'T';-1;1;1;");
    EXPECT_EQ(Chart.Count(), Before);
}

TEST_F(Records, ZoomedNodesAreCopiedAtTheirShownSize) {
    BuildTree(Chart, nullptr, "A B C D E F G H I J");
    Chart.resize(200, 100);
    Chart.show();
    Chart.SetZoom(true);
    ASSERT_TRUE(Chart.ZoomInEffect());
    const QString Text = NodeRecordText::Write(Chart, NodeNamed(Chart, "A"));
    const int Width = Text.section(u';', 2, 2).toInt();
    EXPECT_LT(Width, 90);
    EXPECT_EQ(Width, Chart.Scale(90));
}

} // namespace
