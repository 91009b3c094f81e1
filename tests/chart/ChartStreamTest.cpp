// The chart stream: the root's body with every subtree, depth first. Round trips, exact bytes,
// what loading does to the tree (collapsed nodes, raised sizes, events), truncated and
// malformed streams, and the 16-bit limits of the writer.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/PlatformErrors.h"

namespace {

// One top-level node "Boss" with a child "Ann", both with default attributes.
const char *const kBossAnn = "00 00 01 00"
                             " 00 00 00 00 FF FF FF 1F 01 00 FF FF 00"
                             " 04 00 42 6F 73 73 01 00"
                             " 00 00 00 00 FF FF FF 1F 01 00 FF FF 00"
                             " 03 00 41 6E 6E 00 00";

// This is the 13-byte attribute record that both nodes of kBossAnn carry. The first test checks,
// after loading, that it means zero sizes, clNoColor, naCenter, nsRectangle, image index -1 and
// iaNone.
const char *const kDefaultRecord = "00 00 00 00 FF FF FF 1F 01 00 FF FF 00";

// Serializes the whole chart into a fresh array, so the result holds exactly the stream and
// nothing before it.
QByteArray Save(TdxCustomRankloom &Chart) {
    QByteArray Bytes;
    ByteWriter Writer(Bytes);
    Chart.SaveToStream(Writer);
    return Bytes;
}

// Reading a stream through without loading it, as opening a file does first.
void Check(const QByteArray &Bytes) {
    // CheckStream is static: it reads through the bytes without a chart and throws EReadError
    // where a load would fail. That lets tests check truncation apart from what loading leaves
    // behind.
    ByteReader Reader(Bytes);
    TdxOcChart::CheckStream(Reader);
}

void Load(TdxCustomRankloom &Chart, const QByteArray &Bytes) {
    ByteReader Reader(Bytes);
    Chart.LoadFromStream(Reader);
}

// WriteData emits only a node's 13-byte attribute record, without text or children, so records can
// be compared one node at a time.
QByteArray Record(const TdxOcNode *Node) {
    QByteArray Bytes;
    ByteWriter Writer(Bytes);
    Node->WriteData(Writer);
    return Bytes;
}

// A stream of one top-level node with an empty text, no children and the given record.
QByteArray OneNodeStream(const char *RecordHex) {
    // The tests rely on this layout: the root's 2-byte text length, text and 2-byte child count.
    // Then, depth first, each node gives its record, its length-prefixed text and its child count.
    return Hex("00 00 01 00") + Hex(RecordHex) + Hex("00 00 00 00");
}

struct ChartStream : ::testing::Test {
    TdxRankloom Chart;
};

// The 45 bytes are the root's 4, Boss's record, text and count (13 + 6 + 2), and Ann's (13 + 5 +
// 2). GetItems and SaveToStream must both reproduce them unchanged.
TEST_F(ChartStream, ExampleLoadsAndSavesBackByteForByte) {
    const QByteArray Bytes = Hex(kBossAnn);
    ASSERT_EQ(Bytes.size(), 45);
    Chart.SetItems(Bytes);
    EXPECT_EQ(DescribeTree(Chart), "Boss(Ann)");
    EXPECT_EQ(Chart.Count(), 2);
    EXPECT_EQ(Chart.Root()->Text(), "");
    for (TdxOcNode *N = Chart.GetFirstNode(); N; N = N->GetNext()) {
        EXPECT_EQ(N->Width(), 0);
        EXPECT_EQ(N->Height(), 0);
        EXPECT_EQ(N->Color(), clNoColor);
        EXPECT_EQ(N->Align(), naCenter);
        EXPECT_EQ(N->Shape(), nsRectangle);
        EXPECT_EQ(N->ImageIndex(), -1);
        EXPECT_EQ(N->ImageAlign(), iaNone);
        EXPECT_EQ(N->Data(), 0u);
    }
    EXPECT_EQ(Chart.GetItems(), Bytes);
    EXPECT_EQ(Save(Chart), Bytes);
}

TEST_F(ChartStream, AttributeRecordFieldsInOrder) {
    // Fields are little-endian and in record order, so 34 12 reads as width 0x1234. The image
    // index is signed, so FE FF gives -2, and a shape byte with no named value is kept as 7.
    Load(Chart, OneNodeStream("34 12 78 56 EF CD AB 00 03 07 FE FF 0C"));
    TdxOcNode *N = Chart.GetFirstNode();
    ASSERT_NE(N, nullptr);
    EXPECT_EQ(N->Width(), 0x1234);
    EXPECT_EQ(N->Height(), 0x5678);
    EXPECT_EQ(N->Color(), 0x00ABCDEFu);
    EXPECT_EQ(N->Align(), naAssistant);
    EXPECT_EQ(static_cast<int>(N->Shape()), 7);
    EXPECT_EQ(N->ImageIndex(), -2);
    EXPECT_EQ(N->ImageAlign(), iaBR);
}

struct RecordCase {
    const char *Name;
    const char *Stored;
    const char *Saved; // the record written back after loading
};

class LoadedRecord : public ::testing::TestWithParam<RecordCase> {};

// Comparing hex strings rather than arrays makes a mismatch print the bytes of both records.
TEST_P(LoadedRecord, IsWrittenBackAsExpected) {
    TdxRankloom Chart;
    Load(Chart, OneNodeStream(GetParam().Stored));
    ASSERT_EQ(Chart.Count(), 1);
    EXPECT_EQ(Record(Chart.GetFirstNode()).toHex(' '), Hex(GetParam().Saved).toHex(' '));
}

// A width or height below the 16-pixel minimum is raised to 16, unless it is zero, which means the
// node follows the defaults. Every other byte, including out-of-range align, shape and image-align
// values, is written back exactly as read.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadedRecord,
    ::testing::Values(RecordCase{"Defaults", kDefaultRecord, kDefaultRecord},
                      RecordCase{"WidthZeroStaysZero", "00 00 20 00 FF FF FF 1F 01 00 FF FF 00",
                                 "00 00 20 00 FF FF FF 1F 01 00 FF FF 00"},
                      RecordCase{"WidthTenRaisedToMinimum",
                                 "0A 00 00 00 FF FF FF 1F 01 00 FF FF 00",
                                 "10 00 00 00 FF FF FF 1F 01 00 FF FF 00"},
                      RecordCase{"HeightOneRaisedToMinimum",
                                 "00 00 01 00 FF FF FF 1F 01 00 FF FF 00",
                                 "00 00 10 00 FF FF FF 1F 01 00 FF FF 00"},
                      RecordCase{"MinimumAndAboveKept", "10 00 11 00 FF FF FF 1F 01 00 FF FF 00",
                                 "10 00 11 00 FF FF FF 1F 01 00 FF FF 00"},
                      RecordCase{"LargestSizesKept", "FF FF FF FF FF FF FF 1F 01 00 FF FF 00",
                                 "FF FF FF FF FF FF FF 1F 01 00 FF FF 00"},
                      RecordCase{"SystemColourKept", "00 00 00 00 05 00 00 80 01 00 FF FF 00",
                                 "00 00 00 00 05 00 00 80 01 00 FF FF 00"},
                      RecordCase{"AssistantAlign", "00 00 00 00 FF FF FF 1F 03 00 FF FF 00",
                                 "00 00 00 00 FF FF FF 1F 03 00 FF FF 00"},
                      RecordCase{"ShapeSevenHeld", "00 00 00 00 FF FF FF 1F 01 07 FF FF 00",
                                 "00 00 00 00 FF FF FF 1F 01 07 FF FF 00"},
                      RecordCase{"OutOfRangeBytesHeld", "00 00 00 00 FF FF FF FF FE FD 00 80 FC",
                                 "00 00 00 00 FF FF FF FF FE FD 00 80 FC"},
                      RecordCase{"AllFields", "34 12 78 56 EF CD AB 00 03 07 FE FF 0C",
                                 "34 12 78 56 EF CD AB 00 03 07 FE FF 0C"}),
    [](const auto &Info) { return std::string(Info.param.Name); });

// The table tests each field at its edges: the largest sizes, the 16 minimum, signed image indexes
// at both extremes, numeric shape and image-align bytes, texts with CR LF or a trailing line
// break, raw non-ASCII bytes, and an empty text.
TEST_F(ChartStream, VariedTreeRoundTrips) {
    TdxRankloom Source;
    Source.Root()->AssignText("root note, never drawn");
    BuildTree(Source, nullptr, "Boss(Ann(Cid Dee) Eve) Top2(Fay)");
    struct Attributes {
        const char *Name;
        const char *NewText;
        uint16_t Width, Height;
        TColor Color;
        uint8_t Align, Shape;
        int16_t ImageIndex;
        uint8_t ImageAlign;
    };
    const Attributes Table[] = {
        {"Boss", "Boss\r\nChief executive", 120, 0, 0x00FF8000, naCenter, nsRoundRect, 3, iaLT},
        {"Ann", "Ann", 0, 60, clNoColor, naAssistant, nsEllipse, -1, iaNone},
        {"Cid", "Line one\r\nLine two\r\n", 16, 16, 0x80000005, naLeft, 7, 0, iaBR},
        {"Dee", "", 65535, 65535, 0, naRight, nsDiamond, 32767, 13},
        {"Eve", "\xC3\xA9t\xE9", 0, 0, clNoColor, naCenter, nsRectangle, -32768, iaTC},
        {"Fay", "Fay", 200, 100, 0x00123456, naCenter, 255, 1, iaRC},
    };
    for (const Attributes &A : Table) {
        TdxOcNode *N = NodeNamed(Source, A.Name);
        ASSERT_NE(N, nullptr);
        N->AssignText(A.NewText);
        N->SetWidth(A.Width);
        N->SetHeight(A.Height);
        N->SetColor(A.Color);
        N->SetAlign(static_cast<TdxOcNodeAlign>(A.Align));
        N->SetShape(static_cast<TdxOcNodeShape>(A.Shape));
        N->SetImageIndex(A.ImageIndex);
        N->SetImageAlign(static_cast<TdxOcImageAlign>(A.ImageAlign));
    }
    const QByteArray Bytes = Save(Source);
    // Loading reads to the last byte, so reading through refuses every shorter stream.
    EXPECT_NO_THROW(Check(Bytes));
    for (qsizetype Cut = 0; Cut < Bytes.size(); ++Cut)
        EXPECT_THROW(Check(Bytes.left(Cut)), EReadError) << "cut at " << Cut;

    Load(Chart, Bytes);
    EXPECT_EQ(Chart.Root()->Text(), "root note, never drawn");
    ASSERT_EQ(Chart.Count(), Source.Count());
    // Nodes are paired in GetNext order, so both trees must also have the same shape for counts
    // and indexes to match at each step.
    for (TdxOcNode *S = Source.GetFirstNode(), *L = Chart.GetFirstNode(); S || L;
         S = S->GetNext(), L = L->GetNext()) {
        ASSERT_TRUE(S && L);
        EXPECT_EQ(L->Text(), S->Text());
        EXPECT_EQ(Record(L), Record(S)) << S->Text().toStdString();
        EXPECT_EQ(L->Count(), S->Count());
        EXPECT_EQ(L->Index(), S->Index());
    }
    EXPECT_EQ(Save(Chart), Bytes);
    EXPECT_EQ(Chart.GetItems(), Bytes);
    // A loaded chart selects its first node.
    EXPECT_EQ(Chart.Selected(), Chart.GetFirstNode());
}

TEST_F(ChartStream, NoColourKeepsFollowingTheChartColour) {
    // A node loaded with clNoColor keeps that stored value, and EffectiveColor resolves it to
    // whatever the chart colour currently is.
    Chart.SetItems(Hex(kBossAnn));
    TdxOcNode *Boss = NodeNamed(Chart, "Boss");
    EXPECT_EQ(Chart.EffectiveColor(Boss), Chart.Color());
    Chart.SetColor(0x00336699);
    EXPECT_EQ(Chart.EffectiveColor(Boss), 0x00336699u);
    EXPECT_EQ(Boss->Color(), clNoColor);
}

// Expansion is not stored in the stream. The bytes of a fully expanded tree load back with the
// nodes below the root collapsed, and they save to the same bytes.
TEST_F(ChartStream, EveryLoadedNodeButTheRootIsCollapsed) {
    TdxRankloom Source;
    BuildTree(Source, nullptr, "A(B(C(D)) E(F)) G(H)");
    Source.FullExpand();
    const QByteArray Bytes = Save(Source);
    Load(Chart, Bytes);
    EXPECT_EQ(DescribeTree(Chart, true), "A(B(C(D)) E(F)) G(H)");
    EXPECT_TRUE(Chart.Root()->Expanded());
    EXPECT_EQ(Save(Chart), Bytes);
}

// An empty root text and a top-level count of zero empty the chart, dropping the earlier nodes and
// the selection. Saving writes those four bytes, while GetItems gives an empty array for a chart
// with no nodes.
TEST_F(ChartStream, FourZeroBytesGiveAnEmptyChartWithoutSelection) {
    BuildTree(Chart, nullptr, "Old(Child)");
    Chart.SetItems(Hex("00 00 00 00"));
    EXPECT_EQ(Chart.Count(), 0);
    EXPECT_EQ(Chart.Selected(), nullptr);
    EXPECT_EQ(Chart.GetFirstNode(), nullptr);
    EXPECT_EQ(Save(Chart), Hex("00 00 00 00"));
    EXPECT_TRUE(Chart.GetItems().isEmpty());
}

// The root's text alone does not count: GetItems stays empty until the chart has a node.
TEST_F(ChartStream, GetItemsIsEmptyForAnEmptyChartEvenWithARootText) {
    EXPECT_TRUE(Chart.GetItems().isEmpty());
    Chart.Root()->AssignText("kept only with a node");
    EXPECT_TRUE(Chart.GetItems().isEmpty());
    Chart.SetItems(Hex(kBossAnn));
    EXPECT_EQ(Chart.GetItems(), Hex(kBossAnn));
    EXPECT_EQ(Chart.Root()->Text(), ""); // the stream's root text replaced it
}

TEST_F(ChartStream, BytesAfterTheLastSubtreeAreNotRead) {
    // Loading stops at the end of the last subtree, byte 45, and leaves the trailing bytes unread
    // in the reader.
    const QByteArray Bytes = Hex(kBossAnn) + Hex("DE AD BE EF 00 01");
    ByteReader Reader(Bytes);
    Chart.LoadFromStream(Reader);
    EXPECT_EQ(Reader.Position(), 45);
    EXPECT_EQ(DescribeTree(Chart), "Boss(Ann)");
    EXPECT_EQ(Save(Chart), Hex(kBossAnn));
}

// What a cut stream leaves behind, by where it was cut: a node exists as soon as its parent's
// child count has been read, its text once the whole text has been read.
struct CutRange {
    int From, To; // cut lengths From <= n < To
    int Count;
    const char *Tree;
};

// In the 45 bytes, Boss exists from byte 4, its text is whole at 4 + 13 + 6 = 23, and its count
// ends at 25. Ann appears at 25, its text is whole at 25 + 13 + 5 = 43, and the stream ends at 45.
TEST_F(ChartStream, StreamCutAtEveryByteRaisesReadErrorAndKeepsTheNodesReadSoFar) {
    const QByteArray Whole = Hex(kBossAnn);
    const CutRange Ranges[] = {
        {0, 4, 0, ""},            // root body incomplete
        {4, 23, 1, ""},           // Boss made, record or text incomplete
        {23, 25, 1, "Boss"},      // Boss's child count incomplete
        {25, 43, 2, "Boss()"},    // Ann made, record or text incomplete
        {43, 45, 2, "Boss(Ann)"}, // Ann's child count incomplete
    };
    int Checked = 0;
    for (const CutRange &R : Ranges) {
        for (int Cut = R.From; Cut < R.To; ++Cut, ++Checked) {
            SCOPED_TRACE("cut at " + std::to_string(Cut));
            EXPECT_THROW(Check(Whole.left(Cut)), EReadError) << "a load would fail";
            // Each cut gets a fresh chart seeded with Old. Even a cut at 0 leaves no nodes, which
            // shows that loading clears the chart before reading.
            TdxRankloom Chart;
            BuildTree(Chart, nullptr, "Old");
            try {
                Chart.SetItems(Whole.left(Cut));
                ADD_FAILURE() << "no read error";
            } catch (const EReadError &E) {
                // The read error carries this fixed message wherever the stream was cut.
                EXPECT_STREQ(E.what(), "Stream read error");
            }
            EXPECT_EQ(Chart.Count(), R.Count);
            EXPECT_EQ(DescribeTree(Chart), R.Tree);
            // A node created before the failure is selected as it is added, so the first node
            // stays selected.
            EXPECT_EQ(Chart.Selected(), Chart.GetFirstNode());
            // The chart stays usable: it lays out, saves and clears.
            Chart.FullExpand();
            EXPECT_GE(Chart.ChartHeight(), 0);
            // Saving the partial tree and loading it into a fresh chart must give the same tree,
            // so the partial nodes still form a well-formed stream.
            const QByteArray Saved = Save(Chart);
            ByteReader Again(Saved);
            TdxRankloom Copy;
            Copy.LoadFromStream(Again);
            EXPECT_EQ(DescribeTree(Copy), R.Tree);
            Chart.Clear();
            EXPECT_EQ(Chart.Count(), 0);
        }
    }
    // Together the five ranges must cover every cut from 0 to 44 exactly once.
    EXPECT_EQ(Checked, Whole.size());
    EXPECT_NO_THROW(Check(Whole));
    // Bytes after the stream do not make the check fail.
    EXPECT_NO_THROW(Check(Whole + "trailing bytes"));
}

struct MalformedCase {
    const char *Name;
    const char *Bytes;
    int Count; // nodes made before the stream ran out
};

class MalformedStream : public ::testing::TestWithParam<MalformedCase> {};

// Nodes are made one per read, not all at once for the announced count. So a count of 0xFFFF
// followed by nothing leaves only the node whose record could not be read. The chart must still
// expand, lay out and save.
TEST_P(MalformedStream, RaisesReadErrorAndKeepsWhatWasRead) {
    EXPECT_THROW(Check(Hex(GetParam().Bytes)), EReadError);
    TdxRankloom Chart;
    EXPECT_THROW(Chart.SetItems(Hex(GetParam().Bytes)), EReadError);
    EXPECT_EQ(Chart.Count(), GetParam().Count);
    Chart.FullExpand();
    (void)Chart.ChartWidth();
    (void)Save(Chart);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedStream,
    ::testing::Values(
        MalformedCase{"Empty", "", 0}, MalformedCase{"RootTextLongerThanStream", "FF FF 41 42", 0},
        MalformedCase{"HugeTopLevelCount", "00 00 FF FF", 1},
        MalformedCase{"HugeChildCount",
                      "00 00 01 00 00 00 00 00 FF FF FF 1F 01 00 FF FF 00 00 00 FF FF", 2},
        MalformedCase{"ChildTextLongerThanStream",
                      "00 00 01 00 00 00 00 00 FF FF FF 1F 01 00 FF FF 00 10 00 41", 1},
        MalformedCase{"NestedBoxesAnnounceMoreChildrenThanFollow",
                      "00 00 FF FF 00 00 00 00 FF FF FF 1F 01 00 FF FF 00 00 00 FF FF"
                      " 00 00 00 00 FF FF FF 1F 01 00 FF FF 00 00 00 FF FF",
                      3},
        MalformedCase{"SecondTopLevelMissing",
                      "00 00 02 00 00 00 00 00 FF FF FF 1F 01 00 FF FF 00 00 00 00 00", 2}),
    [](const auto &Info) { return std::string(Info.param.Name); });

// Loading first clears the selection and deletes the old nodes. Each node is then created before
// its text is read, which is why the create events and the selection change carry empty names.
TEST_F(ChartStream, LoadingClearsThenRaisesOnCreateNodeAndSelectsTheFirstNode) {
    BuildTree(Chart, nullptr, "Old");
    EventLog Log(Chart);
    Chart.OnCreateNode = [&Log](TdxOcChart *, TdxOcNode *N) {
        Log.Events.push_back("Create:" + NameOf(N));
    };
    Chart.SetItems(Hex(kBossAnn));
    // The first node becomes the selection as it is added, before its text is read.
    EXPECT_EQ(Log.Take(), (std::vector<std::string>{"Change:nil", "Deletion:Old",
                                                    "Create:", "Change:", "Create:"}));
    EXPECT_EQ(NameOf(Chart.Selected()), "Boss");
    // The handler refers to the local Log, so it is removed before the test's locals go away.
    Chart.OnCreateNode = nullptr;
}

// OnSetText receives each node's text as it is loaded, depth first. On saving, OnGetText supplies
// the text written for every node and for the root, so all three texts become XY.
TEST_F(ChartStream, TextsGoThroughOnSetTextAndAreSavedFromOnGetText) {
    std::vector<std::string> Set;
    Chart.OnSetText = [&](TdxOcChart *, TdxOcNode *, const QByteArray &Text) {
        Set.push_back(Text.toStdString());
    };
    Chart.SetItems(Hex(kBossAnn));
    EXPECT_EQ(Set, (std::vector<std::string>{"Boss", "Ann"}));
    Chart.OnGetText = [](TdxOcChart *, TdxOcNode *, QByteArray &Text) { Text = "XY"; };
    EXPECT_EQ(Save(Chart), Hex("02 00 58 59 01 00") + Hex(kDefaultRecord) +
                               Hex("02 00 58 59 01 00") + Hex(kDefaultRecord) +
                               Hex("02 00 58 59 00 00"));
}

// The writer's 16-bit fields: a save that cannot be stored fails as a whole and leaves the
// target as it was.
struct OversizeCase {
    const char *Name;
    // Fills the chart so that exactly one 16-bit length or count overflows.
    std::function<void(TdxRankloom &)> Build;
    const char *Message; // part of the error text
};

class Oversize : public ::testing::TestWithParam<OversizeCase> {};

// Even when the overflowing field belongs to a late node, the writer's target keeps its earlier
// content. The error names the value and the 65535 limit, and GetItems fails the same way.
TEST_P(Oversize, SaveFailsWithoutWritingAnything) {
    TdxRankloom Chart;
    GetParam().Build(Chart);
    QByteArray Target("earlier content");
    ByteWriter Writer(Target);
    try {
        Chart.SaveToStream(Writer);
        ADD_FAILURE() << "no write error";
    } catch (const EWriteError &E) {
        const std::string Message = E.what();
        EXPECT_NE(Message.find(GetParam().Message), std::string::npos) << Message;
        EXPECT_NE(Message.find("the limit is 65535"), std::string::npos) << Message;
    }
    EXPECT_EQ(Target, "earlier content");
    EXPECT_THROW(Chart.GetItems(), EWriteError);
}

// A null parent adds top-level nodes, which the TopLevelNodes case relies on.
void AddChildren(TdxRankloom &Chart, TdxOcNode *Parent, int Count) {
    for (int I = 0; I < Count; ++I)
        Chart.AddChild(Parent);
}

// Each case goes past one 16-bit field by the smallest step, 65536, except the OnGetText case.
// That one shows the limit applies to the text as saved, not to the text stored in the node.
INSTANTIATE_TEST_SUITE_P(
    Cases, Oversize,
    ::testing::Values(OversizeCase{"TextOfALateNode",
                                   [](TdxRankloom &C) {
                                       BuildTree(C, nullptr, "A(B C(D)) E");
                                       NodeNamed(C, "D")->AssignText(QByteArray(65536, 'x'));
                                   },
                                   "65536 bytes"},
                      OversizeCase{"RootText",
                                   [](TdxRankloom &C) {
                                       BuildTree(C, nullptr, "A");
                                       C.Root()->AssignText(QByteArray(65536, 'r'));
                                   },
                                   "65536 bytes"},
                      OversizeCase{"TextFromOnGetText",
                                   [](TdxRankloom &C) {
                                       BuildTree(C, nullptr, "A(B) C");
                                       C.OnGetText = [](TdxOcChart *, TdxOcNode *N, QByteArray &T) {
                                           T = N->StoredText() == "C"
                                                   ? QByteArray(70000, 'g')
                                                   : N->StoredText().toByteArray();
                                       };
                                   },
                                   "70000 bytes"},
                      OversizeCase{"ChildrenOfALateNode",
                                   [](TdxRankloom &C) {
                                       BuildTree(C, nullptr, "A(B) C");
                                       AddChildren(C, NodeNamed(C, "C"), 65536);
                                   },
                                   "The box \"C\" has 65536 children"},
                      OversizeCase{"TopLevelNodes",
                                   [](TdxRankloom &C) { AddChildren(C, nullptr, 65536); },
                                   "The chart has 65536 boxes at the top"}),
    [](const auto &Info) { return std::string(Info.param.Name); });

// The largest value each field holds, 65535, must save and load back. The total of 3 + 65535 shows
// that Count includes every node at every depth.
TEST_F(ChartStream, LongestTextAndMostChildrenRoundTrip) {
    BuildTree(Chart, nullptr, "A(B) C");
    const QByteArray Longest(65535, 'z');
    NodeNamed(Chart, "B")->AssignText(Longest);
    AddChildren(Chart, NodeNamed(Chart, "C"), 65535);
    const QByteArray Bytes = Save(Chart);
    TdxRankloom Copy;
    Copy.SetItems(Bytes);
    EXPECT_EQ(Copy.Items(0)->Items(0)->Text(), Longest);
    EXPECT_EQ(Copy.Items(1)->Count(), 65535);
    EXPECT_EQ(Copy.Count(), 3 + 65535);
    EXPECT_EQ(Save(Copy), Bytes);
}

} // namespace
