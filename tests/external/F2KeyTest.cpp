// F2 in the main window: it edits the selected box in place; with no box selected it opens
// the lookup window; next to the forms suite the chart's F2 and Shift+F2 open the lookup
// window for people and firms. The context menu shows the key where it opens the lookup.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "FakeRecordset.h"
#include "TempXdgFolders.h"
#include "app/TMainForm.h"
#include "app/TMainFormActions.h"
#include "external/TfrmLookup.h"
#include "platform/PromptsScope.h"
#include "platform/ScriptedPrompts.h"

namespace {

struct F2Key : ::testing::Test {
    TempXdgFolders Xdg;
    QString OldCurrent = QDir::currentPath();
    ScriptedPrompts Script;
    PromptsScope Use{Script};
    FakeRecordset Staff{
        {"LastName", "FirstName", "Title", "Assignment", "FirmName", "FirmName", "Specialty",
         "SF330Location", "Worked", "ManagerID", "EmployeeID"},
        {{"Lee", "Ann", "PM", "Ops", "Acme", "Acme", "Civil", "Ohio", "2", "0", "1"}}};
    std::unique_ptr<TMainForm> Form;

    void SetUp() override { QDir::setCurrent(Xdg.Root()); }
    void TearDown() override {
        Form.reset();
        QDir::setCurrent(OldCurrent);
    }
    void Start(bool Suite) {
        if (Suite) {
            QFile File(Xdg.ConfigHome() + "/vemdo.ini");
            ASSERT_TRUE(File.open(QIODevice::WriteOnly));
            File.write("[General]\nFormPath=/forms\n");
        }
        Form = std::make_unique<TMainForm>(QStringList{});
        Form->resize(814, 564);
        Form->show();
    }
    TdxRankloom &Tree() { return *Form->Tree; }
    // As the keyboard delivers it: the window's shortcuts see the key before the widget.
    void Press(QWidget *Target, Qt::KeyboardModifiers Shift) {
        QApplication::setActiveWindow(Form.get());
        Target->setFocus();
        QTest::keyClick(Target, Qt::Key_F2, Shift);
    }
};

} // namespace

TEST_F(F2Key, EditsTheSelectedBoxOrOpensTheLookup) {
    enum Expect { Edits, Lookup, Nothing };
    struct Case {
        const char *Name;
        bool Suite;
        const char *Chart; // "" = empty chart
        bool Selected;
        Qt::KeyboardModifiers Shift;
        bool InChart; // pressed in the chart, or where the chart does not have the focus
        Expect What;
        bool Firms;
    };
    const Case Cases[] = {
        {"a box selected", false, "A(B)", true, Qt::NoModifier, true, Edits, false},
        {"a box selected, focus elsewhere", false, "A(B)", true, Qt::NoModifier, false, Edits,
         false},
        {"no box selected", false, "A(B)", false, Qt::NoModifier, true, Lookup, false},
        {"empty chart", false, "", false, Qt::NoModifier, true, Lookup, false},
        {"empty chart, focus elsewhere", false, "", false, Qt::NoModifier, false, Lookup, false},
        {"Shift+F2 outside the suite", false, "A", true, Qt::ShiftModifier, true, Nothing, false},
        {"suite, a box selected", true, "A(B)", true, Qt::NoModifier, true, Lookup, false},
        {"suite, Shift+F2: firms", true, "A(B)", true, Qt::ShiftModifier, true, Lookup, true},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        Start(C.Suite);
        if (*C.Chart) BuildTree(Tree(), nullptr, C.Chart);
        Tree().SetSelected(C.Selected ? Tree().Items(0) : nullptr);
        Press(C.InChart ? static_cast<QWidget *>(Form->Tree) : Form->ChartList(), C.Shift);
        EXPECT_EQ(Tree().IsEditing(), C.What == Edits);
        EXPECT_EQ(Form->LookupWindow() != nullptr, C.What == Lookup);
        if (C.What == Lookup) {
            EXPECT_EQ(Form->FirmsMode(), C.Firms);
        }
        Tree().HideEditor(false);
        Form.reset();
    }
    EXPECT_TRUE(Script.Records().empty()) << Script.Texts().join('\n').toStdString();
}

TEST_F(F2Key, TheContextMenuShowsF2WhereItOpensTheLookup) {
    for (const bool Suite : {false, true}) {
        Start(Suite);
        QAction *Lookup = Form->Actions().ResumesLookup;
        BuildTree(Tree(), nullptr, "A");
        Tree().SetSelected(Tree().Items(0));
        emit Form->ContextMenu()->aboutToShow();
        EXPECT_EQ(Lookup->shortcut().isEmpty(), !Suite) << Suite;
        Tree().SetSelected(nullptr);
        emit Form->ContextMenu()->aboutToShow();
        EXPECT_EQ(Lookup->shortcut(), QKeySequence(Qt::Key_F2)) << Suite;
        Form.reset();
    }
}
