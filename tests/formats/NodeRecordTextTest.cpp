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

TEST_F(Records, QuotesSemicolonsLineBreaksAndPercentSignsSurvive) {
    BuildTree(Chart, nullptr, "A B");
    TdxOcNode *A = NodeNamed(Chart, "A");
    A->AssignText("O'Brien; Sales\r\nNorth 'East' %7 %1%%");
    const QString Text = NodeRecordText::Write(Chart, A);
    EXPECT_NE(Text.indexOf("'O''Brien; Sales\r\nNorth ''East'' %7 %1%%'"), -1);
    NodeRecordText::Paste(Chart, NodeNamed(Chart, "B"), Text);
    EXPECT_EQ(NodeNamed(Chart, "B")->Items(0)->Text(), "O'Brien; Sales\r\nNorth 'East' %7 %1%%");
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

// One record with the given level, width and text, every other field as a copy writes it.
QString RecordOf(const QString &Level, const QString &Width, const QString &Text) {
    return Level + ";" + Width + ";70;clWhite;0;'" + Text + "';-1;1;1;";
}

// Hostile clipboard texts: levels at the ends of the integer range, sizes a copy never
// writes, texts longer than a chart file can hold. Each either pastes a sound tree or is
// refused with a message; a refused text longer than a file can hold pastes nothing at all.
// A refused size leaves the node made for its record, without a text, as any field that does
// not convert does.
struct HostileCase {
    const char *Name;
    const char *Before; // the chart before the paste ("" = empty chart; paste under "A")
    QString Records;    // after the header
    const char *After;
    const char *Error; // part of the message; nullptr when the paste succeeds
};

TEST_F(Records, HostileTextsPasteSoundTreesOrAreRefused) {
    const QString Long(65536, u'x');
    const QString Longest(65535, u'x');
    const QString Wide(32768, QChar(0xE9)); // 32768 characters, 65536 bytes in UTF-8
    for (const HostileCase &C : {
             HostileCase{"min level under a node", "A", RecordOf("-2147483648", "90", "X"), "A(X)",
                         nullptr},
             HostileCase{"max then min level", "",
                         RecordOf("2147483647", "90", "X") + RecordOf("-2147483648", "90", "Y"),
                         "X Y", nullptr},
             HostileCase{"min then max level", "",
                         RecordOf("-2147483648", "90", "X") + RecordOf("2147483647", "90", "Y"),
                         "X(Y)", nullptr},
             HostileCase{"max then min under a node", "A",
                         RecordOf("2147483647", "90", "X") + RecordOf("-2147483648", "90", "Y"),
                         "A(X) Y", nullptr},
             HostileCase{"level beyond the integer range", "A", RecordOf("2147483648", "90", "X"),
                         "A", "is not a valid integer"},
             HostileCase{"largest width", "A", RecordOf("1", "65535", "X"), "A(X)", nullptr},
             HostileCase{"width above 65535", "A", RecordOf("1", "70000", "X"), "A()",
                         "'70000' is not a valid width"},
             HostileCase{"negative width", "A", RecordOf("1", "-1", "X"), "A()",
                         "'-1' is not a valid width"},
             HostileCase{"height above 65535", "A", "1;90;65536;clWhite;0;'X';-1;1;1;", "A()",
                         "'65536' is not a valid height"},
             HostileCase{"longest text", "", RecordOf("0", "90", Longest), "x", nullptr},
             HostileCase{"text over 65535 bytes", "",
                         RecordOf("0", "90", "X") + RecordOf("1", "90", Long), "",
                         "65536 bytes long"},
             HostileCase{"text over 65535 bytes under a node", "A",
                         RecordOf("1", "90", "X") + RecordOf("2", "90", Long), "A",
                         "at most 65535 bytes"},
             HostileCase{"fewer characters but more bytes", "A", RecordOf("1", "90", Wide), "A",
                         "65536 bytes long"},
             HostileCase{"unterminated long text", "A", "1;90;70;clWhite;0;'" + Long, "A",
                         "65536 bytes long"},
         }) {
        TdxRankloom Target;
        BuildTree(Target, nullptr, C.Before);
        TdxOcNode *A = *C.Before ? NodeNamed(Target, "A") : nullptr;
        try {
            NodeRecordText::Paste(Target, A, NodeRecordText::kHeader + C.Records);
            EXPECT_EQ(C.Error, nullptr) << C.Name << ": no error";
        } catch (const EConvertError &E) {
            ASSERT_NE(C.Error, nullptr) << C.Name << ": " << E.what();
            EXPECT_NE(std::string(E.what()).find(C.Error), std::string::npos)
                << C.Name << ": " << E.what();
        }
        std::string After = DescribeTree(Target);
        if (After.size() > 20) After = After.substr(0, 1); // a long text: its first letter
        EXPECT_EQ(After, C.After) << C.Name;
    }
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
