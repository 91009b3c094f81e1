/*
 * Asks the ODBC driver manager for its data source names and its installed driver names. Each
 * query runs in a fresh ODBC 3 environment that OdbcEnvironment allocates and frees. Both lists
 * are read by asking for the first entry and then the next until a call stops succeeding. Both are
 * empty when no environment can be allocated.
 */
#include "external/OdbcDataSources.h"

#include <sql.h>
#include <sqlext.h>

namespace {

// The environment handle, freed on every path.
class OdbcEnvironment {
public:
    OdbcEnvironment() {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &handle_))) {
            handle_ = SQL_NULL_HENV;
            return;
        }
        // The ODBC version attribute is set right after allocation, before the handle is used for
        // any listing call.
        SQLSetEnvAttr(handle_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3),
                      0);
    }
    ~OdbcEnvironment() {
        if (handle_ != SQL_NULL_HENV) SQLFreeHandle(SQL_HANDLE_ENV, handle_);
    }
    // Copying is deleted so that only one object ever frees the handle.
    OdbcEnvironment(const OdbcEnvironment &) = delete;
    OdbcEnvironment &operator=(const OdbcEnvironment &) = delete;
    SQLHENV Handle() const { return handle_; }

private:
    SQLHENV handle_ = SQL_NULL_HENV;
};

} // namespace

QStringList OdbcDataSources::DataSourceNames() {
    QStringList Names;
    OdbcEnvironment Env;
    if (Env.Handle() == SQL_NULL_HENV) return Names;
    // The extra character leaves room for the terminating null.
    SQLCHAR Name[SQL_MAX_DSN_LENGTH + 1];
    SQLCHAR Description[512];
    SQLSMALLINT NameLength = 0, DescriptionLength = 0;
    SQLUSMALLINT Direction = SQL_FETCH_FIRST;
    while (SQL_SUCCEEDED(SQLDataSources(Env.Handle(), Direction, Name, sizeof Name, &NameLength,
                                        Description, sizeof Description, &DescriptionLength))) {
        Names << QString::fromUtf8(reinterpret_cast<const char *>(Name));
        // After the first call, each call asks for the next entry. The loop ends on SQL_NO_DATA or
        // on an error.
        Direction = SQL_FETCH_NEXT;
    }
    // A name defined both for the user and for the system is listed once.
    Names.removeDuplicates();
    return Names;
}

QStringList OdbcDataSources::DriverNames() {
    QStringList Names;
    OdbcEnvironment Env;
    if (Env.Handle() == SQL_NULL_HENV) return Names;
    SQLCHAR Name[256];
    SQLCHAR Attributes[1024];
    SQLSMALLINT NameLength = 0, AttributesLength = 0;
    SQLUSMALLINT Direction = SQL_FETCH_FIRST;
    while (SQL_SUCCEEDED(SQLDrivers(Env.Handle(), Direction, Name, sizeof Name, &NameLength,
                                    Attributes, sizeof Attributes, &AttributesLength))) {
        Names << QString::fromUtf8(reinterpret_cast<const char *>(Name));
        Direction = SQL_FETCH_NEXT;
    }
    return Names;
}
