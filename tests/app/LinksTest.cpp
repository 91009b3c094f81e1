// Node links: the link syntax, the Link To window, following links and the hover hint.

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "MainFormFixture.h"
#include "TempXdgFolders.h"
#include "app/TMainForm.h"
#include "app/TfrmWeb.h"
#include "chart/model/NodeLink.h"
#include "formats/ChartFiles.h"
#include "platform/PromptsScope.h"
#include "platform/ScriptedPrompts.h"

namespace {

// The text has the form "Base{Target}", and without a closing brace there is no link; "Open{ended"
// keeps only "Open". In these cases IsChartLink holds when the whole text contains ".org" in any
// case, even outside the braces. Hint gives only the file name for a chart link and the full
// target otherwise.
TEST(NodeLinks, Syntax) {
    struct Case {
        const char *Text;
        bool Linked, Chart;
        const char *Target, *Hint, *Base;
    };
    for (const Case &C : {
             Case{"Budget{C:\\Docs\\b.xls}", true, false, "C:\\Docs\\b.xls", "C:\\Docs\\b.xls",
                  "Budget"},
             Case{"Team{D:\\Charts\\Team.ORG}", true, true, "D:\\Charts\\Team.ORG", "Team.ORG",
                  "Team"},
             Case{"Sales{/charts/sales.org}", true, true, "/charts/sales.org", "sales.org",
                  "Sales"},
             Case{"Open{ended", false, false, "", "", "Open"},
             Case{"Plan.org notes{x}", true, true, "x", "x", "Plan.org notes"},
             Case{"Plain", false, false, "", "", "Plain"},
         }) {
        EXPECT_EQ(NodeLink::IsLinked(C.Text), C.Linked) << C.Text;
        EXPECT_EQ(NodeLink::IsChartLink(C.Text), C.Chart) << C.Text;
        EXPECT_EQ(NodeLink::Target(C.Text), QByteArray(C.Target)) << C.Text;
        EXPECT_EQ(NodeLink::Hint(C.Text), QString(C.Hint)) << C.Text;
        EXPECT_EQ(NodeLink::BaseText(C.Text), QByteArray(C.Base)) << C.Text;
    }
}

TEST(NodeLinks, LinkToWindowSetsAndRemovesTheLink) {
    TdxRankloom Chart;
    BuildTree(Chart, nullptr, "A");
    TdxOcNode *A = Chart.GetFirstNode();
    A->AssignText("Sales{old.xls}");
    {
        TfrmWeb Web(A);
        EXPECT_EQ(Web.eWeb->text(), "old.xls");
        Web.eWeb->setText("new.xls");
        // OK puts the edited target back inside the braces and keeps the base text.
        Web.OkClick();
    }
    EXPECT_EQ(A->Text(), "Sales{new.xls}");
    {
        TfrmWeb Web(A);
        Web.eWeb->clear();
        // An empty target removes the braces entirely, leaving the base text.
        Web.OkClick();
    }
    EXPECT_EQ(A->Text(), "Sales");
    ScriptedPrompts Script;
    PromptsScope Use(Script);
    Script.AnswerText("/docs/plan.pdf");
    TfrmWeb Web(A);
    // Browse asks through the prompts, so the scripted answer fills the field.
    Web.BrowseClick();
    EXPECT_EQ(Web.eWeb->text(), "/docs/plan.pdf");
    EXPECT_EQ(Script.Records()[0].Caption, "Select File (or document)");
}

// OpenDocument and StartSecondCopy are replaced by lambdas that record their arguments, so nothing
// is launched. TearDown resets Form while Opened and Started still exist, since those lambdas
// capture this. It then restores the current directory in place of the base TearDown.
struct Following : MainFormFixture {
    QStringList Opened;
    QList<QStringList> Started;

    void SetUp() override {
        MainFormFixture::SetUp();
        Form->OpenDocument = [this](const QString &T) { Opened << T; };
        Form->StartSecondCopy = [this](const QStringList &A) { Started << A; };
    }
    void TearDown() override {
        Form.reset();
        QDir::setCurrent(OldCurrent);
    }
};

TEST_F(Following, DoubleClickOpensDocumentsAndCharts) {
    TdxRankloom &Tree = *Form->Tree;
    TdxRankloom Other;
    BuildTree(Other, nullptr, "Elsewhere(Team)");
    // The second chart is saved into the form's chart folder and the list is refilled. After it is
    // loaded, the list can then show "Elsewhere".
    const QString ChartPath = Form->ChartFolder + "/Elsewhere.org";
    SaveChartFile(Other, ChartPath);
    Form->FillOrgList();

    BuildTree(Tree, nullptr, "Doc Chart");
    Tree.Items(0)->AssignText("Budget{/docs/b.xls}");
    Tree.Items(1)->AssignText(("Team{" + ChartPath + "}").toUtf8());
    Tree.SetSelected(Tree.Items(0));
    // A link to a plain document passes only its target to OpenDocument.
    Form->TreeDblClick();
    EXPECT_EQ(Opened, QStringList{"/docs/b.xls"});

    // With Shift held, a chart link starts a second copy of the program on it.
    Tree.SetSelected(Tree.Items(1));
    Form->ShiftHeld = true;
    Form->TreeDblClick();
    // The arguments match CommandLine::ForChart: "--" and then the path.
    EXPECT_EQ(Started, (QList<QStringList>{{"--", ChartPath}}));
    // A target that looks like an option still reaches the copy as a file.
    Tree.Items(1)->AssignText("Team{-reverse.org}");
    Form->TreeDblClick();
    const QStringList Expected{"--", "./-reverse.org"};
    EXPECT_EQ(Started.last(), Expected);
    // The chart link is restored for the next step. A count of 2 shows that starting a copy left
    // this chart untouched.
    Tree.Items(1)->AssignText(("Team{" + ChartPath + "}").toUtf8());
    EXPECT_EQ(Tree.Count(), 2);

    // Otherwise it loads here, asking first about unsaved changes.
    Form->ShiftHeld = false;
    // Marking the chart modified makes following the link ask to save first. The answer mrNo
    // discards the changes and loads the linked chart in place.
    Form->SetModified(true);
    Script.Answer(mrNo);
    Form->TreeDblClick();
    EXPECT_EQ(Script.Texts(), QStringList{"Do you want to save this chart?"});
    EXPECT_EQ(DescribeTree(Tree), "Elsewhere(Team)");
    EXPECT_EQ(Form->ChartList()->currentText(), "Elsewhere");
}

TEST_F(Following, HoveringALinkedBoxShowsItsTarget) {
    TdxRankloom &Tree = *Form->Tree;
    Form->resize(800, 600);
    Form->show();
    BuildTree(Tree, nullptr, "A B");
    Tree.Items(0)->AssignText("Team{/charts/Team.ORG}");
    const TRect Box = Tree.NodeRect(Tree.Items(0));
    // Chart coordinates are passed directly: the box's middle, 10 pixels above its bottom. Status
    // panel 2 and the tooltip both follow the box under the mouse and clear over an unlinked box.
    Form->TreeMouseMove(Box.Left + Box.Width() / 2, Box.Bottom - 10);
    EXPECT_EQ(Form->StatusText(2), "Linked Node");
    // For a chart link the tooltip is the hint, only the file name.
    EXPECT_EQ(Tree.toolTip(), "Team.ORG");
    const TRect Plain = Tree.NodeRect(Tree.Items(1));
    Form->TreeMouseMove(Plain.Left + Plain.Width() / 2, Plain.Bottom - 10);
    EXPECT_EQ(Form->StatusText(2), "");
    EXPECT_EQ(Tree.toolTip(), "");
}

// The mouse only passes over the chart, no button held, as a user hovers: the hint and the
// status text follow it.
TEST_F(Following, HoveringWithoutAButtonShowsTheLink) {
    TdxRankloom &Tree = *Form->Tree;
    Form->resize(800, 600);
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    BuildTree(Tree, nullptr, "A B");
    Tree.Items(0)->AssignText("Team{/charts/Team.ORG}");
    // Pending events are run before the boxes are measured.
    QCoreApplication::processEvents();
    const auto Middle = [&](TdxOcNode *N) {
        const TRect Box = Tree.NodeRect(N);
        return QPoint(Box.Left + Box.Width() / 2, Box.Bottom - 10);
    };
    // Real move events with no button held are sent to the viewport, rather than calling the
    // handler as the previous test does.
    QTest::mouseMove(Tree.viewport(), Middle(Tree.Items(0)));
    EXPECT_EQ(Form->StatusText(2), "Linked Node");
    EXPECT_EQ(Tree.toolTip(), "Team.ORG");
    QTest::mouseMove(Tree.viewport(), Middle(Tree.Items(1)));
    EXPECT_EQ(Form->StatusText(2), "");
    EXPECT_EQ(Tree.toolTip(), "");
}

} // namespace
