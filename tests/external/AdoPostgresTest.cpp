/*
 * Runs the ADO connection and recordset objects against a live PostgreSQL server through its ODBC
 * driver. The fixture rebuilds a four-row Staff table before each test and registers a data source
 * named Staff in a temporary ODBC ini. One test reads those rows through both an open connection
 * object and a connection string. The other checks that failed logins and bad SQL surface the
 * server's own error text.
 */
#include <gtest/gtest.h>

#include "external/ExternalObjects.h"
#include "platform/AutomationRegistry.h"
#include "support/OleErrorMessage.h"
#include "support/TempOdbcIni.h"
#include "support/TestPostgres.h"

// The data objects against a real database server through its own ODBC driver.

namespace {

class AdoPostgres : public ::testing::Test {
protected:
    void SetUp() override {
        // The automation factories are registered before any CreateOleObject call below needs
        // them.
        RegisterExternalObjects();
        // Stops the test with the server's error text when no server is available, before any SQL
        // is attempted.
        ASSERT_TRUE(Pg.IsRunning()) << Pg.Error().toStdString();
        // The rows cover a NULL boss, an empty first name, a NULL first name and non-ASCII text
        // with an ampersand, so each way a field can be blank is read back.
        ASSERT_TRUE(Pg.Execute(
            "DROP TABLE IF EXISTS Staff;"
            "CREATE TABLE Staff (Id INTEGER, LastName TEXT, FirstName TEXT, Boss INTEGER);"
            "INSERT INTO Staff VALUES (1, 'Okafor', 'Ann', NULL), (2, 'Lund', '', 1),"
            " (3, 'Lundqvist', NULL, 1), (4, 'Ørsted & Søn', 'Å', 2);"));
        // Puts the data source into the temporary ini, so "Data Source=Staff" and "DSN=Staff" can
        // name it.
        Pg.AddDataSource(Ini, "Staff");
    }

    // One server is shared by all tests, which is why SetUp drops and recreates the table each
    // time.
    TestPostgres &Pg = TestPostgres::Shared();
    TempOdbcIni Ini;
};

} // namespace

TEST_F(AdoPostgres, ReadsRowsThroughEveryFormOfConnection) {
    const QString Sql = "Select Id, LastName, FirstName, Boss from Staff order by Id";
    const QString User = TestPostgres::User, Password = TestPostgres::Password;
    auto Cn = AutomationRegistry::CreateOleObject("ADODB.Connection");
    // ADO's State of 1 means open, so the login succeeded before the connection is reused below.
    Cn->Call("Open", {"Data Source=Staff", User, Password});
    ASSERT_EQ(Cn->Get("State").toInt(), 1);

    // The same query is opened twice: once on the already open connection object and once on a
    // connection string. Braces around the password with each "}" doubled follow ODBC's rule for
    // quoting a value that may contain ";" or "}".
    const QVariant Connections[] = {
        ToVariant(Cn),
        QString("DSN=Staff;UID=%1;PWD={%2}").arg(User, QString(Password).replace("}", "}}")),
    };
    for (const QVariant &Connection : Connections) {
        auto Rs = AutomationRegistry::CreateOleObject("ADODB.Recordset");
        Rs->Call("Open", {Sql, Connection});
        QStringList Rows;
        // Two passes, each starting with MoveFirst, show that the recordset can be rewound after
        // reaching eof. This is why the expected list is the four rows twice.
        for (int Pass = 0; Pass < 2; ++Pass) {
            Rs->Call("MoveFirst");
            while (!Rs->Get("eof").toBool()) {
                QStringList Values;
                for (const char *Column : {"LastName", "FirstName", "Boss"}) {
                    auto Field = Rs->Object("Fields", {Column});
                    // ActualSize above zero means real text. Otherwise an invalid Value marks NULL
                    // ("null") and a valid one marks an empty string ("empty"), so Lund's '' and
                    // Lundqvist's NULL stay distinct.
                    Values << (Field->Get("ActualSize").toInt() > 0
                                   ? Field->Get("Value").toString()
                                   : QString(Field->Get("Value").isValid() ? "empty" : "null"));
                }
                Rows << Values.join('|');
                Rs->Call("MoveNext");
            }
        }
        const QStringList Once = {"Okafor|Ann|null", "Lund|empty|1", "Lundqvist|null|1",
                                  "Ørsted & Søn|Å|2"};
        EXPECT_EQ(Rows, Once + Once);
        Rs->Call("Close");
    }
}

TEST_F(AdoPostgres, RefusalsCarryTheServersMessage) {
    const struct {
        const char *Name;
        std::function<void()> Run;
        const char *Expected;
    } Cases[] = {
        {"wrong password",
         [&] {
             AutomationRegistry::CreateOleObject("ADODB.Connection")
                 ->Call("Open", {"Data Source=Staff", TestPostgres::User, "nope"});
         },
         "password authentication failed"},
        {"no login at all",
         [&] {
             AutomationRegistry::CreateOleObject("ADODB.Connection")
                 ->Call("Open", {"Data Source=Staff", "", ""});
         },
         "password"},
        {"bracketed column names are not this server's quoting",
         [&] {
             auto Cn = AutomationRegistry::CreateOleObject("ADODB.Connection");
             Cn->Call("Open", {"Data Source=Staff", TestPostgres::User, TestPostgres::Password});
             AutomationRegistry::CreateOleObject("ADODB.Recordset")
                 ->Call("Open", {"Select [LastName] FROM Staff", ToVariant(Cn)});
         },
         "syntax error"},
    };
    // Each case must fail with an OLE error whose text contains the expected fragment. On a
    // mismatch the case is run once more to print the full message.
    for (const auto &C : Cases)
        EXPECT_NE(OleErrorMessage(C.Run).find(C.Expected), std::string::npos)
            << C.Name << ": " << OleErrorMessage(C.Run);
}
