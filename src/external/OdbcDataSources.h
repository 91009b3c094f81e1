#pragma once

#include <QStringList>

// What the ODBC driver manager knows, asked through its own interface: the names of the data
// sources the user can reach (the user's and the system's) and of the installed drivers. For
// the link set-up's list of data sources; empty when the driver manager cannot be asked.
class OdbcDataSources {
public:
    static QStringList DataSourceNames();
    static QStringList DriverNames();
};
