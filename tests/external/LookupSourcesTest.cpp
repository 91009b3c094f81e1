// The rows of the lookup list from each source, over recording automation objects.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FakeRecordset.h"
#include "TempXdgFolders.h"
#include "TestLookupHost.h"
#include "external/LookupRow.h"
#include "external/LookupSources.h"
#include "platform/PromptsScope.h"
#include "platform/ScriptedPrompts.h"
#include "platform/UserSettings.h"

namespace {

// A null QVariant is what the fake recordsets give for an SQL NULL field; the expected rows show
// it as an empty value.
const QVariant Null;

// Only the first five values are copied, and the separator count follows the list length. For
// example, Row({"Lee","Ann","",""}) gives "Lee\1Ann\2\3\4", with no fifth separator.
QString Row(QStringList Values) {
    LookupRow::Values V;
    for (int I = 0; I < Values.size() && I < 5; ++I)
        V[static_cast<size_t>(I)] = Values[I];
    return LookupRow::Compose(V, static_cast<int>(Values.size()));
}

// Every test starts from a link with three display fields on data source and table "Staff".
// Prompts shown during the test are recorded in Script and answered from the answers queued on it.
struct Sources : ::testing::Test {
    TestLookupHost Host;
    ScriptedPrompts Script;
    PromptsScope Use{Script};
    QStringList Rows;

    void SetUp() override {
        TExternalLink &L = Host.LinkInUse;
        L.DataSource = "Staff";
        L.TableName = "Staff";
        L.DisplayField1 = "Last";
        L.DisplayField2 = "First";
        L.DisplayField3 = "Title";
    }
};

// The second argument of FillList picks the sort column: 1 sorts by the second display field,
// [First].
TEST_F(Sources, ExternalDatabaseRowsAndQuery) {
    FakeRecordset T({"Last", "First", "Title"},
                    {{" Lee ", "Ann", Null}, {"Roe", "", "Chief & Co"}});
    Host.LinkInUse.TableName = "Staff List";
    LookupSources::FillList(Host, 1, Rows);
    // Values are trimmed; a missing fourth column still gets its separator.
    EXPECT_EQ(Rows, (QStringList{Row({"Lee", "Ann", "", ""}), Row({"Roe", "", "Chief & Co", ""})}));
    // Every field and the table name are wrapped in the link's brackets, which keeps the blank in
    // "Staff List" inside one name.
    EXPECT_EQ(T.Calls().value(0),
              "Call Open(\"Select [Last],[First],[Title] FROM [Staff List] order by [First]\", "
              "<object>)");
    // The first attempt connects with an empty user and password.
    EXPECT_EQ(T.ConnectionCalls(), QStringList{"Call Open(\"Data Source=Staff\", \"\", \"\")"});
    // The status panels say what happens and are cleared at the end.
    EXPECT_EQ(Host.StatusLog.front(), (QStringList{"2", "Linking"}));
    EXPECT_EQ(Host.Status[2], "");
    EXPECT_EQ(Host.Status[3], "");
}

TEST_F(Sources, OnlyTheFirstDisplayFieldSet) {
    TExternalLink &L = Host.LinkInUse;
    L.DisplayField2.clear();
    L.DisplayField3.clear();
    FakeRecordset T({"Last"}, {{"Lee"}});
    // A stored sort column whose field is not set sorts by the first column.
    LookupSources::FillList(Host, 3, Rows);
    EXPECT_EQ(Rows, QStringList{Row({"Lee", "", "", ""})});
    EXPECT_EQ(T.Calls().value(0),
              "Call Open(\"Select [Last] FROM Staff order by [Last]\", <object>)");
}

TEST_F(Sources, ConnectionErrorIsShownAndLeavesNoRows) {
    FakeRecordset T({"Last"}, {{"Lee"}});
    // This failure text is not a password refusal, so no login is asked for. The queued mrOk
    // dismisses the error dialog.
    T.ConnectionFailures << "[unixODBC][Driver Manager]Data source name not found";
    Script.Answer(mrOk);
    LookupSources::FillList(Host, 0, Rows);
    EXPECT_TRUE(Rows.isEmpty());
    ASSERT_EQ(Script.Records().size(), 1u);
    EXPECT_EQ(Script.Records()[0].Text, "Datasource Connection Error:\n\n[unixODBC][Driver "
                                        "Manager]Data source name not found");
    EXPECT_EQ(Script.Records()[0].Type, mtError);
    EXPECT_TRUE(Host.LoginAskedFor.isEmpty());
}

// A password refusal asks the host for a login for the data source, then connects again with the
// user and password it gave.
TEST_F(Sources, ARefusedLoginAsksForUserAndPasswordAndTriesAgain) {
    FakeRecordset T({"Last", "First", "Title"}, {{"Lee", "Ann", "Boss"}});
    T.ConnectionFailures << "FATAL:  password authentication failed for user \"x\"";
    Host.Logins = {{"pat", "s3cret"}};
    LookupSources::FillList(Host, 0, Rows);
    EXPECT_EQ(Host.LoginAskedFor, QStringList{"Staff"});
    EXPECT_EQ(Rows.size(), 1);
    EXPECT_EQ(T.ConnectionCalls().last(), "Call Open(\"Data Source=Staff\", \"pat\", \"s3cret\")");
    // Cancelling the login reports the refusal.
    Rows.clear();
    // The credentials are cleared so that the second run does not connect with the stored login.
    Host.LinkInUse.UserName.clear();
    Host.LinkInUse.Password.clear();
    T.ConnectionFailures << "FATAL:  password authentication failed for user \"x\"";
    Script.Answer(mrOk);
    LookupSources::FillList(Host, 0, Rows);
    EXPECT_TRUE(Rows.isEmpty());
    EXPECT_EQ(Script.Texts(), QStringList{"Datasource Connection Error:\n\nFATAL:  password "
                                          "authentication failed for user \"x\""});
}

// In suite mode the whole Resumes table is read with "Pellwick" passed to Open, and the sort index
// has no effect on the query.
TEST_F(Sources, SuiteDatabasePeopleAndFirms) {
    Host.Suite = true;
    FakeRecordset People({"LastName", "FirstName", "Title", "Assignment", "FirmName"},
                         {{"Lee ", "Ann", Null, "PM", "Acme"}});
    LookupSources::FillList(Host, 2, Rows);
    // Not trimmed, five values; sorting is the query's.
    EXPECT_EQ(Rows, QStringList{Row({"Lee ", "Ann", "", "PM", "Acme"})});
    // The query is checked at call index 1 rather than 0.
    EXPECT_EQ(People.Calls().value(1),
              "Call Open(\"Select * from Resumes order by LastName\", \"Pellwick\")");

    Host.Firms = true;
    // Firms give four columns, which fill the first four values; the fifth stays empty.
    FakeRecordset Firms({"FirmName", "Specialty", "SF330Location", "Worked"},
                        {{"A & B", "Civil", "Ohio", "3"}});
    LookupSources::FillList(Host, 0, Rows);
    EXPECT_EQ(Rows, QStringList{Row({"A & B", "Civil", "Ohio", "3", ""})});
    EXPECT_EQ(Firms.Calls().value(1),
              "Call Open(\"Select * from Firms order by FirmName\", \"Pellwick\")");
}

TEST_F(Sources, OutlookContactsByPropertyName) {
    TempXdgFolders Xdg;
    // A contacts file is chosen, so nothing is asked.
    UserSettings().WriteString(UserSettings::ContactsFile,
                               QStringLiteral(RANKLOOM_FIXTURES "/vcard/contacts-4.0.vcf"));
    Host.LinkInUse.DataSource = "Microsoft Outlook";
    Host.LinkInUse.DisplayField1 = "LastName";
    // A property the contact does not answer comes back empty.
    Host.LinkInUse.DisplayField2 = "Nickname"; // not one of the twelve: always empty
    Host.LinkInUse.DisplayField3 = "JobTitle";
    auto Outlook = std::make_shared<RecordingAutomation>();
    AutomationRegistration Factory("outlook.application", [Outlook] { return Outlook; });
    Outlook->Answer("GetNameSpace.GetDefaultFolder.Items.count", QVariant(2));
    // Items are fetched by index, and the expected rows show that 1 gives the first contact,
    // "Lee", and 2 gives "Roe".
    Outlook->Answer("GetNameSpace.GetDefaultFolder.Items.Item", [](const QVariantList &Args) {
        auto Contact = std::make_shared<RecordingAutomation>();
        const int I = Args.value(0).toInt();
        Contact->Answer("LastName", QVariant(I == 1 ? "Lee" : "Roe"));
        Contact->Answer("JobTitle", QVariant("Chief"));
        return ToVariant(Contact);
    });
    LookupSources::FillList(Host, 0, Rows);
    EXPECT_EQ(Rows, (QStringList{Row({"Lee", "", "Chief", ""}), Row({"Roe", "", "Chief", ""})}));
    const QStringList Lines = Outlook->Lines();
    // The contacts come from the default folder 10 of the "MAPI" namespace.
    EXPECT_EQ(Lines.value(0), "Call GetNameSpace(\"MAPI\")");
    EXPECT_EQ(Lines.value(1), "Call GetNameSpace.GetDefaultFolder(10)");
}

TEST_F(Sources, SuiteDataFiles) {
    QTemporaryDir Dir;
    QFile File(Dir.path() + "/consults.dat");
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    // Each field starts after the marker byte M and a two-digit field number, so "01A & B" fills
    // value 1. Text before the first marker is ignored. Field 04 stays empty, and "06tail" lies
    // beyond the five values and is dropped.
    const QByteArray M = "\x1c";
    File.write("junk" + M + "01A & B" + M + "02Civil" + M + "03Ohio" + M + "04" + M + "05x" + M +
               "06tail\n");
    // A line without markers still yields one row of five empty values.
    File.write("no markers\n");
    File.close();
    Host.Suite = true;
    Host.Firms = true;
    Host.Ini["General/LookupSource"] = "Files";
    Host.Ini["General/DataPath"] = Dir.path();
    LookupSources::FillList(Host, 0, Rows);
    EXPECT_EQ(Rows,
              (QStringList{Row({"A & B", "Civil", "Ohio", "", "x"}), Row({"", "", "", "", ""})}));
    // A missing file is an error for the default handler; the rows read stay.
    Host.Firms = false;
    EXPECT_THROW(LookupSources::FillList(Host, 0, Rows), EPlatformError);
}

} // namespace
