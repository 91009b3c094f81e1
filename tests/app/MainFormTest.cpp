// The main window driven as a user would, through scripted prompts, in a temporary chart
// folder, settings and ini.

#include <functional>

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "MainFormFixture.h"
#include "TempXdgFolders.h"
#include "app/AppGuard.h"
#include "app/TMainForm.h"
#include "app/TfrmHelp.h"
#include "app/TfrmProp.h"
#include "formats/ChartFiles.h"
#include "platform/ClipboardText.h"
#include "platform/PromptsScope.h"
#include "platform/ScriptedPrompts.h"
#include "platform/UserSettings.h"

namespace {

// Adds one helper to the shared fixture: the chart list's entries in the order the combo box holds
// them, so a test can compare the whole list in one check.
struct MainForm : MainFormFixture {
    QStringList ListItems() {
        QStringList Items;
        for (int I = 0; I < Form->ChartList()->count(); ++I)
            Items << Form->ChartList()->itemText(I);
        return Items;
    }
};

// First start with empty settings: the chart folder is made under the temporary root, the style
// box says Plain, the list has only the new-chart entry, the animate and 3D-box options are on,
// and nothing counts as modified.
TEST_F(MainForm, FirstRunMakesTheChartFolderAndStartsPlain) {
    EXPECT_EQ(Form->ChartFolder, Xdg.Root() + "/Rankloom");
    EXPECT_TRUE(QDir(Form->ChartFolder).exists());
    EXPECT_EQ(Form->StyleBox()->currentText(), "Plain");
    EXPECT_FALSE(Tree().EnhancedStyle);
    EXPECT_EQ(ListItems(), QStringList{"<New Chart>"});
    EXPECT_TRUE(Tree().Options() & ocAnimate);
    EXPECT_TRUE(Tree().Options() & ocRect3D);
    EXPECT_FALSE(Form->Modified());
}

// The first AddNodeClick on an empty chart makes the top box, with the two-line placeholder text
// and width 110. The second inserts "New topic" at index 0, and AddChildNodeClick puts a box under
// it and expands it.
TEST_F(MainForm, AddNodeOnAnEmptyChartGivesTheTopBox) {
    Form->AddNodeClick();
    ASSERT_EQ(Tree().Count(), 1);
    TdxOcNode *Top = Tree().GetFirstNode();
    EXPECT_EQ(Top->Text(), "Enter Name Here\r\nCEO/President");
    EXPECT_EQ(Top->Width(), 110);
    EXPECT_TRUE(Form->Modified());
    Form->AddNodeClick(); // before the selected node
    EXPECT_EQ(Tree().Items(0)->Text(), "New topic");
    Form->AddChildNodeClick();
    EXPECT_EQ(Tree().Selected()->Parent(), Tree().Items(0));
    EXPECT_TRUE(Tree().Items(0)->Expanded());
}

TEST_F(MainForm, SaveUnderANameRefusingIllegalOnesThenReopen) {
    BuildTree(Tree(), nullptr, "Boss(Ann Bob)");
    Form->SetModified(true);
    // The queued answers are used in order. "plan.v2" is refused, so the error box takes Ok and
    // the name prompt returns with the refused name as its default. "Budget 2006" is then
    // accepted, spaces and digits included.
    Script.AnswerText("plan.v2").Answer(mrOk).AnswerText("Budget 2006");
    Form->sbSaveClick();
    EXPECT_EQ(Script.Texts(), (QStringList{"Enter a name for this chart",
                                           "There is an illegal character the chart name.",
                                           "Enter a name for this chart"}));
    EXPECT_EQ(Script.Records()[2].Default, "plan.v2"); // asked again with the rejected name
    EXPECT_TRUE(QFile::exists(Form->ChartFolder + "/Budget 2006.org"));
    EXPECT_FALSE(Form->Modified());
    EXPECT_EQ(ListItems().last(), "Budget 2006");

    // Entry 0 is "<New Chart>". The save cleared Modified, so choosing it empties the tree without
    // asking, which is why no answer is queued.
    Form->ChooseChart(0); // clean: no question
    EXPECT_EQ(Tree().Count(), 0);
    Form->FillOrgList();
    // The list is read again from the folder first. With one saved chart, entry 1 is "Budget
    // 2006", and loading it brings back the built tree unmodified.
    Form->ChooseChart(1);
    EXPECT_EQ(DescribeTree(Tree(), true), "Boss+(Ann Bob)");
    EXPECT_FALSE(Form->Modified());
}

TEST_F(MainForm, UnsavedChangesAreAskedAboutOnTheListOnOpenAndOnClose) {
    Form->AddNodeClick();
    // Choosing "<New Chart>": Yes asks for a name and saves, then clears.
    Script.Answer(mrYes).AnswerText("Kept");
    Form->ChooseChart(0);
    EXPECT_TRUE(QFile::exists(Form->ChartFolder + "/Kept.org"));
    EXPECT_EQ(Tree().Count(), 0);
    // Open with unsaved changes asks first; No goes on to the dialog.
    Form->AddNodeClick();
    // No declines the save, and the open dialog is then cancelled. The second-to-last text must be
    // the save question, which shows it came before the dialog.
    Script.Answer(mrNo).AnswerCancel();
    Form->OpenClick();
    EXPECT_EQ(Script.Texts().mid(Script.Texts().size() - 2, 1),
              QStringList{"Do you want to save this chart?"});
    // Closing with changes: No keeps the window.
    Script.Answer(mrNo);
    // A close event sent straight to the window runs its close handling. No to the exit question
    // leaves the event unaccepted, so the window stays open.
    QCloseEvent Close;
    QCoreApplication::sendEvent(Form.get(), &Close);
    EXPECT_FALSE(Close.isAccepted());
    EXPECT_EQ(Script.Records().back().Text,
              "This chart has unsaved changes.\n\nDo you still want to exit?");
    // No queued answer is left, so no expected prompt was skipped.
    EXPECT_EQ(Script.PendingAnswers(), 0);
}

TEST_F(MainForm, MissingAndDeletedCharts) {
    // The temporary QFile creates an empty Gone.org, which is enough for FillOrgList to list it
    // before it is removed.
    QFile(Form->ChartFolder + "/Gone.org").open(QIODevice::WriteOnly);
    Form->FillOrgList();
    QFile::remove(Form->ChartFolder + "/Gone.org");
    Script.Answer(mrOk);
    // Choosing an entry whose file has gone shows the missing-file message, answered with Ok. The
    // list then falls back to entry 0.
    Form->ChooseChart(1);
    EXPECT_EQ(Script.Texts().last(),
              "[" + Form->ChartFolder + "/Gone.org]\n\nFile does not exist!");
    EXPECT_EQ(Form->ChartList()->currentIndex(), 0);

    BuildTree(Tree(), nullptr, "A");
    // The chart has no name yet, so Save asks for one. Yes to the delete question then removes its
    // file, clears the tree and drops the entry.
    Script.AnswerText("Doomed");
    Form->sbSaveClick();
    Script.Answer(mrYes);
    Form->sbDeleteClick();
    EXPECT_FALSE(QFile::exists(Form->ChartFolder + "/Doomed.org"));
    EXPECT_EQ(Tree().Count(), 0);
    EXPECT_FALSE(ListItems().contains("Doomed"));
}

// Returns the file's whole contents, or an empty array when it cannot be opened, so that comparing
// against a missing file fails cleanly.
QByteArray FileBytes(const QString &Path) {
    QFile F(Path);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

// Writes a chart built from a tree description straight to Path through SaveChartFile, without
// going through the window. The parent folder is made first.
void WriteChart(const QString &Path, const char *Tree) {
    QDir().mkpath(QFileInfo(Path).absolutePath());
    TdxRankloom Chart;
    BuildTree(Chart, nullptr, Tree);
    SaveChartFile(Chart, Path);
}

// A file that ends early, from Open, from the list and through a chart link: the error is
// shown and the window stays exactly as it was, so that Save still writes the chart shown to
// its own file rather than a fragment of another.
TEST_F(MainForm, AFailedLoadLeavesTheWindowAsItWas) {
    const QString Good = Form->ChartFolder + "/Good.org";
    const QString Cut = Form->ChartFolder + "/Cut.org";
    const QString Elsewhere = Xdg.Root() + "/elsewhere/Cut.org";
    WriteChart(Good, "Boss(Ann Bob)");
    const QByteArray Whole = FileBytes(Good);
    QDir().mkpath(QFileInfo(Elsewhere).absolutePath());
    // Both copies lose the last three bytes of a valid chart, so reading them runs past the end.
    // One copy is in the chart folder and is listed as Cut. The other can only be reached through
    // Open.
    for (const QString &Path : {Cut, Elsewhere}) {
        QFile F(Path);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(Whole.left(Whole.size() - 3));
    }
    Form->FillOrgList();
    // Entries follow "<New Chart>" in name order, so Good is index 2 and Key_Up moves from it to
    // Cut.
    ASSERT_EQ(ListItems(), QStringList({"<New Chart>", "Cut", "Good"}));

    struct Case {
        const char *Name;
        std::function<void()> Load; // with the answers it needs queued
    };
    for (const Case &C : {
             Case{"Open",
                  [&] {
                      // No to the save question, the path for the file dialog, then Ok for the
                      // error box. RunGuarded runs the command so that its failure ends as the
                      // error box.
                      Script.Answer(mrNo).AnswerText(Elsewhere).Answer(mrOk);
                      RunGuarded([&] { Form->OpenClick(); });
                  }},
             Case{"list",
                  [&] {
                      // A key picks without opening the list: the save question comes first.
                      Script.Answer(mrNo).Answer(mrOk);
                      QTest::keyClick(Form->ChartList(), Qt::Key_Up); // from Good to Cut
                  }},
             Case{"link",
                  [&] {
                      Tree().SetSelected(Tree().GetFirstNode());
                      // The top box links to Cut through the text set below. Double-clicking it
                      // follows the link, asks the save question and then reports the read error.
                      Script.Answer(mrNo).Answer(mrOk);
                      RunGuarded([&] { Form->TreeDblClick(); });
                  }},
         }) {
        // Each case starts from a freshly written Good, loaded as entry 2. The case then edits it,
        // adding a link to Cut on the top box and a new child, so the window holds unsaved changes
        // that match no file.
        WriteChart(Good, "Boss(Ann Bob)");
        Form->ChooseChart(2);
        Tree().GetFirstNode()->AssignText(("Boss{" + Cut + "}").toUtf8());
        Form->AddChildNodeClick();
        const std::string Edited = DescribeTree(Tree());
        ASSERT_TRUE(Form->Modified());

        C.Load();
        // After the failure the error was the last prompt, every answer was used, and the tree,
        // the list entry and the modified flag are all unchanged.
        EXPECT_EQ(Script.Texts().last(), "Stream read error") << C.Name;
        EXPECT_EQ(Script.PendingAnswers(), 0) << C.Name;
        EXPECT_EQ(DescribeTree(Tree()), Edited) << C.Name;
        EXPECT_EQ(Form->ChartList()->currentText(), "Good") << C.Name;
        EXPECT_TRUE(Form->Modified()) << C.Name;

        // Save asks nothing because the entry is still Good. The file must now hold the edited
        // tree, not the truncated chart.
        Form->sbSaveClick();
        TdxRankloom Saved;
        LoadChartFile(Saved, Good);
        EXPECT_EQ(DescribeTree(Saved), Edited) << C.Name;
    }
}

// The list names the chart shown only when it is that entry's own file; a chart from another
// folder has no entry, and Save then asks for a name instead of writing over the entry's file.
TEST_F(MainForm, AListEntryStandsOnlyForItsOwnFile) {
    const QString Folder = Form->ChartFolder;
    const QString Other = Xdg.Root() + "/elsewhere";
    WriteChart(Folder + "/b.org", "B");
    // The other folder holds ab.org, whose name ends in "b", and a b.org with the same name as the
    // listed entry. Neither may be taken for the entry "b".
    WriteChart(Other + "/ab.org", "AB");
    WriteChart(Other + "/b.org", "OtherB");
    Form->FillOrgList();
    // The listed b.org as it was first written, compared after each refused save to prove it was
    // never overwritten.
    const QByteArray KeptB = FileBytes(Folder + "/b.org");

    enum How { StartUp, Open, Link };
    struct Case {
        const char *Name;
        How Road;
        QString Path;
        const char *Entry; // "" = no entry
        const char *Shown;
    };
    for (const Case &C : {
             Case{"start-up, name inside another", StartUp, Other + "/ab.org", "", "AB"},
             Case{"start-up, own file", StartUp, Folder + "/b.org", "b", "B"},
             Case{"Open, name inside another", Open, Other + "/ab.org", "", "AB"},
             Case{"Open, same name elsewhere", Open, Other + "/b.org", "", "OtherB"},
             Case{"Open, own file", Open, Folder + "/b.org", "b", "B"},
             Case{"link, same name elsewhere", Link, Other + "/b.org", "", "OtherB"},
             Case{"link, own file spelt otherwise", Link, Folder + "/../Rankloom/./b.org", "b",
                  "B"},
         }) {
        if (C.Road == StartUp) {
            // The start-up road replaces the window with one given the path as its only argument.
            Form = std::make_unique<TMainForm>(QStringList{C.Path});
        } else {
            // The other roads start from the listed b, so an entry wrongly kept would point Save
            // at b.org.
            Form->ChooseChart(Form->ChartList()->findText("b")); // the previous chart is b
            if (C.Road == Open) {
                Script.AnswerText(C.Path);
                Form->OpenClick();
            } else {
                BuildTree(Tree(), nullptr, "L");
                Tree().Items(1)->AssignText(("L{" + C.Path + "}").toUtf8());
                Tree().SetSelected(Tree().Items(1));
                // Clearing Modified lets the double-click follow the new link without a save
                // question, so no answer is queued for it.
                Form->SetModified(false);
                Form->TreeDblClick();
            }
        }
        EXPECT_EQ(DescribeTree(Tree()), C.Shown) << C.Name;
        EXPECT_EQ(Form->ChartList()->currentText(), C.Entry) << C.Name;
        // With no entry, Save must show the "Chart Name" prompt. The empty answer saves nothing,
        // and the listed b.org keeps its bytes.
        if (!*C.Entry) {
            Form->SetModified(true);
            Script.AnswerText(""); // no name: nothing is saved
            Form->sbSaveClick();
            ASSERT_FALSE(Script.Records().empty()) << C.Name << ": saved without a name";
            EXPECT_EQ(Script.Records().back().Caption, "Chart Name") << C.Name;
            EXPECT_EQ(FileBytes(Folder + "/b.org"), KeptB) << C.Name;
        }
        EXPECT_EQ(Script.PendingAnswers(), 0) << C.Name;
    }
}

TEST_F(MainForm, DeletingAndKeepingChildrenAppendsThemInReverse) {
    BuildTree(Tree(), nullptr, "Top(A B C) Other");
    Tree().SetSelected(NodeNamed(Tree(), "Top"));
    // Yes keeps the children. Top is removed, and A, B and C are added at the top level after
    // Other in reverse order.
    Script.Answer(mrYes);
    Form->DeleteNodeClick();
    EXPECT_EQ(Script.Texts(), QStringList{"This node has children.  Would you like to keep them?"});
    EXPECT_EQ(DescribeTree(Tree()), "Other C B A");
}

TEST_F(MainForm, CopyAndPasteRebuildASubtreeWithBreaksAndQuotes) {
    BuildTree(Tree(), nullptr, "Top(Team(X Y) Other(Help))");
    // The apostrophe and the CR LF break must survive the round trip through the clipboard text.
    NodeNamed(Tree(), "X")->AssignText("O'Neil\r\nLead");
    Tree().SetSelected(NodeNamed(Tree(), "Team"));
    Form->CopyNodeClick();
    EXPECT_TRUE(ClipboardText::AsText().startsWith("Rankloom;"));
    Tree().SetSelected(NodeNamed(Tree(), "Other"));
    // The pasted copy of Team, with its children, becomes Other's last child. Afterwards the
    // clipboard no longer holds a "Rankloom;" text.
    Form->PasteNodeClick();
    EXPECT_EQ(DescribeTree(Tree()),
              "Top(Team(O'Neil\r\nLead Y) Other(Help Team(O'Neil\r\nLead Y)))");
    EXPECT_FALSE(ClipboardText::HasText() && ClipboardText::AsText().startsWith("Rankloom;"));
    // Pasting under an assistant adds nothing.
    Tree().SetSelected(NodeNamed(Tree(), "Team"));
    Form->CopyNodeClick();
    // With Help made an assistant, pasting under it must leave the box count unchanged.
    NodeNamed(Tree(), "Help")->SetAlign(naAssistant);
    Tree().SetSelected(NodeNamed(Tree(), "Help"));
    const int Before = Tree().Count();
    Form->PasteNodeClick();
    EXPECT_EQ(Tree().Count(), Before);
}

TEST_F(MainForm, FailuresShowAnErrorBoxAndAbandonTheCommand) {
    QFile Bad(Xdg.Root() + "/bad.org");
    ASSERT_TRUE(Bad.open(QIODevice::WriteOnly));
    Bad.write(QByteArray::fromHex("0500") + "ab"); // a text of 5 bytes that ends after 2
    Bad.close();
    // The path for the open dialog, then Ok for the error box. Running under RunGuarded lets the
    // read failure end as that box.
    Script.AnswerText(Bad.fileName()).Answer(mrOk);
    RunGuarded([&] { Form->OpenClick(); });
    EXPECT_EQ(Script.Texts().last(), "Stream read error");
}

TEST_F(MainForm, FindNodeWithTextSearchesSiblingsBeforeChildren) {
    BuildTree(Tree(), nullptr, "A(B(Sales1) C(Sales2)) Sales3");
    // From A, Sales3 (A's sibling) is found before Sales1 and Sales2 under A. From B, Sales2 under
    // B's sibling C comes before B's own child Sales1. With no match the result is null.
    EXPECT_EQ(NameOf(TMainForm::FindNodeWithText(Tree().GetFirstNode(), "Sales")), "Sales3");
    EXPECT_EQ(NameOf(TMainForm::FindNodeWithText(NodeNamed(Tree(), "B"), "Sales")), "Sales2");
    EXPECT_EQ(TMainForm::FindNodeWithText(Tree().GetFirstNode(), "None"), nullptr);
}

TEST_F(MainForm, StyleAndFontComeFromTheSettings) {
    // The window is destroyed first, and the settings are written before a new one reads them.
    Form.reset();
    {
        UserSettings Key;
        Key.WriteInteger(UserSettings::Style, 1);
        Key.WriteString(UserSettings::FontName, "Liberation Serif");
        Key.WriteInteger(UserSettings::FontSize, 12);
        // Style words may come in any order: "StrikeoutBold" gives bold and strikeout, with italic
        // off. Style 1 gives the enhanced look.
        Key.WriteString(UserSettings::FontStyle, "StrikeoutBold");
    }
    Form = std::make_unique<TMainForm>(QStringList{});
    EXPECT_TRUE(Tree().EnhancedStyle);
    EXPECT_EQ(Tree().font().family(), "Liberation Serif");
    EXPECT_EQ(Tree().font().pointSize(), 12);
    EXPECT_TRUE(Tree().font().bold());
    EXPECT_TRUE(Tree().font().strikeOut());
    EXPECT_FALSE(Tree().font().italic());
    // Choosing style 0 stores it in the settings at once.
    Form->StyleChange(0);
    EXPECT_EQ(UserSettings().ReadInteger(UserSettings::Style, -1), 0);
}

} // namespace

namespace {

TEST_F(MainForm, SamplesOpenInTheChartFolderAfterTheSaveQuestion) {
    Form->AddNodeClick(); // unsaved changes
    Script.Answer(mrNo);
    // Opening the sample asks the save question first. After No, the sample is written into the
    // chart folder as "Korvan (sample).org" and selected in the list, with 16 boxes.
    Form->OpenSample(2);
    EXPECT_EQ(Script.Texts(), QStringList{"Do you want to save this chart?"});
    EXPECT_EQ(Form->ChartList()->currentText(), "Korvan (sample)");
    EXPECT_TRUE(QFile::exists(Form->ChartFolder + "/Korvan (sample).org"));
    EXPECT_EQ(Tree().Count(), 16);
    EXPECT_TRUE(Form->Modified()); // left as it was
}

TEST_F(MainForm, ThePropertiesWindowFollowsTheSelection) {
    BuildTree(Tree(), nullptr, "Boss(Ann Bob)");
    Tree().FullExpand();
    // The properties window follows the selection. A keyboard move updates its name field, and
    // Shift+Right widens the selected box from 90 to 91.
    Form->ShowProperties(true);
    EXPECT_TRUE(Form->frmProp->isVisible());
    Tree().SetSelected(NodeNamed(Tree(), "Ann"));
    QTest::keyClick(&Tree(), Qt::Key_Right); // the keyboard asks OnChanging first
    EXPECT_EQ(NameOf(Tree().Selected()), "Bob");
    EXPECT_EQ(Form->frmProp->NameEdit->text(), "Bob");
    QTest::keyClick(&Tree(), Qt::Key_Right, Qt::ShiftModifier); // one pixel wider
    EXPECT_EQ(NodeNamed(Tree(), "Bob")->Width(), 91);
    Form->ShowProperties(false);
    EXPECT_FALSE(Form->frmProp->isVisible());
}

} // namespace

namespace {

TEST_F(MainForm, HelpShowsThePageWrittenToTheChartFolder) {
    // Showing help writes help.jpg into the chart folder and shows a window whose picture is at
    // least 500 pixels wide. Closing and showing again reuses that window, and ShowHelp(false)
    // hides it.
    Form->ShowHelp(true);
    ASSERT_NE(Form->Help(), nullptr);
    EXPECT_TRUE(Form->Help()->isVisible());
    EXPECT_TRUE(QFile::exists(Form->ChartFolder + "/help.jpg"));
    EXPECT_GE(Form->Help()->Picture().width(), 500);
    Form->Help()->close();
    Form->ShowHelp(true); // made once, shown again
    EXPECT_TRUE(Form->Help()->isVisible());
    Form->ShowHelp(false);
    EXPECT_FALSE(Form->Help()->isVisible());
}

} // namespace

// The status bar shows its whole text: a wide chart's size does not fit the designed 125
// pixels, and the panel grows to it instead of cutting it.
TEST_F(MainForm, StatusPanelsAreAsWideAsTheirText) {
    Form->resize(814, 564);
    Form->show();
    QString Wide;
    // 300 top-level boxes, B0 to B299, make the chart wide enough that its size text passes 22
    // characters.
    for (int I = 0; I < 300; ++I)
        Wide += "B" + QString::number(I) + " ";
    BuildTree(Tree(), nullptr, Wide.trimmed().toStdString().c_str());
    Tree().SetSelected(Tree().Items(0));
    // AppIdle refreshes the status texts, and processEvents lets the labels take their new widths
    // before those widths are measured.
    Form->AppIdle();
    QCoreApplication::processEvents();
    ASSERT_TRUE(Form->StatusText(0).startsWith(" Chart: "));
    ASSERT_GT(Form->StatusText(0).size(), 22) << "a chart over 100 inches wide";
    int Checked = 0;
    for (QLabel *Panel : Form->statusBar()->findChildren<QLabel *>()) {
        // Labels with no text are skipped. Exactly two panels must have text, each at least as
        // wide as its text and never narrower than 125.
        if (Panel->text().isEmpty()) continue;
        ++Checked;
        EXPECT_GE(Panel->width(), QFontMetrics(Panel->font()).horizontalAdvance(Panel->text()))
            << Panel->text().toStdString();
        EXPECT_GE(Panel->width(), 125);
    }
    EXPECT_EQ(Checked, 2);
}
