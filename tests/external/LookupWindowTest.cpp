// The lookup window in the main window, driven as a user would, over a recording recordset
// that holds a small staff table.

#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSettings>

#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "FakeRecordset.h"
#include "TempXdgFolders.h"
#include "app/MainFormLookup.h"
#include "app/TMainForm.h"
#include "app/TMainFormActions.h"
#include "external/ExternalObjects.h"
#include "external/LookupRow.h"
#include "external/TLookupList.h"
#include "external/TLookupRows.h"
#include "external/TfrmLookup.h"
#include "platform/ClipboardText.h"
#include "platform/PromptsScope.h"
#include "platform/ScriptedPrompts.h"
#include "platform/UserSettings.h"

namespace {

const QVariant Null;

struct LookupWindow : ::testing::Test {
    TempXdgFolders Xdg;
    QString OldCurrent = QDir::currentPath();
    ScriptedPrompts Script;
    PromptsScope Use{Script};
    FakeRecordset Staff{{"LastName", "FirstName", "Title", "Assignment", "ManagerID", "EmployeeID"},
                        {{"Lee", "Ann", "Boss", "PM", "0", "1"},
                         {"O'Hara", "Bo", "Clerk", Null, "1", "2"},
                         {"Roe", "", "Analyst", "Data", "1", "3"},
                         {"Top", "Al", "Chief", Null, Null, "0"}}};
    std::unique_ptr<TMainForm> Form;

    void SetUp() override { QDir::setCurrent(Xdg.Root()); }
    void TearDown() override {
        Form.reset();
        QDir::setCurrent(OldCurrent);
    }
    void Start(const QByteArray &Ini = {}) {
        if (!Ini.isEmpty()) {
            QFile File(Xdg.ConfigHome() + "/vemdo.ini");
            ASSERT_TRUE(File.open(QIODevice::WriteOnly));
            File.write(Ini);
        }
        Form = std::make_unique<TMainForm>(QStringList{});
    }
    TfrmLookup &Window() {
        TfrmLookup *W = Form->LookupWindow();
        EXPECT_NE(W, nullptr);
        return *W;
    }
    TdxRankloom &Tree() { return *Form->Tree; }
    int RowOf(const QString &Last) {
        for (int I = 0; I < Window().RowCount(); ++I)
            if (LookupRow::Split(Window().Row(I))[0] == Last) return I;
        ADD_FAILURE() << "no row " << Last.toStdString();
        return -1;
    }
    int OpenCount() const {
        int N = 0;
        for (const QString &Line : Staff.Calls())
            if (Line.startsWith("Call Open(")) ++N;
        return N;
    }
    QString LastOpen() const {
        const QStringList Calls = Staff.Calls();
        for (qsizetype I = Calls.size() - 1; I >= 0; --I)
            if (Calls[I].startsWith("Call Open(")) return Calls[I];
        return {};
    }
    void PressInChart(int Key, Qt::KeyboardModifiers Shift) {
        QKeyEvent Press(QEvent::KeyPress, Key, Shift);
        QCoreApplication::sendEvent(Form->Tree, &Press);
    }
    static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(LookupWindow, OpensOnceWithThePeopleOfTheSampleLink) {
    Start();
    ASSERT_TRUE(Form->Actions().ResumesLookup->isEnabled());
    Form->Actions().ResumesLookup->trigger();
    TfrmLookup &W = Window();
    EXPECT_TRUE(W.isVisible());
    EXPECT_EQ(W.windowTitle(), "Lookup List");
    EXPECT_TRUE(W.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(W.Captions(), (QStringList{"Last", "First", "Title", "Assignment"}));
    EXPECT_EQ(W.RowCount(), 4);
    EXPECT_EQ(W.CurrentRow(), 0);
    for (QPushButton *B : {W.sb1, W.sb2, W.sb3})
        EXPECT_FALSE(B->isEnabled()) << B->text().toStdString();
    EXPECT_EQ(W.sb1->toolTip(), "Add to selected Node");
    EXPECT_EQ(W.sb2->toolTip(), "Replace selected Node");
    EXPECT_EQ(W.sb4->toolTip(), "Close Window");
    EXPECT_EQ(Staff.Calls().value(0),
              "Call Open(\"Select [LastName],[FirstName],[Title],[Assignment] FROM Staff order "
              "by [LastName]\", <object>)");

    // Opening again shows the same window without reading the source again; "Close" only
    // hides it, the close box frees it.
    W.sb4->click();
    EXPECT_FALSE(W.isVisible());
    Form->OpenLookup();
    EXPECT_EQ(Form->LookupWindow(), &W);
    EXPECT_TRUE(W.isVisible());
    EXPECT_EQ(OpenCount(), 1);
    W.close();
    Settle();
    EXPECT_EQ(Form->LookupWindow(), nullptr);
    EXPECT_FALSE(Tree().OnDragDrop);
}

TEST_F(LookupWindow, StoredLayoutIsAppliedAndKept) {
    {
        UserSettings Key;
        Key.WriteInteger("luTop", -40);
        Key.WriteInteger("luLeft", -5);
        Key.WriteInteger("luWidth", 300);
        Key.WriteInteger("luHeight", 150);
        Key.WriteInteger("luColumn1", 60);
        Key.WriteString("luColumn3", "wide"); // unreadable: the design width stays
        Key.WriteInteger("luIndex", 2);
    }
    Start();
    Form->OpenLookup();
    TfrmLookup &W = Window();
    EXPECT_EQ(W.pos(), QPoint(0, 0));
    EXPECT_EQ(W.size(), QSize(300, 150));
    EXPECT_EQ(W.Hdr->sectionSize(0), 60);
    EXPECT_EQ(W.Hdr->sectionSize(2), 100);
    EXPECT_EQ(W.SortColumn(), 2);
    EXPECT_TRUE(Staff.Calls().value(0).contains("order by [Title]"));
    // Applying the stored widths wrote none of them.
    EXPECT_FALSE(UserSettings().Contains("luColumn2"));

    W.Hdr->resizeSection(1, 70);
    UserSettings Key;
    EXPECT_EQ(Key.ReadInteger("luColumn1", 0), 60);
    EXPECT_EQ(Key.ReadInteger("luColumn2", 0), 70);
    EXPECT_EQ(Key.ReadInteger("luColumn3", 0), 100);

    // Buttons of 60 from the right edge, 6 apart, where they fit.
    W.resize(300, 150);
    EXPECT_EQ(W.sb4->x(), 300 - 60 - 12);
    EXPECT_EQ(W.sb3->x(), W.sb4->x() - 66);
    EXPECT_EQ(W.sb2->x(), W.sb3->x() - 66);
    EXPECT_EQ(W.sb1->x(), W.sb2->x() - 66);
    EXPECT_EQ(W.sb1->size(), QSize(60, 17));

    // Never smaller than 200 x 100. There four buttons of 60 would push "Add" out of the
    // window: each narrows to its caption, in the same order, none outside the window.
    W.resize(150, 80);
    EXPECT_EQ(W.size(), QSize(200, 100));
    EXPECT_EQ(W.sb4->geometry().right(), 200 - 12 - 1);
    int Left = 0;
    for (QPushButton *B : {W.sb1, W.sb2, W.sb3, W.sb4}) {
        const QString Caption = B->text();
        EXPECT_GE(B->x(), Left) << Caption.toStdString();
        EXPECT_GE(B->width(), B->fontMetrics().horizontalAdvance(Caption)) << Caption.toStdString();
        EXPECT_EQ(B->height(), 17);
        EXPECT_TRUE(B->isVisibleTo(&W));
        Left = B->geometry().right() + 1;
    }

    W.sb4->click(); // hiding writes the bounds
    UserSettings After;
    EXPECT_EQ(After.ReadInteger("luWidth", 0), 200);
    EXPECT_EQ(After.ReadInteger("luHeight", 0), 100);

    // A header click sorts by that column and remembers it.
    Form->OpenLookup();
    W.HeaderClick(1);
    EXPECT_EQ(UserSettings().ReadInteger("luIndex", 0), 1);
    EXPECT_TRUE(LastOpen().contains("order by [FirstName]"));
}

// A screen reader finds the list a table: the captions are its column headers and every
// value its own cell.
TEST_F(LookupWindow, ScreenReadersReadTheCaptionsAndTheCells) {
    Start();
    Form->OpenLookup();
    TfrmLookup &W = Window();
    QAccessibleInterface *List = QAccessible::queryAccessibleInterface(W.ListBox);
    ASSERT_NE(List, nullptr);
    QAccessibleTableInterface *Table = List->tableInterface();
    ASSERT_NE(Table, nullptr);
    ASSERT_EQ(Table->columnCount(), 4);
    EXPECT_EQ(Table->rowCount(), 4);
    QStringList Headers, Described;
    for (int I = 0; I < List->childCount(); ++I)
        if (QAccessibleInterface *Child = List->child(I);
            Child && Child->role() == QAccessible::ColumnHeader)
            Headers << Child->text(QAccessible::Name);
    for (int C = 0; C < 4; ++C)
        Described << Table->columnDescription(C);
    const QStringList Captions{"Last", "First", "Title", "Assignment"};
    EXPECT_EQ(Headers, Captions);
    EXPECT_EQ(Described, Captions);

    const struct {
        const char *Last;
        QStringList Cells;
    } Rows[] = {{"Lee", {"Lee", "Ann", "Boss", "PM"}}, {"O'Hara", {"O'Hara", "Bo", "Clerk", ""}}};
    for (const auto &R : Rows) {
        const int Row = RowOf(R.Last);
        QStringList Cells;
        for (int C = 0; C < 4; ++C) {
            QAccessibleInterface *Cell = Table->cellAt(Row, C);
            ASSERT_NE(Cell, nullptr) << R.Last << " " << C;
            EXPECT_EQ(Cell->role(), QAccessible::Cell);
            Cells << Cell->text(QAccessible::Name);
        }
        EXPECT_EQ(Cells, R.Cells) << R.Last;
    }
    // Rows of 17 under captions of 17, the columns as wide as the stored widths.
    EXPECT_EQ(W.Hdr->height(), TLookupList::HeaderHeight);
    EXPECT_EQ(W.ListBox->visualRect(W.Rows->index(1, 2)).size(), QSize(100, 17));
    // The copy key puts the row's node record on the clipboard, as a click does, not the
    // text of one cell.
    W.ListBox->setCurrentIndex(W.Rows->index(RowOf("Lee"), 2));
    ClipboardText::Clear();
    QKeyEvent Copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QCoreApplication::sendEvent(W.ListBox, &Copy);
    EXPECT_TRUE(ClipboardText::AsText().startsWith("Rankloom;3;"));
    EXPECT_TRUE(ClipboardText::AsText().contains("'Ann Lee\r\nBoss\r\nPM'"));
    // The whole row, value 5 and separators included, is still what a click turns into a box.
    EXPECT_EQ(LookupRow::Split(W.Row(RowOf("Lee")))[1], "Ann");
}

TEST_F(LookupWindow, ARowClickPutsTheRecordOnTheClipboardAndAddPastesIt) {
    Start();
    Form->OpenLookup();
    TfrmLookup &W = Window();
    W.ListBoxClick(RowOf("Lee"));
    const QFontMetrics M(Form->font());
    const int Width = std::max({M.horizontalAdvance("Ann Lee"), M.horizontalAdvance("Boss"),
                                M.horizontalAdvance("PM")}) +
                      24;
    const int Height = 3 * M.height() + 16;
    EXPECT_EQ(ClipboardText::AsText(), QString("Rankloom;3;%1;%2;clWhite;0;'Ann Lee\r\nBoss\r\nPM';"
                                               "-1;1;1;")
                                           .arg(Width)
                                           .arg(Height));
    EXPECT_TRUE(W.sb1->isEnabled());
    EXPECT_FALSE(W.sb2->isEnabled()); // nothing to replace in an empty chart
    EXPECT_TRUE(W.sb3->isEnabled());
    EXPECT_TRUE(W.ListBox->DragAllowed);

    W.sb1->click();
    ASSERT_EQ(Tree().Count(), 1);
    TdxOcNode *Top = Tree().GetFirstNode();
    EXPECT_EQ(Top->Text(), "Ann Lee\r\nBoss\r\nPM");
    EXPECT_EQ(Top->Width(), Width);
    EXPECT_EQ(Top->Height(), Height);
    EXPECT_TRUE(Form->Modified());
    EXPECT_TRUE(ClipboardText::AsText().isEmpty());

    // A name with a quote survives the record; Replace rewrites the selected box.
    Tree().SetSelected(Top);
    W.ListBoxClick(RowOf("O'Hara"));
    EXPECT_TRUE(W.sb2->isEnabled());
    W.sb1->click();
    EXPECT_EQ(Top->GetFirstChild()->Text(), "Bo O'Hara\r\nClerk");
    Tree().SetSelected(Top);
    Form->SetModified(false);
    W.ListBoxClick(RowOf("Roe"));
    W.sb2->click();
    EXPECT_EQ(Top->Text(), " Roe\r\nAnalyst\r\nData");
    EXPECT_EQ(Top->Height(), 3 * M.height() + 16);
    EXPECT_TRUE(Form->Modified());
    EXPECT_FALSE(W.sb1->isEnabled());
    EXPECT_FALSE(W.sb2->isEnabled());
}

TEST_F(LookupWindow, DroppingARowOnABox) {
    Start();
    BuildTree(Tree(), nullptr, "Boss(Ann)");
    Tree().resize(600, 400);
    Tree().FullExpand();
    Form->OpenLookup();
    TfrmLookup &W = Window();
    W.ListBoxClick(RowOf("Roe"));
    Form->LookupSide().ArmLookupDrop(true); // as the window's activation does
    TdxOcNode *Ann = NodeNamed(Tree(), "Ann");
    const QPoint At = Tree().NodeRect(Ann).ToQRect().center();
    // Only the list's rows are taken.
    EXPECT_FALSE(Tree().DragOver(&Tree(), At.x(), At.y(), dsDragMove));
    ASSERT_TRUE(Tree().DragOver(W.ListBox, At.x(), At.y(), dsDragMove));
    EXPECT_EQ(Tree().Selected(), Ann);
    Tree().DragDrop(W.ListBox, At.x(), At.y());
    ASSERT_EQ(Ann->Count(), 1);
    EXPECT_EQ(Ann->GetFirstChild()->Text(), " Roe\r\nAnalyst\r\nData");
    EXPECT_TRUE(Ann->Expanded());
    EXPECT_TRUE(ClipboardText::AsText().isEmpty());
    EXPECT_FALSE(W.sb1->isEnabled());
    EXPECT_FALSE(W.sb2->isEnabled());
    EXPECT_TRUE(Form->Modified());
}

TEST_F(LookupWindow, AutoGenBuildsTheChartAndClosesTheWindow) {
    Start();
    Staff.SortBy = {"ManagerID", "EmployeeID", "LastName"};
    Form->OpenLookup();
    TfrmLookup &W = Window();
    // The top person reports to nobody: the new chart stays empty and the window open.
    W.ListBoxClick(RowOf("Top"));
    Script.Answer(mrOk);
    W.sb3->click();
    Settle();
    ASSERT_EQ(Form->LookupWindow(), &W);
    EXPECT_EQ(Script.Texts(), QStringList{"Sorry - This person does not report to anyone."});
    EXPECT_EQ(Tree().Count(), 0);
    EXPECT_TRUE(LastOpen().contains("where [ManagerID] IS NOT NULL"));

    W.ListBoxClick(RowOf("Lee"));
    W.sb3->click();
    Settle();
    EXPECT_EQ(Form->LookupWindow(), nullptr);
    ASSERT_EQ(Tree().Count(), 3);
    TdxOcNode *Top = Tree().GetFirstNode();
    EXPECT_EQ(Top->Text(), "Lee\r\nAnn\r\nBoss\r\nPM");
    EXPECT_EQ(Top->Count(), 2);
    EXPECT_EQ(Top->GetFirstChild()->Text(), "O'Hara\r\nBo\r\nClerk");
    EXPECT_TRUE(Form->Modified());
    EXPECT_TRUE(ClipboardText::AsText().isEmpty());
}

// Outlook as the source: the contacts file is asked for while none is kept, or while the one
// kept is gone; the answer is kept; declining leaves an empty list and asks nothing more.
TEST_F(LookupWindow, OutlookAsksForTheContactsFileItHasNot) {
    RegisterExternalObjects();
    {
        UserSettings Key;
        Key.WriteString("ExternalLink/DataSource", "Microsoft Outlook");
        Key.WriteString("ExternalLink/DisplayField1", "LastName");
        Key.WriteString("ExternalLink/DisplayField2", "FirstName");
        Key.WriteString("ExternalLink/DisplayField3", "JobTitle");
    }
    const QString Contacts = RANKLOOM_FIXTURES "/vcard/contacts-3.0.vcf";
    const QString Gone = Xdg.Root() + "/moved/contacts.vcf";
    auto Kept = [] { return UserSettings().ReadString(UserSettings::ContactsFile); };

    Script.AnswerCancel();
    Start();
    Form->Actions().ResumesLookup->trigger();
    TfrmLookup &W = Window();
    EXPECT_EQ(W.RowCount(), 0);
    EXPECT_FALSE(UserSettings().Contains(UserSettings::ContactsFile));
    ASSERT_EQ(Script.Records().size(), 1u);
    const TPromptRecord &Asked = Script.Records()[0];
    EXPECT_EQ(Asked.Kind, pkOpen);
    EXPECT_EQ(Asked.Caption, "Select Contacts File");
    EXPECT_TRUE(Asked.File.Filter.startsWith("vCard Files (*.vcf)|*.vcf"))
        << Asked.File.Filter.toStdString();

    // Chosen on the next reading: the contacts are shown and the file is kept.
    Script.AnswerText(Contacts);
    W.HeaderClick(0);
    ASSERT_EQ(W.RowCount(), 2);
    EXPECT_EQ(LookupRow::Split(W.Row(0))[0], "Okafor");
    EXPECT_EQ(LookupRow::Split(W.Row(0))[2], "Chief Executive Officer");
    EXPECT_EQ(LookupRow::Split(W.Row(1))[1], "Ann");
    EXPECT_EQ(Kept(), Contacts);
    W.HeaderClick(1);
    EXPECT_EQ(W.RowCount(), 2);
    EXPECT_EQ(Script.Records().size(), 2u);

    // A kept file that has gone is asked for again, from its folder; declining keeps the
    // setting as it was.
    UserSettings().WriteString(UserSettings::ContactsFile, Gone);
    Script.AnswerCancel();
    W.HeaderClick(0);
    EXPECT_EQ(W.RowCount(), 0);
    ASSERT_EQ(Script.Records().size(), 3u);
    EXPECT_EQ(Script.Records()[2].File.InitialDir, Xdg.Root() + "/moved");
    EXPECT_EQ(Kept(), Gone);
    EXPECT_EQ(Script.PendingAnswers(), 0);
}

TEST_F(LookupWindow, SuiteKeysChooseFirmsOrPeople) {
    FakeRecordset Suite({"LastName", "FirstName", "Title", "Assignment", "FirmName", "FirmName",
                         "Specialty", "SF330Location", "Worked"},
                        {{"Lee", "Ann", "PM", "Ops", "Acme", "Acme", "Civil", "Ohio", "2"}});
    Start("[General]\nFormPath=/forms\n");
    ASSERT_TRUE(Form->windowTitle().startsWith("Vemdo"));
    PressInChart(Qt::Key_F2, Qt::NoModifier);
    TfrmLookup &W = Window();
    EXPECT_FALSE(Form->FirmsMode());
    EXPECT_EQ(W.Captions().value(0), "Last");
    EXPECT_EQ(Suite.Calls().value(1),
              "Call Open(\"Select * from Resumes order by LastName\", \"Pellwick\")");
    // Shift+F2 switches to firms: the open window keeps its list and captions until a
    // header click reads the firms.
    PressInChart(Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_TRUE(Form->FirmsMode());
    EXPECT_EQ(Form->LookupWindow(), &W);
    EXPECT_EQ(W.Captions().value(0), "Last");
    W.HeaderClick(0);
    EXPECT_TRUE(Suite.Calls().contains(
        "Call Open(\"Select * from Firms order by FirmName\", \"Pellwick\")"))
        << Suite.Calls().join('\n').toStdString();
    // Firms never offer generation, which needs the external link's relation.
    W.ListBoxClick(0);
    EXPECT_FALSE(W.sb3->isEnabled());
}

} // namespace
