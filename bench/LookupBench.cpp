// Speed of the lookup window and of chart generation over a staff table of 1,000 and 10,000
// people in a SQLite database reached through the SQLite ODBC driver, as a user's own
// database would be: filling the lookup list, and generating the chart below the top person
// (everyone). The settings, the ODBC data source and the database live in a temporary folder.

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "app/MainFormLookup.h"
#include "app/TMainForm.h"
#include "external/AutoGen.h"
#include "external/ExternalObjects.h"
#include "external/LookupRow.h"
#include "external/SampleStaffDatabase.h"
#include "external/TfrmLookup.h"
#include "external/UserOdbcIni.h"
#include "platform/MessagePump.h"

namespace {

// A main window whose external link reads a generated staff table of People rows: person 0
// reports to -1 (nobody in the table), person i to (i - 1) / 6, so the chart is six wide and
// about five deep at 10,000.
struct StaffWorkspace {
    QTemporaryDir Dir;
    std::unique_ptr<TMainForm> Main;

    explicit StaffWorkspace(int People) {
        qputenv("XDG_CONFIG_HOME", (Dir.path() + "/config").toLocal8Bit());
        qputenv("XDG_DATA_HOME", (Dir.path() + "/data").toLocal8Bit());
        qputenv("ODBCINI", (Dir.path() + "/odbc.ini").toLocal8Bit());
        QDir::setCurrent(Dir.path());
        const QString Db = Dir.path() + "/staff.db";
        {
            QSqlDatabase S = QSqlDatabase::addDatabase("QSQLITE", "bench-writer");
            S.setDatabaseName(Db);
            S.open();
            QSqlQuery Q(S);
            Q.exec("CREATE TABLE Staff (EmployeeID INTEGER, ManagerID INTEGER, LastName TEXT, "
                   "FirstName TEXT, Title TEXT, Assignment TEXT)");
            S.transaction();
            Q.prepare("INSERT INTO Staff VALUES (?, ?, ?, ?, ?, ?)");
            for (int I = 0; I < People; ++I) {
                Q.addBindValue(I);
                Q.addBindValue(I == 0 ? -1 : (I - 1) / 6);
                Q.addBindValue(QString("Person%1").arg(I, 5, 10, QChar('0')));
                Q.addBindValue(QString("First%1").arg(I % 97));
                Q.addBindValue(QString("Title %1").arg(I % 13));
                Q.addBindValue(QString("Unit %1").arg(I % 31));
                Q.exec();
            }
            S.commit();
            S.close();
        }
        QSqlDatabase::removeDatabase("bench-writer");
        const QString Source = QString("Bench Staff %1").arg(People);
        UserOdbcIni::AddDataSource(
            Source, {{"Driver", SampleStaffDatabase::SqliteDriver()}, {"Database", Db}});
        RegisterExternalObjects();
        Main = std::make_unique<TMainForm>(QStringList{});
        TExternalLink &L = Main->LookupSide().Link();
        L.DataSource = Source;
        L.TableName = "Staff";
        L.DisplayField1 = "LastName";
        L.DisplayField2 = "FirstName";
        L.DisplayField3 = "Title";
        L.DisplayField4 = "Assignment";
        L.ReportsToField = "ManagerID";
        L.KeyField = "EmployeeID";
        Main->resize(1000, 700);
        Main->show();
        ProcessMessages();
    }
};

void BM_LookupFill(benchmark::State &State) {
    const int People = static_cast<int>(State.range(0));
    StaffWorkspace Space(People);
    TfrmLookup Window(Space.Main->LookupSide(), Space.Main.get());
    Window.show();
    for (auto _ : State) {
        Window.FillList(0);
        ProcessMessages(); // the list shows its first rows
        if (Window.RowCount() != People) State.SkipWithError("rows missing");
    }
    State.SetItemsProcessed(State.iterations() * People);
}

void BM_AutoGen(benchmark::State &State) {
    const int People = static_cast<int>(State.range(0));
    StaffWorkspace Space(People);
    const QString Top = LookupRow::Compose({"Person00000", "First0", "Title 0", "Unit 0"}, 4);
    MainFormLookup &Host = Space.Main->LookupSide();
    for (auto _ : State) {
        Space.Main->SetModified(false); // no question about the last run's chart
        AutoGen::Run(Host, Top);
        ProcessMessages(); // the chart paints once
        if (Space.Main->Tree->Count() != People) State.SkipWithError("people missing");
    }
    State.SetItemsProcessed(State.iterations() * People);
}

} // namespace

BENCHMARK(BM_LookupFill)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AutoGen)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
