// Speed of the data objects: a query's rows read through "ADODB.Recordset" from a SQLite table
// reached through the SQLite ODBC driver, the way the lookup list reads them (per row and
// column: ActualSize, then Value), and a second pass after MoveFirst, as chart generation makes.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <benchmark/benchmark.h>

#include "external/ExternalObjects.h"
#include "external/UserOdbcIni.h"
#include "platform/AutomationRegistry.h"

namespace {

// A staff table of Count people in a SQLite file, reached as the data source "BenchStaff".
class BenchStaff {
public:
    explicit BenchStaff(int Count) {
        qputenv("ODBCINI", (dir_.path() + "/odbc.ini").toLocal8Bit());
        const QString Db = dir_.path() + "/staff.db";
        {
            QSqlDatabase Sql = QSqlDatabase::addDatabase("QSQLITE", "bench");
            Sql.setDatabaseName(Db);
            Sql.open();
            QSqlQuery Query(Sql);
            Query.exec("CREATE TABLE Staff (Id INTEGER, Boss INTEGER, LastName TEXT, "
                       "FirstName TEXT, Title TEXT, Assignment TEXT)");
            Sql.transaction();
            Query.prepare("INSERT INTO Staff VALUES (?, ?, ?, ?, ?, ?)");
            for (int I = 1; I <= Count; ++I) {
                Query.addBindValue(I);
                Query.addBindValue(I / 5);
                Query.addBindValue(QStringLiteral("Last%1").arg(I));
                Query.addBindValue(QStringLiteral("First%1").arg(I % 97));
                Query.addBindValue(QStringLiteral("Engineer"));
                Query.addBindValue(I % 3 ? QVariant(QStringLiteral("Roads")) : QVariant());
                Query.exec();
            }
            Sql.commit();
        }
        QSqlDatabase::removeDatabase("bench");
        UserOdbcIni::AddDataSource("BenchStaff", {{"Driver", "SQLite3"}, {"Database", Db}});
        RegisterExternalObjects();
    }
    ~BenchStaff() { qunsetenv("ODBCINI"); }

private:
    QTemporaryDir dir_;
};

void ReadRows(AutomationObject &Rs, benchmark::State &State) {
    while (!Rs.Get("eof").toBool()) {
        for (const char *Column : {"LastName", "FirstName", "Title", "Assignment"}) {
            const AutomationRef Field = Rs.Object("Fields", {Column});
            if (Field->Get("ActualSize").toInt() > 0)
                benchmark::DoNotOptimize(Field->Get("Value").toString());
        }
        Rs.Call("MoveNext");
    }
    State.counters["rows"] = State.range(0);
}

void BM_RecordsetReadsRows(benchmark::State &State) {
    BenchStaff Staff(static_cast<int>(State.range(0)));
    for (auto _ : State) {
        const AutomationRef Rs = AutomationRegistry::CreateOleObject("ADODB.Recordset");
        Rs->Call("Open", {"Select LastName, FirstName, Title, Assignment from Staff order by "
                          "LastName",
                          "BenchStaff"});
        ReadRows(*Rs, State);
        Rs->Call("MoveFirst");
        ReadRows(*Rs, State);
        Rs->Call("Close");
    }
}
BENCHMARK(BM_RecordsetReadsRows)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
