#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The user's own ODBC data sources: the file the unixODBC driver manager reads them from,
// $ODBCINI when it is set, else ".odbc.ini" in the account's home folder (taken from the
// password database, as the driver manager does, not from $HOME). Tests point ODBCINI at a
// file of their own.
class UserOdbcIni {
public:
    using Keys = QList<QPair<QString, QString>>;

    static QString FilePath();
    // Whether the file has a section of that name (compared without regard to case).
    static bool HasDataSource(const QString &Name);
    // Appends a section; the rest of the file is left as it stands. Throws EPlatformError when
    // the file cannot be written.
    static void AddDataSource(const QString &Name, const Keys &Values);
};
