// The main window's commands as actions: one object per command behind the tool bar, the
// menus and the context menu, each with its picture, and the menus laid out as users know them.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "MainFormFixture.h"
#include "TempXdgFolders.h"
#include "app/TMainForm.h"
#include "app/TfrmWeb.h"
#include "platform/ClipboardText.h"
#include "platform/PromptsScope.h"
#include "platform/ScriptedPrompts.h"

namespace {

struct MainFormActions : MainFormFixture {
    const TMainFormActions &A() { return Form->Actions(); }
    QMenu *MainMenu(int Index) { return Form->menuBar()->actions().at(Index)->menu(); }
    QToolButton *ButtonOf(QAction *Action) {
        for (QToolButton *B : Form->findChildren<QToolButton *>())
            if (B->defaultAction() == Action) return B;
        return nullptr;
    }
    // Opens and closes a menu the way the user's click does, running its handlers.
    void OpenAndClose(QMenu *Menu) {
        emit Menu->aboutToShow();
        emit Menu->aboutToHide();
    }
    void OpenContextMenu() {
        emit Tree().customContextMenuRequested(QPoint(5, 5));
        Form->ContextMenu()->hide();
    }
};

// "Caption", "Caption F2" for a shortcut, "Caption #1" for a tag, "(...)" when hidden, "-" for
// a separator, "{...}" for a submenu.
QString Describe(const QMenu *Menu) {
    QStringList Items;
    for (const QAction *A : Menu->actions()) {
        QString T = A->isSeparator() ? QStringLiteral("-") : A->text();
        if (!A->shortcut().isEmpty()) T += " " + A->shortcut().toString();
        if (A->data().isValid()) T += " #" + A->data().toString();
        if (A->menu()) T += " {" + Describe(A->menu()) + "}";
        Items << (A->isVisible() ? T : "(" + T + ")");
    }
    return Items.join(", ");
}

TEST_F(MainFormActions, MenusHoldTheirItemsInOrder) {
    const QString Shapes = "{Rectangle #0, Round Rect #1, Ellipse #2, Diamond #3}";
    const struct {
        const QMenu *Menu;
        QString Items;
    } Cases[] = {
        {MainMenu(0), "New Chart, Open Chart..., Save Chart, Save Chart As..., -, Print, Printer "
                      "Setup, Options, Export {Word, BMP #1, JPEG #2}, -, E&xit"},
        {MainMenu(1), "Add Node, Add Child Node, -, Edit Node F2, Copy Node, Paste Node, Delete "
                      "Node, -, Shape " +
                          Shapes + ", Properties"},
        {MainMenu(2), "Full Expand, Full Collapse, -, Zoom, Rotated, Compact layout, Animated, 3D"},
        {Form->ContextMenu(),
         "Copy Node, Paste Node, -, Copy Chart (BMP) #1, Copy Chart (JPEG) #2, -, Make Assistant, "
         "-, Full Expand, Full Collapse, -, Shape " +
             Shapes +
             ", Zoom, Rotated, Compact layout, Animated, 3D, -, Node Properties, Options..., (-), "
             "Resumes Lookup "
             "F2, (External Lookup F3), External Setup F4, Link To... F5, (Employees #7)"},
        {Form->ExportMenu(), "Export to Word, Export to PDF, Export to BMP #1, Export to JPEG #2"},
    };
    for (const auto &C : Cases)
        EXPECT_EQ(Describe(C.Menu), C.Items);
    EXPECT_EQ(Form->menuBar()->actions().at(3), A().Help);
}

TEST_F(MainFormActions, EveryCommandHasAPictureAndTheToolBarShowsTheSameActions) {
    for (QAction *Action : Form->findChildren<QAction *>(Qt::FindDirectChildrenOnly)) {
        // The menu bar shows a picture instead of the caption, so its item has none.
        if (Action->isSeparator() || Form->menuBar()->actions().contains(Action)) continue;
        EXPECT_FALSE(Action->icon().isNull()) << Action->text().toStdString();
        EXPECT_FALSE(Action->icon().pixmap(16).isNull()) << Action->text().toStdString();
    }
    // The hints stay what they were; each is the action's own, so menus and buttons agree.
    const struct {
        QAction *Action;
        const char *Hint;
    } Buttons[] = {
        {A().AddNode, "Add Node"},
        {A().AddChildNode, "Add Child Node"},
        {A().EditNode, "Edit Node"},
        {A().CopyNode, "Copy Node"},
        {A().PasteNode, "Paste Node"},
        {A().DeleteNode, "Delete Node"},
        {A().FullExpand, "Full Expand"},
        {A().FullCollapse, "Full Collapse"},
        {A().Zoom, "Zoom"},
        {A().Rotated, "Rotated"},
        {A().NewChart, "New Chart (Right-click for Open Dialog)"},
        {A().PropertiesWindow, "Node Properties"},
        {A().Compact, "Compact layout"},
    };
    for (const auto &B : Buttons) {
        QToolButton *Button = ButtonOf(B.Action);
        ASSERT_NE(Button, nullptr) << B.Hint;
        EXPECT_EQ(Button->toolTip(), B.Hint);
    }
    EXPECT_TRUE(MainMenu(1)->actions().contains(A().CopyNode));
    EXPECT_TRUE(Form->ContextMenu()->actions().contains(A().CopyNode));
}

TEST_F(MainFormActions, AMenuDisablesItsItemsOnlyWhileItIsOpen) {
    // Nothing selected: the menus grey out what needs a node, the tool bar keeps working.
    ClipboardText::SetText("not a Rankloom; record");
    OpenAndClose(MainMenu(1));
    OpenAndClose(MainMenu(2));
    OpenContextMenu();
    for (QAction *Action :
         {A().EditNode, A().CopyNode, A().DeleteNode, A().FullExpand, A().FullCollapse}) {
        EXPECT_TRUE(Action->isEnabled()) << Action->text().toStdString();
        EXPECT_TRUE(ButtonOf(Action)->isEnabled()) << Action->text().toStdString();
    }
    EXPECT_FALSE(A().PasteNode->isEnabled()); // no records on the clipboard
    ButtonOf(A().AddNode)->click();
    EXPECT_EQ(Tree().Count(), 1);

    emit MainMenu(1)->aboutToShow(); // while open, the menu's own rules hold
    Tree().SetSelected(nullptr);
    emit MainMenu(1)->aboutToShow();
    EXPECT_FALSE(A().EditNode->isEnabled());
    emit MainMenu(1)->aboutToHide();
    EXPECT_TRUE(A().EditNode->isEnabled());
}

TEST_F(MainFormActions, SwitchesFollowTheChartFromEveryPlace) {
    ButtonOf(A().Zoom)->click();
    EXPECT_TRUE(Tree().Zoom());
    EXPECT_TRUE(A().Zoom->isChecked());
    A().Zoom->trigger(); // the context menu's item, the same action
    EXPECT_FALSE(Tree().Zoom());
    EXPECT_FALSE(ButtonOf(A().Zoom)->isChecked());

    // A check mark that fell behind the chart still makes the next click invert the chart.
    Tree().SetRotated(true);
    A().Rotated->trigger();
    EXPECT_FALSE(Tree().Rotated());
    EXPECT_FALSE(A().Rotated->isChecked());

    // The compact layout is kept with the chart: switching it is a change to save.
    Form->SetModified(false);
    A().Compact->trigger();
    EXPECT_TRUE(Tree().Compact());
    EXPECT_TRUE(A().Compact->isChecked());
    EXPECT_TRUE(Form->Modified());

    A().ThreeD->trigger();
    EXPECT_FALSE(Tree().Options() & ocRect3D);
    OpenAndClose(MainMenu(2));
    EXPECT_FALSE(A().ThreeD->isChecked());
    EXPECT_TRUE(A().Animated->isChecked());
}

TEST_F(MainFormActions, SaveIsOneCommandForTheButtonAndTheMenu) {
    EXPECT_FALSE(A().SaveChart->isEnabled());
    BuildTree(Tree(), nullptr, "Boss(Ann)");
    Form->SetModified(true);
    EXPECT_TRUE(A().SaveChart->isEnabled());
    Script.AnswerText("Menu Saved");
    A().SaveChart->trigger();
    EXPECT_TRUE(QFile::exists(Form->ChartFolder + "/Menu Saved.org"));
    EXPECT_FALSE(Form->Modified());
    EXPECT_FALSE(A().SaveChart->isEnabled());
    // Saving enabled the Print button, and with it the menu's "Print".
    EXPECT_TRUE(A().Print->isEnabled());
}

TEST_F(MainFormActions, TheSuiteOffersTheFirmLookupWithoutAKey) {
    Form.reset();
    QFile Ini(Xdg.ConfigHome() + "/vemdo.ini");
    ASSERT_TRUE(Ini.open(QIODevice::WriteOnly));
    Ini.write("[General]\nFormPath=/opt/vemdo/forms\n");
    Ini.close();
    Form = std::make_unique<TMainForm>(QStringList{});
    ASSERT_TRUE(Form->windowTitle().startsWith("Vemdo "));
    OpenContextMenu();
    EXPECT_TRUE(A().ExternalLookup->isVisible());
    EXPECT_EQ(A().ExternalLookup->text(), "Firms Lookup");
    EXPECT_TRUE(A().ExternalLookup->shortcut().isEmpty());
    // The link set-up is shown: it points the lookup at a database of one's own.
    EXPECT_TRUE(A().ExternalSetup->isVisible());
    EXPECT_TRUE(A().ExternalSetup->isEnabled());
}

TEST_F(MainFormActions, LinkKeysOpenTheLinkWindowPastTheHiddenCommands) {
    BuildTree(Tree(), nullptr, "Boss");
    Tree().SetSelected(Tree().GetFirstNode());
    Form->show();
    // F4 is also the key of the hidden "External Setup", F5 the key of "Link To...".
    for (Qt::Key Key : {Qt::Key_F4, Qt::Key_F5}) {
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        Tree().setFocus();
        bool Opened = false;
        QTimer::singleShot(0, [&] {
            if (auto *Web = qobject_cast<TfrmWeb *>(QApplication::activeModalWidget())) {
                Opened = true;
                Web->reject();
            }
        });
        QTest::keyClick(&Tree(), Key);
        EXPECT_TRUE(Opened) << QKeySequence(Key).toString().toStdString();
    }
}

} // namespace
