#pragma once

#include <QString>

// Turns the connection strings that callers of the data objects pass into the one string the
// ODBC driver manager takes. Accepted forms:
//   - a bare data source name: "Pellwick";
//   - "Data Source=Name" with optional "User ID=" and "Password=" (ADO style); "Provider=" is
//     dropped, since the driver manager is the only provider here;
//   - an ODBC string: "DSN=Name;UID=u;PWD=p" or "DRIVER={SQLite3};Database=/x.db".
// A user or password passed apart wins over one in the string. Values that hold ";" or braces
// are sent in braces, so a password may hold any character.
class OdbcConnectionString {
public:
    static QString Compose(const QString &ConnectionString, const QString &UserName = {},
                           const QString &Password = {});
};
