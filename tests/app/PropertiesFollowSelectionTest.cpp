// The node properties window next to the main window: it shows the selected box after every
// move of the selection, also the moves no click made, and never writes one box over another.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "MainFormFixture.h"
#include "app/TfrmProp.h"
#include "formats/NodeRecordText.h"
#include "platform/ClipboardText.h"

namespace {

struct PropertiesWindow : MainFormFixture {
    TfrmProp &Prop() { return *Form->frmProp; }
    void Open(const char *Tree, const char *Selected) {
        BuildTree(this->Tree(), nullptr, Tree);
        this->Tree().SetSelected(NodeNamed(this->Tree(), Selected));
        Form->ShowProperties(true);
        ASSERT_EQ(Prop().NameEdit->text().toStdString(), Selected);
    }
};

} // namespace

// The fault as a user met it: delete the box the window shows, type one key in Caption.
TEST_F(PropertiesWindow, AfterADeleteTheWindowShowsAndEditsTheNewlySelectedBox) {
    Open("Boss(Ann Bob)", "Ann");
    NodeNamed(Tree(), "Bob")->SetWidth(140);
    Form->DeleteNodeClick();
    ASSERT_EQ(Tree().Selected(), NodeNamed(Tree(), "Bob"));
    EXPECT_EQ(Prop().NameEdit->text(), "Bob");
    EXPECT_EQ(Prop().seWidth->value(), 140);
    Prop().NameEdit->setText(Prop().NameEdit->text() + "x");
    EXPECT_EQ(DescribeTree(Tree()), "Boss(Bobx)");
}

// Every command that moves the selection on its own: the window follows it, and with no box
// selected it is empty and takes no edits.
TEST_F(PropertiesWindow, FollowsEveryMoveOfTheSelection) {
    struct Case {
        const char *Name;
        std::function<void(TMainForm &)> Do;
        const char *Shown; // "" = no box selected
    };
    const Case Cases[] = {
        {"delete the last box", [](TMainForm &F) { F.DeleteNodeClick(); }, "Boss"},
        {"paste",
         [](TMainForm &F) {
             TdxRankloom Other;
             BuildTree(Other, nullptr, "Pasted");
             ClipboardText::SetText(NodeRecordText::Write(Other, Other.Items(0)));
             F.PasteNodeClick();
             // The pasted box is selected when the paste selects; otherwise Bob stays.
         },
         nullptr},
        {"new chart", [](TMainForm &F) { F.ChooseChart(0); }, ""},
        {"clear and build anew (import, generation)",
         [](TMainForm &F) {
             F.Tree->Clear();
             F.Tree->Add(nullptr)->AssignText("Imported");
         },
         "Imported"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        Tree().Clear();
        Open("Boss(Bob)", "Bob");
        Form->SetModified(false);
        C.Do(*Form);
        TdxOcNode *Selected = Tree().Selected();
        const QString Expected = C.Shown    ? QString::fromLatin1(C.Shown)
                                 : Selected ? QString::fromUtf8(Selected->GetText())
                                            : QString();
        if (C.Shown) {
            EXPECT_EQ(Selected == nullptr, *C.Shown == '\0');
        }
        EXPECT_EQ(Prop().NameEdit->text(), Expected);
        EXPECT_EQ(Prop().NameEdit->isEnabled(), Selected != nullptr);
        EXPECT_EQ(Prop().seWidth->isEnabled(), Selected != nullptr);
        EXPECT_EQ(Prop().cbShape->isEnabled(), Selected != nullptr);
        if (!Selected) {
            EXPECT_EQ(Prop().cbShape->currentIndex(), -1);
            EXPECT_EQ(Prop().seWidth->text().trimmed(), "");
        }
    }
    ClipboardText::Clear();
}

// A box changed under the window (an edit in place) is shown as it is when the window is
// next used, not as it was when it was loaded.
TEST_F(PropertiesWindow, ActivatingTheWindowReloadsTheSelectedBox) {
    Open("Boss(Ann)", "Ann");
    NodeNamed(Tree(), "Ann")->AssignText("Ann Lee");
    QApplication::setActiveWindow(&Prop());
    ASSERT_TRUE(Prop().isActiveWindow());
    EXPECT_EQ(Prop().NameEdit->text(), "Ann Lee");
}
