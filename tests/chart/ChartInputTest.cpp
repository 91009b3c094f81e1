// Keyboard, mouse, in-place editing and dropping, driven through real window events where the
// control receives them.

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "chart/model/NodeTextLayout.h"
#include "chart/widget/TdxOcInplaceEdit.h"

namespace {

struct Input : ::testing::Test {
    TdxRankloom Chart;
    void SetUp() override {
        Chart.resize(600, 400);
        Chart.show();
        QApplication::setActiveWindow(&Chart);
        Chart.setFocus();
        QCoreApplication::processEvents();
    }
    void Key(int K, Qt::KeyboardModifiers M = Qt::NoModifier) {
        QTest::keyClick(&Chart, Qt::Key(K), M);
    }
    void Click(QPoint P) { QTest::mouseClick(Chart.viewport(), Qt::LeftButton, {}, P); }
    QPoint Middle(const char *Name) {
        const TRect R = Chart.NodeRect(NodeNamed(Chart, Name));
        return {R.Left + R.Width() / 2, R.Top + (R.Height() + 16) / 2};
    }
};

struct KeyCase {
    const char *Name;
    const char *From;
    int Key;
    Qt::KeyboardModifiers Mods;
    const char *To;
};

class Keys : public Input, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(Keys, MoveTheSelection) {
    const KeyCase &C = GetParam();
    BuildTree(Chart, nullptr, "A(B(C) D) E(F)");
    NodeNamed(Chart, "A")->Expand(false);
    NodeNamed(Chart, "B")->Expand(false);
    Chart.SetSelected(NodeNamed(Chart, C.From));
    EventLog Log(Chart);
    Key(C.Key, C.Mods);
    EXPECT_EQ(NameOf(Chart.Selected()), C.To);
}

INSTANTIATE_TEST_SUITE_P(
    Map, Keys,
    ::testing::Values(KeyCase{"DownIsNextVisible", "C", Qt::Key_Down, {}, "D"},
                      KeyCase{"DownOnLastDoesNothing", "E", Qt::Key_Down, {}, "E"},
                      KeyCase{"UpIsPreviousVisible", "D", Qt::Key_Up, {}, "C"},
                      KeyCase{"RightIsNextSibling", "B", Qt::Key_Right, {}, "D"},
                      KeyCase{"RightWithoutSiblingIsNextVisible", "C", Qt::Key_Right, {}, "D"},
                      KeyCase{"LeftOnFirstChildIsParent", "B", Qt::Key_Left, {}, "A"},
                      KeyCase{"LeftIsPreviousSibling", "E", Qt::Key_Left, {}, "A"},
                      KeyCase{"ShiftDownDoesNothing", "C", Qt::Key_Down, Qt::ShiftModifier, "C"},
                      KeyCase{"CtrlDownDoesNothing", "C", Qt::Key_Down, Qt::ControlModifier, "C"}),
    [](const auto &Info) { return std::string(Info.param.Name); });

TEST_F(Input, ArrowKeysSkipRefusedNodesAndRaiseEventsInOrder) {
    BuildTree(Chart, nullptr, "A B C");
    EventLog Log(Chart);
    Chart.OnChanging = [&](TdxOcChart *, TdxOcNode *N, bool &Allow) {
        Log.Events.push_back("Changing:" + NameOf(N));
        Allow = N->Text() != "B";
    };
    std::vector<std::string> Keys;
    Chart.OnKeyDown = [&](TdxCustomRankloom *, int &, Qt::KeyboardModifiers) {
        Log.Events.push_back("KeyDown");
    };
    Key(Qt::Key_Down);
    EXPECT_EQ(Log.Take(),
              (std::vector<std::string>{"KeyDown", "Changing:B", "Changing:C", "Change:C"}));
    // A handler that clears the key stops it.
    Chart.OnKeyDown = [](TdxCustomRankloom *, int &K, Qt::KeyboardModifiers) { K = 0; };
    Key(Qt::Key_Up);
    EXPECT_EQ(NameOf(Chart.Selected()), "C");
}

TEST_F(Input, PlusMinusExpandAndInsertDeleteKeys) {
    BuildTree(Chart, nullptr, "A(B)");
    EventLog Log(Chart);
    QTest::keyClicks(&Chart, "+");
    EXPECT_TRUE(NodeNamed(Chart, "A")->Expanded());
    QTest::keyClicks(&Chart, "-");
    EXPECT_FALSE(NodeNamed(Chart, "A")->Expanded());
    EXPECT_EQ(Log.Take(), (std::vector<std::string>{"Expansion:A", "Expanded:A", "Collapsing:A",
                                                    "Collapsed:A"}));
    Key(Qt::Key_Insert); // without ocInsDel nothing happens
    EXPECT_EQ(Chart.Count(), 2);
    Chart.SetOptions(Chart.Options() | ocInsDel);
    Key(Qt::Key_Insert);
    EXPECT_EQ(Chart.Count(), 3);
    EXPECT_EQ(Chart.Selected(), Chart.Items(1)); // a new top-level node after A
    Key(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(Chart.Selected()->Parent(), Chart.Items(1));
    Key(Qt::Key_Delete);
    EXPECT_EQ(Chart.Count(), 3);
    EXPECT_EQ(Chart.Selected(), Chart.Items(1));
}

TEST_F(Input, ScrollingKeys) {
    BuildTree(Chart, nullptr, "A B C D E F G H I J K L M N O P");
    const int ClientW = Chart.viewport()->width();
    Key(Qt::Key_End);
    EXPECT_EQ(Chart.LeftEdge(), Chart.ChartWidth() - ClientW);
    Key(Qt::Key_Home);
    EXPECT_EQ(Chart.LeftEdge(), 0);
    Key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(Chart.LeftEdge(), ClientW - 16);
    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(Chart.LeftEdge(), 0);
}

TEST_F(Input, ClicksSelectAndButtonsToggle) {
    BuildTree(Chart, nullptr, "A(B(C)) D");
    NodeNamed(Chart, "A")->Expand(false);
    NodeNamed(Chart, "B")->Expand(false);
    EventLog Log(Chart);
    std::vector<std::string> &Events = Log.Events;
    Chart.OnMouseDown = [&](TdxCustomRankloom *, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        Events.push_back("MouseDown");
    };
    Click(Middle("D"));
    EXPECT_EQ(Log.Take(), (std::vector<std::string>{"Changing:D", "Change:D", "MouseDown"}));
    // The button of an expanded node whose descendant is selected selects it and collapses.
    Chart.SetSelected(NodeNamed(Chart, "C"));
    Log.Take();
    const TRect A = Chart.NodeRect(NodeNamed(Chart, "A"));
    Click(QPoint(A.Left + A.Width() / 2, A.Bottom + 2));
    EXPECT_EQ(Log.Take(), (std::vector<std::string>{"Changing:A", "Change:A", "Collapsing:A",
                                                    "Collapsed:A", "MouseDown"}));
    // Double click in a box toggles it.
    QTest::mouseDClick(Chart.viewport(), Qt::LeftButton, {}, Middle("A"));
    EXPECT_TRUE(NodeNamed(Chart, "A")->Expanded());
    // A click in a diamond's corner neither selects nor toggles.
    NodeNamed(Chart, "D")->SetShape(nsDiamond);
    Chart.SetSelected(NodeNamed(Chart, "A"));
    const TRect D = Chart.NodeRect(NodeNamed(Chart, "D"));
    Click(QPoint(D.Left + 2, D.Top + 16 + 2));
    EXPECT_EQ(NameOf(Chart.Selected()), "A");
}

TEST_F(Input, SelectingAnAssistantWithTheMouseStopsDragging) {
    BuildTree(Chart, nullptr, "A(S(X))");
    Chart.FullExpand();
    TdxOcNode *S = NodeNamed(Chart, "S");
    S->SetAlign(naAssistant);
    S->SetWidth(150); // wide enough for its box to overlap its own slot, where clicks find it
    Chart.grab();     // places the assistant beside the top box
    const TRect Box = Chart.NodeRect(S);
    Click(QPoint(Box.Left + 10, Box.Bottom - 10));
    ASSERT_EQ(NameOf(Chart.Selected()), "S");
    EXPECT_FALSE(Chart.Options() & ocCanDrag);
    Click(Middle("X"));
    EXPECT_TRUE(Chart.Options() & ocCanDrag);
}

TEST_F(Input, EditorAcceptsDiscardsAndKeepsTheLink) {
    BuildTree(Chart, nullptr, "A B");
    TdxOcNode *A = NodeNamed(Chart, "A");
    A->AssignText("Sales{sales.org}");
    Chart.SetSelected(A);
    int Modified = 0, Edited = 0;
    Chart.MarkModified = [&] { ++Modified; };
    Chart.OnEdited = [&](TdxOcChart *, TdxOcNode *, QByteArray &) { ++Edited; };
    Key(Qt::Key_F2);
    ASSERT_TRUE(Chart.IsEditing());
    EXPECT_EQ(Chart.Editor()->toPlainText(), "Sales");
    Chart.Editor()->selectAll();
    QTest::keyClicks(Chart.Editor(), "Marketing");
    QTest::keyClick(Chart.Editor(), Qt::Key_F2);
    EXPECT_FALSE(Chart.IsEditing());
    EXPECT_EQ(A->Text(), "Marketing{sales.org}");
    EXPECT_EQ(Edited, 1);
    EXPECT_GT(Modified, 0);
    // F2 without typing changes nothing and raises no OnEdited; Escape discards.
    Key(Qt::Key_F2);
    QTest::keyClick(Chart.Editor(), Qt::Key_F2);
    EXPECT_EQ(Edited, 1);
    Key(Qt::Key_Return);
    QTest::keyClicks(Chart.Editor(), "zzz");
    QTest::keyClick(Chart.Editor(), Qt::Key_Escape);
    EXPECT_EQ(A->Text(), "Marketing{sales.org}");
    // Alt+Down accepts and goes on editing the next node, which has no link.
    Key(Qt::Key_F2);
    Chart.Editor()->selectAll();
    QTest::keyClicks(Chart.Editor(), "Sales");
    QTest::keyClick(Chart.Editor(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(A->Text(), "Sales{sales.org}");
    ASSERT_TRUE(Chart.IsEditing());
    EXPECT_EQ(NameOf(Chart.Selected()), "B");
    Chart.Editor()->selectAll();
    QTest::keyClicks(Chart.Editor(), "Two");
    QTest::keyClick(Chart.Editor(), Qt::Key_Return); // a line break in the text
    QTest::keyClicks(Chart.Editor(), "lines");
    QTest::keyClick(Chart.Editor(), Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(NodeNamed(Chart, "Two\r\nlines")->Index(), 1);
    // Zoomed charts are not edited.
    Chart.resize(60, 60);
    Chart.SetZoom(true);
    Key(Qt::Key_F2);
    EXPECT_FALSE(Chart.IsEditing());
}

TEST_F(Input, TheEditorGrowsWithItsText) {
    BuildTree(Chart, nullptr, "A");
    Chart.SetEditMode(emLeft);
    Chart.ShowEditor();
    ASSERT_TRUE(Chart.IsEditing());
    const int Before = Chart.Editor()->width();
    // It opens at the size it keeps: a key that changes nothing does not resize it.
    const QSize Opened = Chart.Editor()->size();
    QTest::keyClick(Chart.Editor(), Qt::Key_End);
    EXPECT_EQ(Chart.Editor()->width(), Opened.width());
    EXPECT_EQ(Chart.Editor()->height(), Opened.height());
    QTest::keyClicks(Chart.Editor(), "A much longer text than the box");
    EXPECT_GT(Chart.Editor()->width(), Before);
    Chart.SetEditMode(emUpper | emWrap);
    Chart.Editor()->clear();
    QTest::keyClicks(Chart.Editor(), "shout");
    EXPECT_EQ(Chart.Editor()->toPlainText(), "SHOUT");
}

// The last character of the first line as the editor shows its text.
QChar FirstLineEnd(TdxOcInplaceEdit &Editor) {
    const QTextBlock Block = Editor.document()->firstBlock();
    Editor.document()->documentLayout()->blockBoundingRect(Block); // lays the block out
    if (Block.layout()->lineCount() < 2) return {};
    return Block.text()[Block.layout()->lineAt(0).textLength() - 1];
}

// A word of thousands of letters: the editor breaks it anywhere (breaking it at words would
// look for the end of the word on every line), and a key measures only what the editor's
// height needs, not the whole text. Ordinary text keeps its word breaks, also after the long
// word is typed over.
TEST_F(Input, TheEditorStaysQuickOnALongWord) {
    BuildTree(Chart, nullptr, "A");
    TdxOcNode *A = NodeNamed(Chart, "A");
    const QByteArray Word(20000, 'W');
    A->AssignText("Sales " + Word);
    Chart.SetSelected(A);
    Chart.ShowEditor();
    ASSERT_TRUE(Chart.IsEditing());
    TdxOcInplaceEdit &Editor = *Chart.Editor();
    const int Full = Editor.height();
    EXPECT_EQ(FirstLineEnd(Editor), u'W') << "the long word starts on a line of its own";
    const int64_t Before = NodeTextLayout::MeasuredCharacters;
    QTest::keyClick(&Editor, Qt::Key_W);
    EXPECT_LT(NodeTextLayout::MeasuredCharacters - Before, 2000);
    EXPECT_EQ(Editor.height(), Full);

    Editor.selectAll();
    QTest::keyClicks(&Editor, "Sales and marketing");
    EXPECT_EQ(FirstLineEnd(Editor), u' ') << "ordinary text broken inside a word";
    EXPECT_LT(Editor.height(), Full);
    QTest::keyClick(&Editor, Qt::Key_F2);
    EXPECT_EQ(A->Text(), "Sales and marketing");
}

struct DropCase {
    const char *Name;
    const char *Target;
    int DX, DY; // from the target box's top left corner (inside the band)
    const char *Expected;
};

class Drops : public Input, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Drops, PlaceTheDraggedNode) {
    const DropCase &C = GetParam();
    BuildTree(Chart, nullptr, "A(B C(X) D) E");
    NodeNamed(Chart, "A")->Expand(false);
    Chart.SetSelected(NodeNamed(Chart, "B"));
    const TRect R = Chart.NodeRect(NodeNamed(Chart, C.Target));
    int Refreshes = 0;
    Chart.RealRefresh = [&] { ++Refreshes; };
    Chart.DragDrop(&Chart, R.Left + C.DX, R.Top + C.DY);
    EXPECT_EQ(DescribeTree(Chart), C.Expected);
    EXPECT_EQ(Refreshes > 0, std::string(C.Expected) != "A(B C(X) D) E");
}

INSTANTIATE_TEST_SUITE_P(
    Placement, Drops,
    ::testing::Values(DropCase{"OntoABoxIsNextSibling", "C", 30, 30, "A(C(X) B D) E"},
                      DropCase{"RightOfTheLastIsLastChild", "D", 70, 30, "A(C(X) D B) E"},
                      DropCase{"LeftOfABoxIsBeforeIt", "D", -5, 30, "A(C(X) B D) E"},
                      DropCase{"AboveABoxIsBeforeIt", "E", 30, 5, "A(C(X) D) B E"},
                      DropCase{"UnderACollapsedNodeIsItsLastChild", "C", 30, 65, "A(C(X B) D) E"}),
    [](const auto &Info) { return std::string(Info.param.Name); });

TEST_F(Input, DropsNextToAnAssistantAreRefusedAndDescendantsNotAccepted) {
    BuildTree(Chart, nullptr, "A(S B C) D");
    Chart.FullExpand();
    NodeNamed(Chart, "S")->SetAlign(naAssistant);
    Chart.SetSelected(NodeNamed(Chart, "D"));
    int Refreshes = 0;
    Chart.RealRefresh = [&] { ++Refreshes; };
    const TRect B = Chart.NodeRect(NodeNamed(Chart, "B"));
    Chart.DragDrop(&Chart, B.Left + 30, B.Top + 30); // B follows the assistant
    EXPECT_EQ(DescribeTree(Chart), "A(S B C) D");
    EXPECT_EQ(Refreshes, 0);
    // Dragging A over its own child is not accepted; over D it is, with a feedback target.
    Chart.SetSelected(NodeNamed(Chart, "A"));
    const TRect C = Chart.NodeRect(NodeNamed(Chart, "C"));
    EXPECT_FALSE(Chart.DragOver(&Chart, C.Left + 30, C.Top + 30, dsDragMove));
    const TRect D = Chart.NodeRect(NodeNamed(Chart, "D"));
    EXPECT_TRUE(Chart.DragOver(&Chart, D.Left + 30, D.Top + 30, dsDragMove));
    EXPECT_EQ(Chart.FeedbackTarget(), Chart.Root()); // a top-level node's parent
    EXPECT_TRUE(Chart.DragOver(&Chart, D.Left + 30, D.Bottom + 10, dsDragMove));
    EXPECT_EQ(NameOf(Chart.FeedbackTarget()), "D"); // under a collapsed node
    EXPECT_EQ(Chart.FeedbackAnchor(), QPoint(D.Left + D.Width() / 2, D.Bottom));
    // Another widget's drag is accepted when the owner's drag-over handler says so.
    QObject List;
    EXPECT_FALSE(Chart.DragOver(&List, D.Left + 30, D.Top + 30, dsDragMove));
    Chart.OnDragOver = [](TdxCustomRankloom *, QObject *, int, int, TDragState, bool &Accept) {
        Accept = true;
    };
    EXPECT_TRUE(Chart.DragOver(&List, D.Left + 30, D.Top + 30, dsDragMove));
}

TEST_F(Input, DraggingAtTheEdgeScrollsUntilTheEnd) {
    BuildTree(Chart, nullptr, "A B C D E F G H I J K L M N O P");
    Chart.SetSelected(Chart.Items(0));
    const int ClientW = Chart.viewport()->width();
    Chart.DragOver(&Chart, ClientW - 5, 30, dsDragMove);
    EXPECT_TRUE(Chart.AutoScrolling());
    int Ticks = 0;
    while (Chart.AutoScrolling() && Ticks < 1000) {
        Chart.AutoScrollTick();
        ++Ticks;
    }
    EXPECT_EQ(Chart.LeftEdge(), Chart.ChartWidth() - ClientW);
    EXPECT_EQ(Ticks, (Chart.ChartWidth() - ClientW + 15) / 16 + 1);
    // Stalled with the same step: no more scrolling; leaving the edge stops it too.
    Chart.DragOver(&Chart, ClientW - 5, 30, dsDragMove);
    EXPECT_FALSE(Chart.AutoScrolling());
}

} // namespace
