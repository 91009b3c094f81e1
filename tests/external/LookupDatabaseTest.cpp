// The lookup window and chart generation against real databases through ODBC: the sample
// staff database a new user starts with (SQLite), and a PostgreSQL server.

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QSet>

#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "TempXdgFolders.h"
#include "app/MainFormLookup.h"
#include "app/TMainForm.h"
#include "app/TMainFormActions.h"
#include "external/ExternalObjects.h"
#include "external/LookupRow.h"
#include "external/OdbcCatalog.h"
#include "external/SampleStaffDatabase.h"
#include "external/TLookupList.h"
#include "external/TfrmLookup.h"
#include "platform/ClipboardText.h"
#include "platform/PromptsScope.h"
#include "platform/ScriptedPrompts.h"
#include "support/TempOdbcIni.h"
#include "support/TestPostgres.h"

namespace {

struct LookupDatabase : ::testing::Test {
    TempXdgFolders Xdg;
    TempOdbcIni Odbc;
    QString OldCurrent = QDir::currentPath();
    ScriptedPrompts Script;
    PromptsScope Use{Script};
    std::unique_ptr<TMainForm> Form;

    void SetUp() override {
        RegisterExternalObjects();
        QDir::setCurrent(Xdg.Root());
    }
    void TearDown() override {
        Form.reset();
        QDir::setCurrent(OldCurrent);
    }
    TfrmLookup &Window() {
        TfrmLookup *W = Form->LookupWindow();
        EXPECT_NE(W, nullptr);
        return *W;
    }
    int RowOf(const QString &Last) {
        for (int I = 0; I < Window().RowCount(); ++I)
            if (LookupRow::Split(Window().Row(I))[0] == Last) return I;
        ADD_FAILURE() << "no row " << Last.toStdString();
        return -1;
    }
    // Every box's first line, each once: nobody is left out or made twice.
    static QSet<QString> Names(TdxOcChart &Chart, int &Boxes) {
        QSet<QString> Out;
        Boxes = 0;
        for (TdxOcNode *N = Chart.GetFirstNode(); N; N = N->GetNext()) {
            ++Boxes;
            Out << QString::fromUtf8(N->Text()).section("\r\n", 0, 0);
        }
        return Out;
    }
};

TEST_F(LookupDatabase, ANewUserLooksUpTheSampleStaffAndGeneratesAChart) {
    SampleStaffDatabase::EnsureDataSource(); // as the program does at start
    Form = std::make_unique<TMainForm>(QStringList{});
    Form->Actions().ResumesLookup->trigger();
    TfrmLookup &W = Window();
    ASSERT_GE(W.RowCount(), 150) << Script.Texts().join("|").toStdString();
    EXPECT_TRUE(Script.Records().empty());
    // Sorted by last name, four values each.
    const LookupRow::Values First = LookupRow::Split(W.Row(0));
    const LookupRow::Values Second = LookupRow::Split(W.Row(1));
    EXPECT_LE(First[0], Second[0]);
    EXPECT_FALSE(First[2].isEmpty());
    EXPECT_EQ(W.Row(0).count(QChar(4)), 1);

    // A row dropped on the empty chart becomes its first box.
    W.ListBoxClick(RowOf("Lindqvist"));
    Form->LookupSide().ArmLookupDrop(true);
    ASSERT_TRUE(Form->Tree->DragOver(W.ListBox, 10, 10, dsDragMove));
    Form->Tree->DragDrop(W.ListBox, 10, 10);
    ASSERT_EQ(Form->Tree->Count(), 1);
    EXPECT_TRUE(Form->Tree->GetFirstNode()->Text().startsWith("Viktor Lindqvist\r\nChief "
                                                              "Operating Officer"));

    // Generation from the top person holds everyone, each once; the dropped box was part of
    // a chart with changes, so the user is asked first.
    Script.Answer(mrNo);
    const int People = W.RowCount();
    W.ListBoxClick(RowOf("Okafor"));
    W.sb3->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Script.Texts(), QStringList{"Do you want to save this chart?"});
    EXPECT_EQ(Form->LookupWindow(), nullptr);
    ASSERT_EQ(Form->Tree->Items(0), Form->Tree->GetFirstNode());
    EXPECT_EQ(Form->Tree->GetFirstNode()->GetNextSibling(), nullptr);
    int Boxes = 0;
    const QSet<QString> Seen = Names(*Form->Tree, Boxes);
    EXPECT_EQ(Boxes, People);
    EXPECT_EQ(Seen.size(), Boxes);
    EXPECT_TRUE(Form->Modified());
}

TEST_F(LookupDatabase, TheSampleStaffCatalogue) {
    SampleStaffDatabase::EnsureDataSource();
    TExternalLink Link;
    Link.Load();
    const QStringList Tables = OdbcCatalog::Tables(Link);
    EXPECT_TRUE(Tables.contains("Staff")) << Tables.join(",").toStdString();
    const QStringList Columns = OdbcCatalog::Columns(Link, "Staff");
    for (const char *C : {"EmployeeID", "LastName", "ManagerID"})
        EXPECT_TRUE(Columns.contains(C)) << Columns.join(",").toStdString();
    const auto Quotes = OdbcCatalog::Quotes(Link);
    EXPECT_FALSE(Quotes.first.isEmpty());
}

// A server that needs a login: the people come after the login dialog; generation keeps the
// login and places everyone under their own manager whatever the order of the keys.
TEST_F(LookupDatabase, PostgreSqlWithALogin) {
    TestPostgres &Pg = TestPostgres::Shared();
    ASSERT_TRUE(Pg.IsRunning()) << Pg.Error().toStdString();
    ASSERT_TRUE(
        Pg.Execute("DROP TABLE IF EXISTS people;"
                   "CREATE TABLE people (id TEXT, boss TEXT, last TEXT, first TEXT, title TEXT);"
                   "INSERT INTO people VALUES ('9', '0', 'Mid', 'Kim', 'Head & Chair'),"
                   " ('1', '9', 'Anna', 'A', 'Clerk'), ('2', '9', 'Ann', 'B', 'Clerk'),"
                   " ('3', '2', 'Kid', NULL, NULL), ('8', '0', 'Peer', 'P', 'Head'),"
                   " ('4', '8', 'PeerKid', 'Q', NULL), ('0', NULL, 'Top', 'T', 'Board');"));
    Pg.AddDataSource(Odbc, "PgStaff");
    TExternalLink Link;
    Link.DataSource = "PgStaff";
    Link.TableName = "people";
    Link.DisplayField1 = "last";
    Link.DisplayField2 = "first";
    Link.DisplayField3 = "title";
    Link.ReportsToField = "boss";
    Link.KeyField = "id";
    Link.OpenQuote = Link.CloseQuote = "\"";
    ASSERT_TRUE(Link.Save());

    Form = std::make_unique<TMainForm>(QStringList{});
    QStringList Asked;
    Form->LookupSide().Login = [&Asked](const QString &Source, QString &User, QString &Password) {
        Asked << Source;
        User = TestPostgres::User;
        Password = TestPostgres::Password;
        return true;
    };
    Form->OpenLookup();
    TfrmLookup &W = Window();
    EXPECT_EQ(Asked, QStringList{"PgStaff"});
    ASSERT_EQ(W.RowCount(), 7) << Script.Texts().join("|").toStdString();
    EXPECT_EQ(LookupRow::Split(W.Row(0))[0], "Ann");

    W.ListBoxClick(RowOf("Mid"));
    EXPECT_TRUE(W.sb3->isEnabled());
    W.sb3->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Script.Records().empty()) << Script.Texts().join("|").toStdString();
    EXPECT_EQ(Asked.size(), 1);        // the login of this run is kept
    ASSERT_EQ(Form->Tree->Count(), 4); // no peer, nobody from above
    TdxOcNode *Mid = Form->Tree->GetFirstNode();
    EXPECT_EQ(Mid->GetNextSibling(), nullptr);
    EXPECT_EQ(Mid->Text(), "Mid\r\nKim\r\nHead && Chair");
    ASSERT_EQ(Mid->Count(), 2);
    EXPECT_EQ(Mid->Items(0)->Text(), "Anna\r\nA\r\nClerk");
    EXPECT_EQ(Mid->Items(1)->Text(), "Ann\r\nB\r\nClerk");
    ASSERT_EQ(Mid->Items(1)->Count(), 1);
    EXPECT_EQ(Mid->Items(1)->Items(0)->Text(), "Kid");
    EXPECT_EQ(Mid->Items(0)->Count(), 0);
}

// A link stored with the quote characters "[" and "]" (the setting's default) on a server
// where they are a syntax error: names are quoted as the server's own driver quotes them,
// also names with blanks, capitals and quotes inside.
TEST_F(LookupDatabase, PostgreSqlNamesAreQuotedAsItsDriverQuotesThem) {
    TestPostgres &Pg = TestPostgres::Shared();
    ASSERT_TRUE(Pg.IsRunning()) << Pg.Error().toStdString();
    ASSERT_TRUE(Pg.Execute(
        "DROP TABLE IF EXISTS \"Staff List\";"
        "CREATE TABLE \"Staff List\" (id TEXT, boss TEXT, \"Last Name\" TEXT, first TEXT,"
        " \"Job \"\"Title\"\"\" TEXT);"
        "INSERT INTO \"Staff List\" VALUES ('1', NULL, 'Okafor', 'Ruth', 'Director'),"
        " ('2', '1', 'Lund', 'Cy', 'Analyst'), ('3', '1', 'Marsh', 'Bo', 'Clerk'),"
        " ('4', '2', 'Vos', 'Lena', NULL);"));
    Pg.AddDataSourceWithLogin(Odbc, "PgList");
    TExternalLink Link;
    Link.DataSource = "PgList";
    Link.TableName = "Staff List";
    Link.DisplayField1 = "Last Name";
    Link.DisplayField2 = "first";
    Link.DisplayField3 = "Job \"Title\"";
    Link.ReportsToField = "boss";
    Link.KeyField = "id";
    ASSERT_EQ(Link.OpenQuote, "[");
    ASSERT_TRUE(Link.Save());

    Form = std::make_unique<TMainForm>(QStringList{});
    Form->OpenLookup();
    TfrmLookup &W = Window();
    EXPECT_TRUE(Script.Records().empty()) << Script.Texts().join("|").toStdString();
    ASSERT_EQ(W.RowCount(), 4);
    EXPECT_EQ(W.Row(0), LookupRow::Compose({"Lund", "Cy", "Analyst", ""}, 4));
    // Sorted by the column with quotes in its name.
    W.HeaderClick(2);
    EXPECT_TRUE(Script.Records().empty()) << Script.Texts().join("|").toStdString();
    ASSERT_EQ(W.RowCount(), 4);
    EXPECT_EQ(LookupRow::Split(W.Row(0))[2], "Analyst");
    EXPECT_EQ(LookupRow::Split(W.Row(2))[2], "Director");

    // Generation reads the same names.
    W.ListBoxClick(RowOf("Lund"));
    W.sb3->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Script.Records().empty()) << Script.Texts().join("|").toStdString();
    ASSERT_EQ(Form->Tree->Count(), 2);
    EXPECT_EQ(Form->Tree->GetFirstNode()->Items(0)->Text(), "Vos\r\nLena");
}

} // namespace
