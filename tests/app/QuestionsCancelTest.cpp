// The questions that would replace or discard work offer Cancel, and Cancel changes nothing:
// not the chart, not the list entry, not the selection, not the modified mark.

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "MainFormFixture.h"
#include "formats/ChartFiles.h"

namespace {

struct Questions : MainFormFixture {
    // The chart "Plan" from the chart folder, chosen in the list, with an unsaved box added.
    void EditPlan() {
        TdxRankloom Saved;
        BuildTree(Saved, nullptr, "Boss(Ann(Cy) Bob)");
        SaveChartFile(Saved, Form->ChartFolder + "/Plan.org");
        TdxRankloom Other;
        BuildTree(Other, nullptr, "Other");
        SaveChartFile(Other, Form->ChartFolder + "/Zed.org");
        Form->FillOrgList();
        Form->ChooseChart(Form->ChartList()->findText("Plan"));
        Tree().SetSelected(NodeNamed(Tree(), "Ann"));
        Form->AddChildNodeClick();
        Tree().SetSelected(NodeNamed(Tree(), "Ann"));
        ASSERT_TRUE(Form->Modified());
    }
};

} // namespace

TEST_F(Questions, CancelLeavesChartListSelectionAndMarkAsTheyWere) {
    const QString SaveQuestion = "Do you want to save this chart?";
    const QString KeepQuestion = "This node has children.  Would you like to keep them?";
    struct Case {
        const char *Name;
        std::function<void(Questions &)> Do;
        QString Question;
    };
    const Case Cases[] = {
        {"New Chart", [](Questions &T) { T.Form->sbNewClick(); }, SaveQuestion},
        {"Open Chart...", [](Questions &T) { T.Form->OpenClick(); }, SaveQuestion},
        {"another chart picked with a key",
         [](Questions &T) { QTest::keyClick(T.Form->ChartList(), Qt::Key_Down); }, SaveQuestion},
        {"a sample chart", [](Questions &T) { T.Form->OpenSample(0); }, SaveQuestion},
        {"Delete Node of a box with children", [](Questions &T) { T.Form->DeleteNodeClick(); },
         KeepQuestion},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        EditPlan();
        const std::string Before = DescribeTree(Tree());
        const qsizetype Asked = Script.Records().size();
        Script.Answer(mrCancel);
        C.Do(*this);
        ASSERT_EQ(Script.Records().size(), size_t(Asked + 1)) << "one question, nothing else";
        EXPECT_EQ(Script.Records().back().Text, C.Question);
        EXPECT_EQ(Script.Records().back().Buttons, mbYesNoCancel);
        EXPECT_EQ(DescribeTree(Tree()), Before);
        EXPECT_EQ(Form->ChartList()->currentText(), "Plan");
        EXPECT_EQ(Tree().Selected(), NodeNamed(Tree(), "Ann"));
        EXPECT_TRUE(Form->Modified());
        EXPECT_EQ(Script.PendingAnswers(), 0);
    }
}

// Yes means "keep my work": when the chart then gets no name, it is not saved, and New Chart
// does not clear it.
TEST_F(Questions, YesWithoutANameKeepsTheChart) {
    BuildTree(Tree(), nullptr, "Boss(Ann)");
    Form->SetModified(true);
    Script.Answer(mrYes).AnswerText("");
    Form->sbNewClick();
    EXPECT_EQ(DescribeTree(Tree()), "Boss(Ann)");
    EXPECT_TRUE(Form->Modified());
    EXPECT_EQ(Script.PendingAnswers(), 0);
}

// Yes and No keep their meaning: No drops the unsaved box, keeping the children moves them up.
TEST_F(Questions, YesAndNoStillDoWhatTheySay) {
    EditPlan();
    Script.Answer(mrNo);
    Form->sbNewClick();
    EXPECT_EQ(Tree().Count(), 0);
    EditPlan();
    Script.Answer(mrYes);
    Form->DeleteNodeClick();
    EXPECT_EQ(DescribeTree(Tree()), "Boss(Bob New topic Cy)");
}
