/*
 * Exercises the ADODB.Recordset and ADODB.Connection automation objects over SQLite files reached
 * through ODBC data sources in a temporary ini. Objects are registered with
 * RegisterExternalObjects, created by name, opened with SQL and a connection, walked with eof and
 * MoveNext, and read through Fields(name).Value. Failures surface as EOleError carrying the
 * driver's text. The last tests check that the sample staff data source is created once beside the
 * user's own entries and never overwrites them.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "TempXdgFolders.h"
#include "external/AdoConnection.h"
#include "external/AdoRecordset.h"
#include "external/ExternalObjects.h"
#include "external/SampleStaffDatabase.h"
#include "external/UserOdbcIni.h"
#include "platform/AutomationRegistry.h"
#include "support/OleErrorMessage.h"
#include "support/RecordingAutomation.h"
#include "support/TempOdbcIni.h"

namespace {

// Reads every row of an open recordset as "a|b|c", NULL shown as "<null>".
QStringList ReadAll(AutomationObject &Rs, const QStringList &Columns) {
    // Leaves the recordset at eof. An invalid QVariant from Value stands for SQL NULL.
    QStringList Rows;
    while (!Rs.Get("eof").toBool()) {
        QStringList Values;
        for (const QString &C : Columns) {
            const QVariant V = Rs.Object("Fields", {C})->Get("Value");
            Values << (V.isValid() ? V.toString() : QStringLiteral("<null>"));
        }
        Rows << Values.join('|');
        Rs.Call("MoveNext");
    }
    return Rows;
}

// A small crew in a SQLite file, reached as the data source "Crew".
class AdoCrew : public ::testing::Test {
protected:
    void SetUp() override {
        // Registration must precede CreateOleObject. Ann's Boss is NULL, Bo's Note is empty and
        // Cy's Note is NULL; Empty has no rows.
        RegisterExternalObjects();
        Db = Ini.Folder() + "/crew.db";
        RunSqlite(Db, {"CREATE TABLE People (Id INTEGER, Name TEXT, Note TEXT, Boss INTEGER)",
                       "INSERT INTO People VALUES (1, 'Ann', 'lead', NULL)",
                       "INSERT INTO People VALUES (2, 'Bo', '', 1)",
                       "INSERT INTO People VALUES (3, 'Cy', NULL, 1)",
                       "CREATE TABLE Empty (Id INTEGER)"});
        Ini.AddSqliteDataSource("Crew", Db);
    }
    AutomationRef NewRecordset() { return AutomationRegistry::CreateOleObject("ADODB.Recordset"); }
    AutomationRef NewConnection() {
        return AutomationRegistry::CreateOleObject("ADODB.Connection");
    }

    TempOdbcIni Ini;
    QString Db;
};

} // namespace

TEST_F(AdoCrew, OpensWithEveryFormOfConnection) {
    const QString Sql = "Select Name from People order by Id";
    const QStringList Expected = {"Ann", "Bo", "Cy"};
    // The same data source is named bare, as "Data Source=", and as "DSN=" with a trailing
    // semicolon.
    for (const QVariant &Connection :
         {QVariant("Crew"), QVariant("Data Source=Crew"), QVariant("DSN=Crew;")}) {
        auto Rs = NewRecordset();
        Rs->Call("Open", {Sql, Connection});
        EXPECT_EQ(ReadAll(*Rs, {"Name"}), Expected) << Connection.toString().toStdString();
    }
    // A connection object, opened with a user and password the file driver ignores.
    auto Cn = NewConnection();
    EXPECT_EQ(Cn->Get("State").toInt(), 0);
    Cn->Call("Open", {"Data Source=Crew", "someone", "secret"});
    EXPECT_EQ(Cn->Get("State").toInt(), 1);
    auto Rs = NewRecordset();
    Rs->Call("Open", {Sql, ToVariant(Cn)});
    EXPECT_EQ(Rs->Get("State").toInt(), 1);
    // Closing the connection does not pull the rows from under an open recordset.
    Cn->Call("Close");
    EXPECT_EQ(Cn->Get("State").toInt(), 0);
    EXPECT_EQ(ReadAll(*Rs, {"Name"}), Expected);
    Rs->Call("Close");
    EXPECT_EQ(Rs->Get("State").toInt(), 0);
    Rs->Call("Close"); // closing twice is harmless
}

TEST_F(AdoCrew, FailuresCarryTheDriversMessage) {
    const struct {
        const char *Name;
        std::function<void()> Run;
        const char *Expected;
    } Cases[] = {
        {"unknown data source",
         [&] {
             NewConnection()->Call("Open", {"Data Source=Nowhere", "", ""});
         },
         "Data source name not found"},
        {"empty data source",
         [&] {
             NewConnection()->Call("Open", {"Data Source=", "", ""});
         },
         "Data source name not found"},
        {"unknown table",
         [&] {
             NewRecordset()->Call("Open", {"Select * from Nope", "Crew"});
         },
         "no such table"},
        {"a closed connection object",
         [&] {
             NewRecordset()->Call("Open", {"Select * from People", ToVariant(NewConnection())});
         },
         "closed"},
        {"an object that is no connection",
         [&] {
             NewRecordset()->Call("Open", {"Select * from People",
                                           ToVariant(std::make_shared<RecordingAutomation>())});
         },
         "not a database connection"},
    };
    // The streamed message, which runs the case a second time, is only evaluated when the
    // expectation fails.
    for (const auto &C : Cases)
        EXPECT_NE(OleErrorMessage(C.Run).find(C.Expected), std::string::npos)
            << C.Name << ": " << OleErrorMessage(C.Run);

    auto Rs = NewRecordset();
    // A failed Open leaves the recordset closed, and reading eof on a closed recordset throws.
    EXPECT_THROW(Rs->Call("Open", {"Select * from Nope", "Crew"}), EOleError);
    EXPECT_EQ(Rs->Get("State").toInt(), 0);
    EXPECT_THROW(Rs->Get("eof"), EOleError);
}

TEST_F(AdoCrew, NullAndEmptyValuesHaveNoSize) {
    auto Rs = NewRecordset();
    Rs->Call("Open", {"Select Id, Name, Note, Boss from People order by Id", "Crew"});
    QStringList Seen;
    while (!Rs->Get("EOF").toBool()) {
        auto Note = Rs->Object("Fields", {"note"}); // names are found without regard to case
        auto Boss = Rs->Object("Fields", {"Boss"});
        const QVariant Value = Note->Get("Value");
        Seen << QStringLiteral("%1:%2:%3:%4")
                    .arg(Note->Get("ActualSize").toInt())
                    .arg(Value.isValid() ? "'" + Value.toString() + "'" : "null")
                    .arg(Boss->Get("ActualSize").toInt() > 0 ? "boss" : "none")
                    .arg(Rs->Object("Fields", {0})->Get("Name").toString());
        Rs->Call("MoveNext");
    }
    // ActualSize is 4 for 'lead' and 0 for both the empty string and NULL; only Value tells them
    // apart. Fields(0) is the first selected column, Id.
    EXPECT_EQ(Seen, QStringList({"4:'lead':none:Id", "0:'':boss:Id", "0:null:boss:Id"}));
}

TEST_F(AdoCrew, CursorWalksForwardAndStartsOverWithMoveFirst) {
    auto Rs = NewRecordset();
    Rs->Call("Open", {"Select Name from People order by Id", "Crew"});
    auto Name = Rs->Object("Fields", {"Name"});
    EXPECT_EQ(Name->Get("Value").toString(), "Ann");
    Rs->Call("MoveNext");
    // At eof both MoveNext and reading a kept field throw. MoveFirst rewinds to the first row.
    EXPECT_EQ(Name->Get("Value").toString(), "Bo"); // a field kept shows the current row
    EXPECT_EQ(ReadAll(*Rs, {"Name"}), QStringList({"Bo", "Cy"}));
    EXPECT_TRUE(Rs->Get("eof").toBool());
    EXPECT_THROW(Rs->Call("MoveNext"), EOleError);
    EXPECT_THROW(Name->Get("Value"), EOleError);
    Rs->Call("MoveFirst");
    EXPECT_FALSE(Rs->Get("eof").toBool());
    EXPECT_EQ(ReadAll(*Rs, {"Name"}), QStringList({"Ann", "Bo", "Cy"}));
    EXPECT_THROW(Rs->Object("Fields", {"Salary"}), EOleError);
    EXPECT_EQ(Rs->Object("Fields")->Get("Count").toInt(), 1);
    EXPECT_THROW(Rs->Call("Open", {"Select 1", "Crew"}), EOleError); // already open

    auto Empty = NewRecordset();
    // A result with no rows is at eof at once and stays there after MoveFirst.
    Empty->Call("Open", {"Select Id from Empty", "Crew"});
    EXPECT_TRUE(Empty->Get("eof").toBool());
    Empty->Call("MoveFirst");
    EXPECT_TRUE(Empty->Get("eof").toBool());
}

TEST(SampleStaff, NewUserReachesThePeopleWithoutSetUp) {
    RegisterExternalObjects();
    TempXdgFolders Folders;
    TempOdbcIni Ini;
    // EnsureDataSource must create both the database file and its data source entry in the fresh
    // temporary folders.
    SampleStaffDatabase::EnsureDataSource();
    ASSERT_TRUE(QFile::exists(SampleStaffDatabase::FilePath()));
    ASSERT_TRUE(UserOdbcIni::HasDataSource(SampleStaffDatabase::DataSourceName));

    auto Rs = AutomationRegistry::CreateOleObject("ADODB.Recordset");
    Rs->Call("Open", {"Select EmployeeID, ManagerID, LastName, FirstName, Title, Assignment, "
                      "FirmName from Staff",
                      SampleStaffDatabase::DataSourceName});
    QHash<int, int> ManagerOf;
    QSet<QString> LastNames, Firms;
    int Rows = 0;
    while (!Rs->Get("eof").toBool()) {
        ++Rows;
        const int Key = Rs->Object("Fields", {"EmployeeID"})->Get("Value").toInt();
        ManagerOf[Key] = Rs->Object("Fields", {"ManagerID"})->Get("Value").toInt();
        LastNames << Rs->Object("Fields", {"LastName"})->Get("Value").toString();
        Firms << Rs->Object("Fields", {"FirmName"})->Get("Value").toString();
        for (const char *Column : {"FirstName", "Title", "Assignment"})
            EXPECT_GT(Rs->Object("Fields", {Column})->Get("ActualSize").toInt(), 0) << Key;
        Rs->Call("MoveNext");
    }
    EXPECT_GE(Rows, 150);
    // Every row must carry a distinct last name.
    EXPECT_EQ(LastNames.size(), Rows) << "a last name picks one person";
    EXPECT_GE(Firms.size(), 3);
    // Everyone reaches the one top person (manager 0) without a cycle, several levels down.
    int Deepest = 0;
    for (auto It = ManagerOf.cbegin(); It != ManagerOf.cend(); ++It) {
        int Depth = 0;
        // Follows the manager chain upward. The Depth bound of Rows stops a cycle, and the
        // contains check catches a manager id with no row, which value() would read as 0.
        for (int At = It.key(); ManagerOf.value(At) != 0 && Depth <= Rows;
             At = ManagerOf.value(At)) {
            ASSERT_TRUE(ManagerOf.contains(ManagerOf.value(At))) << It.key();
            ++Depth;
        }
        ASSERT_LE(Depth, Rows) << "a cycle above " << It.key();
        Deepest = std::max(Deepest, Depth);
    }
    EXPECT_GE(Deepest, 4);
    // Exactly one employee has manager 0.
    EXPECT_EQ(std::count(ManagerOf.cbegin(), ManagerOf.cend(), 0), 1);
}

TEST(SampleStaff, WhatStandsIsNeverOverwritten) {
    TempXdgFolders Folders;
    TempOdbcIni Ini;
    // The user's entry differs from the sample's section name only in case. One "[" in the file
    // afterwards means EnsureDataSource treated it as present and added no section.
    Ini.AddSqliteDataSource("rankloom staff", "/elsewhere/own.db");
    SampleStaffDatabase::EnsureDataSource();
    QFile File(Ini.FilePath());
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    const QByteArray Ini1 = File.readAll();
    EXPECT_TRUE(Ini1.contains("/elsewhere/own.db"));
    EXPECT_EQ(Ini1.count("["), 1) << Ini1.toStdString();

    // A database file the user changed stays as it is.
    QFile Db(SampleStaffDatabase::FilePath());
    ASSERT_TRUE(Db.open(QIODevice::WriteOnly));
    Db.write("mine");
    Db.close();
    SampleStaffDatabase::EnsureDataSource();
    ASSERT_TRUE(Db.open(QIODevice::ReadOnly));
    EXPECT_EQ(Db.readAll(), "mine");
}

TEST(SampleStaff, AddsItsDataSourceBesideTheUsersOwn) {
    TempXdgFolders Folders;
    TempOdbcIni Ini;
    Ini.AddSqliteDataSource("Mine", "/x/mine.db");
    // Called twice to show a second call adds no second section. The user's section stays byte for
    // byte.
    SampleStaffDatabase::EnsureDataSource();
    SampleStaffDatabase::EnsureDataSource();
    QFile File(Ini.FilePath());
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    const QByteArray Text = File.readAll();
    EXPECT_TRUE(Text.contains("[Mine]\nDriver=SQLite3\nDatabase=/x/mine.db\n"));
    EXPECT_EQ(Text.count("[Rankloom Staff]"), 1);
    EXPECT_TRUE(Text.contains("Database=" + SampleStaffDatabase::FilePath().toUtf8() + "\n"));
}
