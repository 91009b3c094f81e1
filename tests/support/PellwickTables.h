#pragma once

#include <QStringList>

// The suite database's two tables as the lookup reads them, in SQL both SQLite (RunSqlite) and
// PostgreSQL (TestPostgres::Execute, joined with ";") take, with a few rows of each and the
// lookup rows they give:
//     RunSqlite(Db, PellwickTables() + PellwickSampleRows());
//     Ini.AddSqliteDataSource("Pellwick", Db);
//     ... EXPECT_EQ(RowsSeen, PellwickPeopleShown());
inline QStringList PellwickTables() {
    return {"CREATE TABLE Resumes (LastName VARCHAR(40), FirstName VARCHAR(40), "
            "Title VARCHAR(60), Assignment VARCHAR(60), FirmName VARCHAR(60))",
            "CREATE TABLE Firms (FirmName VARCHAR(60), Specialty VARCHAR(60), "
            "SF330Location VARCHAR(60), Worked VARCHAR(20))"};
}

// A NULL and an empty text among them, and rows stored out of order.
inline QStringList PellwickSampleRows() {
    return {"INSERT INTO Resumes VALUES ('Smith', 'John', 'Engineer', 'Roads', 'Pellwick Ltd')",
            "INSERT INTO Resumes VALUES ('Adams', NULL, '', 'Bridges', NULL)",
            "INSERT INTO Firms VALUES ('Brisk & Tallow', 'Architecture', 'Tacoma', '2005')",
            "INSERT INTO Firms VALUES ('Aalto Survey', NULL, 'Boise', NULL)"};
}

// A lookup row with its separators, the characters 1 to 5, shown as "|1" to "|5".
inline QString ShowSeparators(QString Row) {
    for (int K = 1; K <= 5; ++K)
        Row.replace(QChar(K), QStringLiteral("|%1").arg(K));
    return Row;
}

// The rows of the sample, shown so, people by last name and firms by name.
inline QStringList PellwickPeopleShown() {
    return {"Adams|1|2|3Bridges|4|5", "Smith|1John|2Engineer|3Roads|4Pellwick Ltd|5"};
}
inline QStringList PellwickFirmsShown() {
    return {"Aalto Survey|1|2Boise|3|4|5", "Brisk & Tallow|1Architecture|2Tacoma|32005|4|5"};
}
