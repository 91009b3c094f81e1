// The node properties window against a real chart, through scripted prompts.

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "app/TfrmProp.h"
#include "chart/widget/TdxRankloom.h"
#include "platform/PromptsScope.h"
#include "platform/ScriptedPrompts.h"

namespace {

// The exact texts the refused-assistant cases expect. Each is compared whole against the shown
// message.
constexpr char NotSingle[] = "Sorry - this node can not be an Assistant!\n\n"
                             "Assistants can only be created as single children on Level 2 or 3.";
constexpr char NotCentered[] =
    "Sorry - this node can not be an Assistant!\n\nIt's parent node MUST be centered.";

// Fixture with a bare chart and properties window, without the main form. It counts the window's
// modified and refresh callbacks, and passes each selection change to the window before it
// happens.
struct Properties : ::testing::Test {
    ScriptedPrompts Script;
    PromptsScope Use{Script};
    TdxRankloom Chart;
    // Built from Chart, which is declared just above, so Chart is constructed first.
    TfrmProp Prop{Chart};
    int Modified = 0;
    int Refreshed = 0;

    void SetUp() override {
        Prop.OnModified = [this] { ++Modified; };
        Prop.RealRefresh = [this] { ++Refreshed; };
        Chart.OnChanging = [this](TdxOcChart *, TdxOcNode *Node, bool &) {
            // The bool is left as it is, so the window only reloads and never vetoes the change.
            Prop.TreeChanging(Node);
        };
    }
    // As the user selects: the chart asks OnChanging first.
    void Select(const std::string &Name) {
        TdxOcNode *Node = NodeNamed(Chart, Name);
        // If the chart refuses the change, the selection stays where it was.
        if (Chart.CanChange(Node)) Chart.SetSelected(Node);
    }
};

TEST_F(Properties, SelectingAnotherNodeReloadsWithoutWritingBack) {
    BuildTree(Chart, nullptr, "A(B C)");
    TdxOcNode *B = NodeNamed(Chart, "B");
    TdxOcNode *C = NodeNamed(Chart, "C");
    // B gets its own size, shape and colour, so the window can be seen loading them.
    B->SetWidth(120);
    B->SetHeight(40);
    B->SetShape(nsEllipse);
    B->SetColor(0x0000FF00);
    Select("B");
    EXPECT_EQ(Prop.NameEdit->text(), "B");
    EXPECT_EQ(Prop.seWidth->value(), 120);
    EXPECT_EQ(Prop.seHeight->value(), 40);
    EXPECT_EQ(Prop.cbShape->currentIndex(), nsEllipse);
    EXPECT_EQ(Prop.PanelColor(), 0x0000FF00u);

    // Moving to C must not write B's values, or the window's, into either node. The later checks
    // confirm C stays default and Modified is still 0.
    Select("C");
    EXPECT_EQ(Prop.NameEdit->text(), "C");
    EXPECT_EQ(Prop.cbShape->currentIndex(), nsRectangle);
    EXPECT_EQ(C->Width(), 0) << "loading gives a default-sized node no size of its own";
    EXPECT_EQ(C->Shape(), nsRectangle);
    EXPECT_EQ(C->StoredText(), "C");
    EXPECT_EQ(B->StoredText(), "B");
    EXPECT_EQ(Modified, 0);
    // C has no width of its own, so the window shows the chart default.
    EXPECT_EQ(Prop.seWidth->value(), Chart.DefaultNodeWidth());
}

TEST_F(Properties, EditsApplyAtOnceToTheSelectedNode) {
    BuildTree(Chart, nullptr, "A(B)");
    Select("B");
    TdxOcNode *B = NodeNamed(Chart, "B");
    // The stored text is compared with the UTF-8 bytes of the literal.
    Prop.NameEdit->setText(QStringLiteral("Grüße"));
    EXPECT_EQ(B->StoredText(), QByteArray("Grüße"));
    // Before this edit B had no explicit size. The first edit writes the default width and height
    // into it.
    EXPECT_EQ(B->Width(), Chart.DefaultNodeWidth()) << "the first edit gives explicit sizes";
    EXPECT_EQ(B->Height(), Chart.DefaultNodeHeight());
    Prop.seWidth->setValue(150);
    EXPECT_EQ(B->Width(), 150);
    Prop.cbShape->setCurrentIndex(nsDiamond);
    EXPECT_EQ(B->Shape(), nsDiamond);
    Prop.cbAlign->setCurrentIndex(naRight);
    EXPECT_EQ(B->Align(), naRight);
    // Only "at least once" is checked, because the number of callbacks per edit is not fixed.
    EXPECT_GT(Modified, 0);
    EXPECT_GT(Refreshed, 0);
}

TEST_F(Properties, WithZoomTheShownSizeIsWrittenBackAtTheFirstEdit) {
    // Eight top-level boxes in a 120 x 90 widget, so zooming to fit has to shrink them.
    BuildTree(Chart, nullptr, "A B C D E F G H");
    TdxOcNode *B = NodeNamed(Chart, "B");
    B->SetWidth(200);
    B->SetHeight(100);
    Chart.resize(120, 90);
    // The chart is shown and events are processed before zooming, so it has a real size to fit to.
    Chart.show();
    QCoreApplication::processEvents();
    Chart.SetZoom(true);
    const int Shown = Chart.Scale(200);
    // Unless the zoom shrinks the box, the rest of the test proves nothing.
    ASSERT_LT(Shown, 200);
    Select("B");
    EXPECT_EQ(Prop.seWidth->value(), Shown);
    EXPECT_EQ(Prop.seHeight->value(), Chart.Scale(100));
    EXPECT_EQ(B->Width(), 200) << "loading writes nothing";
    Prop.NameEdit->setText(QStringLiteral("B2"));
    // The first edit writes the shown, scaled size. For example, if Scale(200) gave 60, B's width
    // would go from 200 to 60.
    EXPECT_EQ(B->Width(), Shown);
}

TEST_F(Properties, ArrowKeyDeltasChangeTheSize) {
    BuildTree(Chart, nullptr, "A");
    TdxOcNode *A = NodeNamed(Chart, "A");
    A->SetWidth(100);
    A->SetHeight(50);
    Select("A");
    // Deltas add to the current size: 100 + 1 = 101 wide and 50 - 5 = 45 high.
    Prop.ChangeSize(1, 0);
    Prop.ChangeSize(0, -5);
    EXPECT_EQ(A->Width(), 101);
    EXPECT_EQ(A->Height(), 45);
}

TEST_F(Properties, ColourDialogColoursTheNodeOnlyOnOk) {
    BuildTree(Chart, nullptr, "A");
    Select("A");
    TdxOcNode *A = NodeNamed(Chart, "A");
    const TColor Before = A->Color();
    // Cancel leaves the colour alone. The answered colour then reaches both the node and the
    // panel.
    Script.AnswerCancel();
    Prop.PColorClick();
    EXPECT_EQ(A->Color(), Before);
    Script.AnswerColor(0x000000FF);
    Prop.PColorClick();
    EXPECT_EQ(A->Color(), 0x000000FFu);
    EXPECT_EQ(Prop.PanelColor(), 0x000000FFu);
}

// With nothing selected, even choosing Assistant touches no node and shows no message.
TEST_F(Properties, WithoutASelectedNodeEditsChangeOnlyTheWindow) {
    BuildTree(Chart, nullptr, "A");
    Chart.SetSelected(nullptr);
    Prop.NameEdit->setText(QStringLiteral("X"));
    Prop.cbAlign->setCurrentIndex(naAssistant);
    EXPECT_EQ(NodeNamed(Chart, "A")->Align(), naCenter);
    EXPECT_TRUE(Script.Records().empty());
}

// One row of the assistant rules. It holds the tree, the node that is tried, its parent's
// alignment and the expected message.
struct AssistantCase {
    const char *Name;
    const char *Tree;
    const char *Node;
    TdxOcNodeAlign ParentAlign; // given to the node's parent when it has one
    const char *Message;        // nullptr: the node becomes an assistant
};

class AssistantRules : public Properties, public ::testing::WithParamInterface<AssistantCase> {};

TEST_P(AssistantRules, ChoosingAssistant) {
    const AssistantCase &Case = GetParam();
    BuildTree(Chart, nullptr, Case.Tree);
    TdxOcNode *Node = NodeNamed(Chart, Case.Node);
    // Top-level nodes have the chart root as parent, which is left alone. Any other parent gets
    // the case's alignment.
    if (Node->Parent() && Node->Parent() != Chart.Root())
        Node->Parent()->SetAlign(Case.ParentAlign);
    // An ellipse makes the outcome visible: an accepted assistant becomes a rectangle, and a
    // refused one keeps the ellipse.
    Node->SetShape(nsEllipse);
    const TdxOcNodeAlign Before = Node->Align();
    Select(Case.Node);
    // An answer is queued only when a message is expected, so an unexpected prompt finds none.
    if (Case.Message) Script.Answer(mrOk);
    Prop.cbAlign->setCurrentIndex(naAssistant);
    if (!Case.Message) {
        EXPECT_TRUE(Script.Texts().isEmpty());
        EXPECT_EQ(Node->Align(), naAssistant);
        EXPECT_EQ(Node->Shape(), nsRectangle);
    } else {
        ASSERT_EQ(Script.Texts(), QStringList{QString::fromUtf8(Case.Message)});
        EXPECT_EQ(Script.Records()[0].Type, mtError);
        EXPECT_EQ(Node->Align(), Before);
        EXPECT_EQ(Node->Shape(), nsEllipse);
        // On refusal the combo box goes back to the old alignment as well.
        EXPECT_EQ(Prop.cbAlign->currentIndex(), Before);
    }
}

// Read from the cases: an assistant must be a single child below the top level, and no deeper than
// C in "A(B(C))". Its parent must be centred or itself an assistant. The last argument names each
// instance after Case.Name.
INSTANTIATE_TEST_SUITE_P(
    Properties, AssistantRules,
    ::testing::Values(
        AssistantCase{"TopLevel", "A(B)", "A", naCenter, NotSingle},
        AssistantCase{"LevelOneWithSiblings", "A(B C)", "B", naCenter, NotSingle},
        AssistantCase{"LevelThree", "A(B(C(D)))", "D", naCenter, NotSingle},
        AssistantCase{"LevelOneUnderLeftParent", "A(B)", "B", naLeft, NotCentered},
        AssistantCase{"LevelTwoUnderRightParent", "A(B(C))", "C", naRight, NotCentered},
        AssistantCase{"LevelOneUnderCentredParent", "A(B)", "B", naCenter, nullptr},
        AssistantCase{"LevelTwoUnderAssistant", "A(B(C))", "C", naAssistant, nullptr}),
    [](const auto &Info) { return std::string(Info.param.Name); });

// A second click turns the assistant back into a centred node.
TEST_F(Properties, MakeAssistantAndMakeNormalToggle) {
    BuildTree(Chart, nullptr, "A(B)");
    TdxOcNode *B = NodeNamed(Chart, "B");
    B->SetShape(nsRoundRect);
    Select("B");
    Prop.puAssistantClick();
    EXPECT_EQ(B->Align(), naAssistant);
    EXPECT_EQ(B->Shape(), nsRectangle);
    Prop.puAssistantClick();
    EXPECT_EQ(B->Align(), naCenter);
}

// After a refusal, both the combo boxes and the node keep their alignment and shape.
TEST_F(Properties, RefusedMakeAssistantLeavesTheBoxAsTheNodeIs) {
    BuildTree(Chart, nullptr, "A(B C)");
    NodeNamed(Chart, "B")->SetShape(nsEllipse);
    Select("B");
    Script.Answer(mrOk);
    Prop.puAssistantClick();
    EXPECT_EQ(Script.Texts(), QStringList{QString::fromUtf8(NotSingle)});
    EXPECT_EQ(Prop.cbAlign->currentIndex(), naCenter);
    EXPECT_EQ(Prop.cbShape->currentIndex(), nsEllipse);
    EXPECT_EQ(NodeNamed(Chart, "B")->Align(), naCenter);
    EXPECT_EQ(NodeNamed(Chart, "B")->Shape(), nsEllipse);
}

} // namespace

namespace {

TEST_F(Properties, ResizingKeepsTheLineBreaksOfTheText) {
    BuildTree(Chart, nullptr, "A");
    TdxOcNode *A = NodeNamed(Chart, "A");
    A->AssignText("Enter Name Here\r\nCEO/President");
    // The node is selected the way Select does it, so the window loads it through TreeChanging.
    if (Chart.CanChange(A)) Chart.SetSelected(A);
    Prop.ChangeSize(1, 0);
    // The CRLF between the two lines survives the resize.
    EXPECT_EQ(A->Text(), "Enter Name Here\r\nCEO/President");
}

} // namespace
