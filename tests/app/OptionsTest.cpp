// The chart options dialog and its folder chooser, driven without running them modally,
// under temporary settings folders.

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeView>

#include <gtest/gtest.h>

#include "TempXdgFolders.h"
#include "app/TOptionsForm.h"
#include "app/TfrmDirectory.h"
#include "chart/widget/TdxRankloom.h"
#include "external/WorkforceLauncher.h"
#include "platform/AutomationRegistry.h"
#include "platform/PromptsScope.h"
#include "platform/ScriptedPrompts.h"
#include "platform/UserSettings.h"

namespace {

// Temporary settings, scripted prompts and a standalone chart with a known font. The chart folder
// exists under the root so the dialog shows a real folder.
struct Options : ::testing::Test {
    TempXdgFolders Xdg;
    ScriptedPrompts Script;
    PromptsScope Use{Script};
    TdxRankloom Chart;
    QString Folder = Xdg.Root() + QStringLiteral("/Rankloom");

    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(Folder));
        QFont Font(QStringLiteral("Liberation Sans"));
        Font.setPointSize(10);
        Chart.setFont(Font);
    }
};

// The dialog reads its fields from the chart. emCenter and emWrap tick edit-mode boxes 1 and 4 of
// the eight, and OK stays disabled until something changes.
TEST_F(Options, OpensFromTheChartWithOkDisabled) {
    Chart.SetIndentX(17);
    Chart.SetEditMode(emCenter | emWrap);
    TOptionsForm Form(Chart, Folder);
    EXPECT_EQ(Form.windowTitle(), "Chart Options");
    EXPECT_FALSE(Form.btnOK->isEnabled());
    EXPECT_EQ(Form.seX->value(), 17);
    EXPECT_EQ(Form.lblChart->text(), Folder);
    // The font label is the family, two spaces, then the size in points.
    EXPECT_EQ(Form.pnlFont->text(), "Liberation Sans  (10 Pt)");
    const std::array<bool, 8> Expected{false, true, false, false, true, false, false, false};
    for (std::size_t I = 0; I < Expected.size(); ++I)
        EXPECT_EQ(Form.EditModeBoxes[I]->isChecked(), Expected[I]) << I;
}

TEST_F(Options, OkAppliesToTheChartAndStoresFontAndFolder) {
    const QString Other = Xdg.Root() + QStringLiteral("/Other");
    ASSERT_TRUE(QDir().mkpath(Other));
    QFont Chosen(QStringLiteral("DejaVu Serif"));
    Chosen.setPointSize(14);
    Chosen.setBold(true);
    Chosen.setStrikeOut(true);
    // The queued font answers the font dialog that Button1Click opens. Choosing it enables OK.
    Script.AnswerFont(Chosen);

    TOptionsForm Form(Chart, Folder);
    Form.Button1Click();
    EXPECT_TRUE(Form.btnOK->isEnabled());
    EXPECT_EQ(Form.pnlFont->text(), "DejaVu Serif  (14 Pt)");
    Form.FolderChosen(Other);
    Form.EditModeBoxes[7]->setChecked(true); // Grow
    Form.OptionBoxes[3]->setChecked(false);  // Edit
    Form.seY->setValue(33);
    // OK copies every field to the chart and stores the font name, size, style words and folder in
    // the settings.
    Form.btnOKClick();

    EXPECT_EQ(Form.result(), QDialog::Accepted);
    EXPECT_EQ(Form.ChartFolder(), Other);
    EXPECT_TRUE(Chart.EditMode().testFlag(emGrow));
    EXPECT_FALSE(Chart.Options().testFlag(ocEdit));
    EXPECT_EQ(Chart.IndentY(), 33);
    EXPECT_EQ(Chart.font().family(), "DejaVu Serif");
    EXPECT_EQ(Chart.font().pointSize(), 14);
    EXPECT_TRUE(Chart.font().bold());
    UserSettings Settings;
    EXPECT_EQ(Settings.ReadString("FontName"), "DejaVu Serif");
    EXPECT_EQ(Settings.ReadInteger("FontSize", 0), 14);
    EXPECT_EQ(Settings.ReadString("FontStyle"), "BoldStrikeout");
    EXPECT_EQ(Settings.ReadString("Path"), Other);
}

TEST_F(Options, CancelStoresNothingAfterChoices) {
    Chart.SetIndentX(17);
    Script.AnswerFont(QFont(QStringLiteral("DejaVu Serif")));
    TOptionsForm Form(Chart, Folder);
    Form.Button1Click();
    Form.FolderChosen(Xdg.Root());
    Form.seX->setValue(40);
    // Cancel after a font, a folder and an indent change leaves the chart as it was and creates no
    // settings at all.
    Form.btnCancel->click();
    EXPECT_EQ(Form.result(), QDialog::Rejected);
    EXPECT_EQ(Chart.IndentX(), 17);
    EXPECT_EQ(Chart.font().family(), "Liberation Sans");
    EXPECT_FALSE(UserSettings().Exists());
}

TEST_F(Options, IndentsOfZeroOrLessBecomeOne) {
    TOptionsForm Form(Chart, Folder);
    // Both spin boxes clamp 0 and -5 to 1, and the clamped change still counts as an edit that
    // enables OK.
    for (int Entered : {0, -5}) {
        Form.seX->setValue(Entered);
        EXPECT_EQ(Form.seX->value(), 1) << Entered;
        Form.seY->setValue(Entered);
        EXPECT_EQ(Form.seY->value(), 1) << Entered;
    }
    EXPECT_TRUE(Form.btnOK->isEnabled());
    Form.btnOKClick();
    EXPECT_EQ(Chart.IndentX(), 1);
}

TEST_F(Options, ChoosingTheSameFolderDoesNotEnableOk) {
    TOptionsForm Form(Chart, Folder);
    // Choosing the folder already shown changes nothing. Only a different folder enables OK.
    Form.FolderChosen(Folder);
    EXPECT_FALSE(Form.btnOK->isEnabled());
    Form.FolderChosen(Xdg.Root());
    EXPECT_TRUE(Form.btnOK->isEnabled());
}

TEST_F(Options, StyleWordsRunTogetherInTheirOrder) {
    const struct {
        bool Bold, Italic, Underline, Strikeout;
        const char *Words;
    } Cases[] = {{false, false, false, false, ""},
                 {true, true, false, false, "BoldItalic"},
                 {false, true, true, true, "ItalicUnderlineStrikeout"},
                 {true, true, true, true, "BoldItalicUnderlineStrikeout"}};
    // FontStyleWords joins Bold, Italic, Underline and Strikeout in that fixed order with no
    // separators. A plain font gives an empty string.
    for (const auto &Case : Cases) {
        QFont Font;
        Font.setBold(Case.Bold);
        Font.setItalic(Case.Italic);
        Font.setUnderline(Case.Underline);
        Font.setStrikeOut(Case.Strikeout);
        EXPECT_EQ(TOptionsForm::FontStyleWords(Font), Case.Words);
    }
}

TEST_F(Options, FolderChooserFollowsTheTree) {
    const QString Sub = Folder + QStringLiteral("/Sub");
    ASSERT_TRUE(QDir().mkpath(Sub));
    TfrmDirectory Chooser;
    EXPECT_EQ(Chooser.windowTitle(), "Select Folder");
    Chooser.SetFolder(Folder);
    EXPECT_EQ(Chooser.Folder(), Folder);
    // Only an existing folder can be selected. A missing one leaves the previous selection in
    // place.
    Chooser.SetFolder(Xdg.Root() + QStringLiteral("/missing"));
    EXPECT_EQ(Chooser.Folder(), Folder) << "a folder that does not exist is ignored";
    Chooser.SetFolder(Sub);
    EXPECT_EQ(Chooser.Folder(), Sub);
}

} // namespace

// The workforce command has its place in the dialog: shown from the settings, stored on OK
// when changed, and the "Employees" command known (or no longer known) at once.
TEST_F(Options, TheWorkforceCommandIsShownAndStoredOnOk) {
    // Scoped registration of the launcher's ProgId with no factory, so what the dialog registers
    // or removes here stays within this test.
    AutomationRegistration Keep{WorkforceLauncher::ProgId, nullptr};
    UserSettings().WriteString(WorkforceLauncher::CommandSetting, "/opt/wf/launch");
    {
        TOptionsForm Form(Chart, Folder);
        EXPECT_EQ(Form.edWorkforce->text(), "/opt/wf/launch");
        Form.edWorkforce->setText("/opt/wf/other --manager");
        // setText alone does not emit textEdited, so the signal is sent by hand to make the dialog
        // see a user edit and enable OK.
        emit Form.edWorkforce->textEdited(Form.edWorkforce->text());
        EXPECT_TRUE(Form.btnOK->isEnabled());
        Form.btnOKClick();
    }
    EXPECT_EQ(UserSettings().ReadString(WorkforceLauncher::CommandSetting),
              "/opt/wf/other --manager");
    // Storing a non-empty command registers the launcher at once.
    EXPECT_TRUE(AutomationRegistry::IsRegistered(WorkforceLauncher::ProgId));
    {
        TOptionsForm Form(Chart, Folder);
        Form.edWorkforce->clear();
        // btnOKClick is called directly, so the cleared text is stored as empty and the launcher
        // is unregistered, even without an edit signal.
        Form.btnOKClick();
    }
    EXPECT_EQ(UserSettings().ReadString(WorkforceLauncher::CommandSetting), "");
    EXPECT_FALSE(AutomationRegistry::IsRegistered(WorkforceLauncher::ProgId));
    {
        TOptionsForm Form(Chart, Folder); // Cancel: nothing stored
        Form.edWorkforce->setText("/x");
        // Rejecting the dialog stores nothing, so the command stays empty.
        Form.reject();
    }
    EXPECT_EQ(UserSettings().ReadString(WorkforceLauncher::CommandSetting), "");
}
