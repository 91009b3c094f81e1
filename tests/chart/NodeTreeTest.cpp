// The node tree: adding, moving, deleting, navigation, expand and collapse, and the events
// these raise, in order.

#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "chart/model/NodeTextLayout.h"
#include "platform/PlatformErrors.h"

namespace {

// Each test gets a fresh chart. Shape strings given to BuildTree, and strings returned by
// DescribeTree, name nodes by their text and list children in parentheses.
struct NodeTree : ::testing::Test {
    TdxRankloom Chart;
};

// Only the first Add raises Change, because the empty chart has no selection to keep. Add(A) puts
// B after A at top level, so B has index 1 and A has no parent. Count includes every node, so the
// child added under B makes three.
TEST_F(NodeTree, FirstAddedNodeIsSelectedLaterOnesLeaveSelectionAlone) {
    EventLog Log(Chart);
    TdxOcNode *A = Chart.Add(nullptr);
    EXPECT_EQ(Chart.Selected(), A);
    EXPECT_EQ(Log.Take(), (std::vector<std::string>{"Change:"}));
    TdxOcNode *B = Chart.Add(A);
    Chart.AddChild(B);
    EXPECT_EQ(Chart.Selected(), A);
    EXPECT_TRUE(Log.Take().empty());
    EXPECT_EQ(Chart.Count(), 3);
    EXPECT_EQ(B->Index(), 1);
    EXPECT_EQ(A->Parent(), nullptr);
}

TEST_F(NodeTree, AddInsertAndOnCreateNodeOrder) {
    std::vector<int> Created;
    // The handler runs before the node is linked in, so it has no parent and is not yet visible.
    Chart.OnCreateNode = [&](TdxOcChart *, TdxOcNode *N) {
        Created.push_back(static_cast<int>(Created.size()));
        EXPECT_EQ(N->Parent(), nullptr); // raised before insertion
        EXPECT_FALSE(N->IsVisible());
    };
    // OnCreateNode fires for A, B and C here and for X below, which gives the four counted.
    BuildTree(Chart, nullptr, "A(B C)");
    TdxOcNode *C = NodeNamed(Chart, "C");
    // Insert places the new node before C among C's siblings. X takes index 1 and C shifts to 2.
    Chart.Insert(C)->AssignText("X");
    EXPECT_EQ(DescribeTree(Chart), "A(B X C)");
    EXPECT_EQ(Created.size(), 4u);
    EXPECT_EQ(Chart.Insert(nullptr), nullptr);
    EXPECT_EQ(NodeNamed(Chart, "X")->Index(), 1);
    EXPECT_EQ(C->Index(), 2);
}

TEST_F(NodeTree, AddingUnderForeignOrUninsertedParentIsRefused) {
    TdxRankloom Other;
    TdxOcNode *Foreign = Other.Add(nullptr);
    // A node owned by another chart cannot take children here: the result is nullptr and nothing
    // is added.
    EXPECT_EQ(Chart.AddChild(Foreign), nullptr);
    EXPECT_EQ(Chart.Count(), 0);
    TdxOcNode *Inner = nullptr;
    Chart.OnCreateNode = [&](TdxOcChart *C, TdxOcNode *N) {
        if (!Inner) {
            Inner = N;
            // The node being created is not yet in the tree, so AddChild refuses it. The outer Add
            // still completes, which leaves Count at 1.
            EXPECT_EQ(C->AddChild(N), nullptr); // not inserted yet
        }
    };
    Chart.Add(nullptr);
    EXPECT_EQ(Chart.Count(), 1);
}

TEST_F(NodeTree, ItemsOutOfRangeRaisesListError) {
    BuildTree(Chart, nullptr, "A(B)");
    // Chart.Items indexes top-level nodes only. Here that is just A, so index 1 is out of range.
    // The error text carries the bad index.
    EXPECT_THROW(Chart.Items(1), EListError);
    try {
        NodeNamed(Chart, "A")->Items(-1);
        FAIL();
    } catch (const EListError &E) {
        EXPECT_STREQ(E.what(), "List index out of bounds (-1)");
    }
}

TEST_F(NodeTree, ChildrenDoNotExpandTheirParentAndLastChildLeavingCollapsesIt) {
    // A starts collapsed although it has B. Moving its last child away collapses it again, and
    // deleting C's only child collapses C. The root stays expanded, even after Clear.
    BuildTree(Chart, nullptr, "A(B) C");
    TdxOcNode *A = NodeNamed(Chart, "A");
    EXPECT_FALSE(A->Expanded());
    A->Expand(false);
    EXPECT_TRUE(A->Expanded());
    NodeNamed(Chart, "B")->MoveTo(NodeNamed(Chart, "C"), namAddChild);
    EXPECT_FALSE(A->Expanded());
    EXPECT_TRUE(A->HasChildren()); // the list is kept, empty
    TdxOcNode *C = NodeNamed(Chart, "C");
    C->Expand(false);
    Chart.Delete(NodeNamed(Chart, "B"));
    EXPECT_FALSE(C->Expanded());
    EXPECT_TRUE(Chart.Root()->Expanded());
    Chart.Clear();
    EXPECT_TRUE(Chart.Root()->Expanded());
}

struct MoveCase {
    const char *Name;
    const char *Node;
    // An empty string turns into nullptr when the test runs.
    const char *Destination; // "" = nil
    TdxOcNodeAttachMode Mode;
    const char *Expected;
};

class MoveTo : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveTo, PlacesTheNode) {
    const MoveCase &C = GetParam();
    TdxRankloom Chart;
    BuildTree(Chart, nullptr, "A(B C D) E(F)");
    EventLog Log(Chart);
    // The empty-string check works because Destination is never null in the cases below.
    TdxOcNode *Dest = *C.Destination ? NodeNamed(Chart, C.Destination) : nullptr;
    NodeNamed(Chart, C.Node)->MoveTo(Dest, C.Mode);
    EXPECT_EQ(DescribeTree(Chart), C.Expected);
    // Moves raise none of the logged events.
    EXPECT_TRUE(Log.Events.empty());
    // Walks every node in pre-order and checks that it sits at its own Index in its parent's list,
    // or in the top-level list when it has no parent.
    for (TdxOcNode *N = Chart.GetFirstNode(); N; N = N->GetNext())
        EXPECT_EQ(N->Parent() ? N->Parent()->Items(N->Index()) : Chart.Items(N->Index()), N);
}

// Each case starts from "A(B C D) E(F)". Insert puts the node before Destination. Add goes after
// Destination's last sibling, and AddFirst goes before its first. The child modes go under
// Destination. Moving A under its own descendant C, or onto itself, leaves the tree unchanged.
// Moving F out leaves E shown with no children.
INSTANTIATE_TEST_SUITE_P(
    Modes, MoveTo,
    ::testing::Values(MoveCase{"AddAfterLastSibling", "B", "D", namAdd, "A(C D B) E(F)"},
                      MoveCase{"AddFirst", "D", "B", namAddFirst, "A(D B C) E(F)"},
                      MoveCase{"AddChild", "B", "F", namAddChild, "A(C D) E(F(B))"},
                      MoveCase{"AddChildFirst", "D", "E", namAddChildFirst, "A(B C) E(D F)"},
                      MoveCase{"InsertBefore", "D", "B", namInsert, "A(D B C) E(F)"},
                      MoveCase{"InsertBeforeOwnNextSiblingIsNoChange", "B", "C", namInsert,
                               "A(B C D) E(F)"},
                      MoveCase{"AddToOwnLastSiblingIsNoChange", "D", "C", namAdd, "A(B C D) E(F)"},
                      MoveCase{"InsertAcrossParents", "F", "C", namInsert, "A(B F C D) E"},
                      MoveCase{"NilAddIsLastTopLevel", "C", "", namAdd, "A(B D) E(F) C"},
                      MoveCase{"NilAddFirstIsFirstTopLevel", "F", "", namAddFirst, "F A(B C D) E"},
                      MoveCase{"NilInsertDoesNothing", "B", "", namInsert, "A(B C D) E(F)"},
                      MoveCase{"IntoOwnSubtreeIsRefused", "A", "C", namAddChild, "A(B C D) E(F)"},
                      MoveCase{"OntoItselfIsRefused", "A", "A", namAdd, "A(B C D) E(F)"},
                      MoveCase{"TopLevelUnderOther", "E", "A", namAddChild, "A(B C D E(F))"}),
    [](const auto &Info) { return std::string(Info.param.Name); });

// A deleted selected node hands the selection to its next sibling (B goes to C), else to its
// previous sibling (D goes to A), else to its parent (C goes to A). When it falls back past the
// next sibling, a Change to nil comes first. Every Change is logged before the Deletion.
TEST_F(NodeTree, DeleteSelectsNextThenPreviousThenParentWithEvents) {
    BuildTree(Chart, nullptr, "A(B C) D");
    EventLog Log(Chart);
    Chart.SetSelected(NodeNamed(Chart, "B"));
    Log.Take();
    Chart.Delete(NodeNamed(Chart, "B"));
    EXPECT_EQ(Log.Take(), (std::vector<std::string>{"Change:C", "Deletion:B"}));
    Chart.Delete(NodeNamed(Chart, "C"));
    // No next sibling: the owner sees the selection go to nil first.
    EXPECT_EQ(Log.Take(), (std::vector<std::string>{"Change:nil", "Change:A", "Deletion:C"}));
    Chart.SetSelected(NodeNamed(Chart, "D"));
    Log.Take();
    Chart.Delete(NodeNamed(Chart, "D"));
    EXPECT_EQ(Log.Take(), (std::vector<std::string>{"Change:nil", "Change:A", "Deletion:D"}));
    Chart.Delete(NodeNamed(Chart, "A"));
    EXPECT_EQ(Log.Take(), (std::vector<std::string>{"Change:nil", "Deletion:A"}));
    EXPECT_EQ(Chart.Count(), 0);
    EXPECT_EQ(Chart.Selected(), nullptr);
}

TEST_F(NodeTree, DeletingASubtreeRaisesDeletionInPreOrderAndClearsData) {
    BuildTree(Chart, nullptr, "A(B(C D) E) F");
    NodeNamed(Chart, "C")->SetData(7);
    EventLog Log(Chart);
    Chart.SetSelected(NodeNamed(Chart, "D"));
    Log.Take();
    // D lies inside the deleted subtree, so the selection leaves it for F, A's next sibling.
    // Deletion then fires in pre-order from A down.
    Chart.Delete(NodeNamed(Chart, "A"));
    EXPECT_EQ(Log.Take(), (std::vector<std::string>{"Change:F", "Deletion:A", "Deletion:B",
                                                    "Deletion:C", "Deletion:D", "Deletion:E"}));
    EXPECT_EQ(Chart.Count(), 1);
    // Deleting nullptr, or a node of another chart, changes neither chart.
    Chart.Delete(nullptr);
    TdxRankloom Other;
    Chart.Delete(Other.Add(nullptr));
    EXPECT_EQ(Chart.Count(), 1);
    EXPECT_EQ(Other.Count(), 1);
}

TEST_F(NodeTree, DeleteChildrenSelectsTheNodeAndDestroyingANodeDeletesIt) {
    BuildTree(Chart, nullptr, "A(B(C) D)");
    TdxOcNode *A = NodeNamed(Chart, "A");
    A->Expand(false);
    Chart.SetSelected(NodeNamed(Chart, "C"));
    EventLog Log(Chart);
    // The selected grandchild C goes with the subtree, so the selection moves to A itself. Unlike
    // a move, DeleteChildren drops A's child list, so HasChildren turns false.
    A->DeleteChildren();
    EXPECT_EQ(Log.Take(),
              (std::vector<std::string>{"Change:A", "Deletion:B", "Deletion:C", "Deletion:D"}));
    EXPECT_FALSE(A->HasChildren());
    EXPECT_FALSE(A->Expanded());
    EXPECT_EQ(Chart.Count(), 1);
    BuildTree(Chart, A, "X Y");
    // Deleting a node object directly raises Deletion and unlinks it from its parent.
    delete NodeNamed(Chart, "X");
    EXPECT_EQ(Log.Take(), (std::vector<std::string>{"Deletion:X"}));
    EXPECT_EQ(DescribeTree(Chart), "A(Y)");
    EXPECT_EQ(Chart.Count(), 2);
}

TEST_F(NodeTree, HandlerCannotDeleteOrSelectInsideASubtreeBeingDeleted) {
    BuildTree(Chart, nullptr, "A(B(C) D) E");
    // While A's subtree is being deleted, the handler tries to delete D, select C and add under A.
    // All three are ignored, so only E remains and it takes the selection.
    Chart.OnDeletion = [&](TdxOcChart *C, TdxOcNode *N) {
        if (N->Text() == "B") {
            C->Delete(NodeNamed(Chart, "D")); // refused: its parent is going
            C->SetSelected(NodeNamed(Chart, "C"));
            EXPECT_EQ(C->AddChild(NodeNamed(Chart, "A")), nullptr);
        }
    };
    Chart.Delete(NodeNamed(Chart, "A"));
    EXPECT_EQ(DescribeTree(Chart), "E");
    EXPECT_EQ(Chart.Count(), 1);
    EXPECT_EQ(NameOf(Chart.Selected()), "E");
}

TEST_F(NodeTree, Navigation) {
    BuildTree(Chart, nullptr, "A(B(C) D) E(F)");
    auto Walk = [&](auto Step, TdxOcNode *From) {
        std::string Out;
        for (TdxOcNode *N = From; N; N = Step(N))
            Out += NameOf(N);
        return Out;
    };
    // GetNext and GetPrev walk every node in pre-order. The visible walks skip the children of
    // collapsed nodes: with A collapsed only A and E show, and after expanding A, C stays hidden
    // under collapsed B.
    EXPECT_EQ(Walk([](TdxOcNode *N) { return N->GetNext(); }, Chart.GetFirstNode()), "ABCDEF");
    EXPECT_EQ(Walk([](TdxOcNode *N) { return N->GetPrev(); }, NodeNamed(Chart, "F")), "FEDCBA");
    EXPECT_EQ(Walk([](TdxOcNode *N) { return N->GetNextVisible(); }, Chart.GetFirstNode()), "AE");
    NodeNamed(Chart, "A")->Expand(false);
    EXPECT_EQ(Walk([](TdxOcNode *N) { return N->GetNextVisible(); }, Chart.GetFirstNode()), "ABDE");
    EXPECT_EQ(Walk([](TdxOcNode *N) { return N->GetPrevVisible(); }, NodeNamed(Chart, "E")),
              "EDBA");
    // A hidden node starts from its nearest visible ancestor.
    EXPECT_EQ(NameOf(NodeNamed(Chart, "C")->GetNextVisible()), "D");
    EXPECT_EQ(NameOf(NodeNamed(Chart, "F")->GetPrevVisible()), "E");
    // Level counts from 0 at top level, so C under B under A is 2.
    EXPECT_EQ(NodeNamed(Chart, "C")->Level(), 2);
    EXPECT_TRUE(NodeNamed(Chart, "C")->HasAsParent(NodeNamed(Chart, "A")));
    // HasAsParent(nullptr) holds, since the walk up from any node ends at nil.
    EXPECT_TRUE(NodeNamed(Chart, "C")->HasAsParent(nullptr));
    EXPECT_FALSE(NodeNamed(Chart, "A")->HasAsParent(NodeNamed(Chart, "C")));
    EXPECT_EQ(NameOf(NodeNamed(Chart, "E")->GetPrevSibling()), "A");
    EXPECT_EQ(NodeNamed(Chart, "E")->GetNextSibling(), nullptr);
}

TEST_F(NodeTree, ExpandAndCollapseEventsAndVetoes) {
    BuildTree(Chart, nullptr, "A(B(C) D)");
    int Refreshes = 0;
    Chart.RealRefresh = [&] { ++Refreshes; };
    EventLog Log(Chart);
    // Children expand before their parents, and each node raises Expansion before Expanded.
    Chart.FullExpand();
    EXPECT_EQ(Log.Take(),
              (std::vector<std::string>{"Expansion:B", "Expanded:B", "Expansion:A", "Expanded:A"}));
    EXPECT_EQ(Refreshes, 2 + 3); // two completed expands, three recursive calls
    Chart.OnCollapsing = [](TdxOcChart *, TdxOcNode *N, bool &Allow) { Allow = N->Text() != "B"; };
    Chart.FullCollapse();
    // The veto keeps B expanded, so only A raises Collapsed. The "+" in the description marks B as
    // still expanded.
    EXPECT_EQ(Log.Take(), (std::vector<std::string>{"Collapsed:A"}));
    EXPECT_EQ(DescribeTree(Chart, true), "A(B+(C) D)");
    // Expanded := false on an assistant does nothing; Collapse does.
    TdxOcNode *B = NodeNamed(Chart, "B");
    B->SetAlign(naAssistant);
    Chart.OnCollapsing = nullptr;
    B->SetExpanded(false);
    EXPECT_TRUE(B->Expanded());
    B->Collapse(false);
    EXPECT_FALSE(B->Expanded());
    // A leaf cannot expand.
    NodeNamed(Chart, "D")->Expand(false);
    EXPECT_FALSE(NodeNamed(Chart, "D")->Expanded());
}

TEST_F(NodeTree, SizeSettersRaiseToTheMinimumAndTextSetterSkipsEqualText) {
    BuildTree(Chart, nullptr, "A");
    TdxOcNode *A = NodeNamed(Chart, "A");
    // A nonzero width below 16 is raised to 16, while 0 is stored as given.
    A->SetWidth(5);
    EXPECT_EQ(A->Width(), 16);
    A->SetWidth(0);
    EXPECT_EQ(A->Width(), 0);
    int Sets = 0;
    Chart.OnSetText = [&](TdxOcChart *, TdxOcNode *, const QByteArray &) { ++Sets; };
    // Assigning text equal to the current text skips OnSetText.
    A->AssignText("A");
    EXPECT_EQ(Sets, 0);
    A->AssignText("B");
    EXPECT_EQ(Sets, 1);
    EXPECT_EQ(A->Text(), "A"); // the handler took the text instead of the node
    // OnGetText replaces what Text returns, whatever the node holds.
    Chart.OnGetText = [](TdxOcChart *, TdxOcNode *, QByteArray &T) { T = "shown"; };
    EXPECT_EQ(A->Text(), "shown");
}

TEST_F(NodeTree, FittingGrowsWidthWithoutWrapAndHeightWithGrow) {
    // Without wrap only the width grows to fit. Wrap with grow keeps the width and raises the
    // height, and wrap alone changes neither. Add(A) adds each new node after A, fitted under the
    // edit mode current at that moment.
    Chart.SetEditMode(emLeft);
    BuildTree(Chart, nullptr, "A");
    TdxOcNode *A = NodeNamed(Chart, "A");
    A->AssignText("A rather long box text that cannot fit in sixty-four pixels");
    EXPECT_GT(A->Width(), 64);
    EXPECT_EQ(A->Height(), 0);
    Chart.SetEditMode(emWrap | emGrow);
    TdxOcNode *B = Chart.Add(A);
    B->AssignText("Many words that wrap over several lines in a narrow box of text");
    EXPECT_EQ(B->Width(), 0);
    EXPECT_GT(B->Height(), 40);
    Chart.SetEditMode(emWrap);
    TdxOcNode *C = Chart.Add(A);
    C->AssignText("Many words that wrap over several lines in a narrow box of text");
    EXPECT_EQ(C->Width(), 0);
    EXPECT_EQ(C->Height(), 0);
}

// A growing box stops at the tallest height a box can have; lines of its text below that
// height are not broken. Every further line grows the box until it is as tall as it can be.
TEST_F(NodeTree, AGrowingBoxGrowsLineByLineUpToTheTallestBox) {
    QFont Big("Liberation Sans");
    Big.setPixelSize(100); // a few hundred lines fill the tallest box
    Chart.SetFont(Big);
    Chart.SetEditMode(emWrap | emGrow);
    BuildTree(Chart, nullptr, "A");
    TdxOcNode *A = NodeNamed(Chart, "A");
    int Before = 0;
    // Each round resets the height and assigns one more CRLF-separated line. The height must rise
    // every round until it reaches 0xFFFF, and then stay exactly there.
    for (int Lines = 500; Lines <= 700; ++Lines) {
        SCOPED_TRACE(testing::Message() << Lines << " lines");
        A->SetHeight(0);
        A->AssignText(QByteArray("x\r\n").repeated(Lines - 1) + "x");
        if (Before < 0xFFFF) {
            EXPECT_GT(A->Height(), Before);
        } else {
            EXPECT_EQ(A->Height(), 0xFFFF);
        }
        Before = A->Height();
    }
    EXPECT_EQ(Before, 0xFFFF);
    // MeasuredCharacters is a running counter, so the difference counts only what this assignment
    // measured.
    const int64_t Measuring = NodeTextLayout::MeasuredCharacters;
    // A 65535-character single word fills the tallest box. Fewer than 20000 measured characters
    // shows the layout stopped once that height was reached.
    A->AssignText(QByteArray(65535, 'W'));
    EXPECT_EQ(A->Height(), 0xFFFF);
    EXPECT_LT(NodeTextLayout::MeasuredCharacters - Measuring, 20000)
        << "the text was broken below the tallest box";
}

} // namespace
