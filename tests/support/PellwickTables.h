#pragma once

#include <QStringList>

// The suite database's two tables as the lookup reads them, in SQL both SQLite (RunSqlite) and
// PostgreSQL (TestPostgres::Execute, joined with ";") take. Rows are the test's own:
//     RunSqlite(Db, PellwickTables() + QStringList{"INSERT INTO Resumes VALUES (...)"});
//     Ini.AddSqliteDataSource("Pellwick", Db);
inline QStringList PellwickTables() {
    return {"CREATE TABLE Resumes (LastName VARCHAR(40), FirstName VARCHAR(40), "
            "Title VARCHAR(60), Assignment VARCHAR(60), FirmName VARCHAR(60))",
            "CREATE TABLE Firms (FirmName VARCHAR(60), Specialty VARCHAR(60), "
            "SF330Location VARCHAR(60), Worked VARCHAR(20))"};
}
