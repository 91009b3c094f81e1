#pragma once

#include <optional>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

// Points ODBCINI (the driver manager's file of user data sources) at an empty file in a fresh
// temporary folder for the life of the object, then puts the previous value back. Data sources
// added here (or by the program's own UserOdbcIni) are seen by every ODBC connection the test
// makes; what the driver manager kept from an earlier test is forgotten at construction:
//     TempOdbcIni Ini;
//     const QString Db = Ini.Folder() + "/people.db";
//     RunSqlite(Db, {"CREATE TABLE People (Id INTEGER, Name TEXT)", "INSERT ..."});
//     Ini.AddSqliteDataSource("People", Db);
// The driver manager itself remembers, for the life of the process, which driver a data source
// name stands for. In one test program give each name one driver: "Pellwick" and "Rankloom
// Staff" are SQLite data sources in the suites of the source folders, PostgreSQL data sources
// get names of their own there, and the suite database on PostgreSQL has a program of its own
// (tests/external/suite_postgres).
class TempOdbcIni {
public:
    TempOdbcIni();
    ~TempOdbcIni();
    TempOdbcIni(const TempOdbcIni &) = delete;
    TempOdbcIni &operator=(const TempOdbcIni &) = delete;

    QString Folder() const { return dir_.path(); }
    QString FilePath() const { return dir_.path() + QStringLiteral("/odbc.ini"); }

    void AddDataSource(const QString &Name, const QList<QPair<QString, QString>> &Keys);
    // A data source of the SQLite ODBC driver over the database file DatabasePath.
    void AddSqliteDataSource(const QString &Name, const QString &DatabasePath);

private:
    QTemporaryDir dir_;
    std::optional<QByteArray> old_;
};

// Runs SQL statements on a SQLite database file (made when missing) through Qt's own SQLite
// driver, to set up what a test then reads through ODBC. Fails the test on an error.
void RunSqlite(const QString &DatabasePath, const QStringList &Statements);
