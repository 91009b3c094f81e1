#include "external/OdbcCatalog.h"

#include <sql.h>
#include <sqlext.h>

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

#include "external/TExternalLink.h"
#include "platform/PlatformErrors.h"

namespace {

// One ODBC environment for the life of the call.
class OdbcEnvironment {
public:
    OdbcEnvironment() {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_))) env_ = nullptr;
        if (env_)
            SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3),
                          0);
    }
    ~OdbcEnvironment() {
        if (env_) SQLFreeHandle(SQL_HANDLE_ENV, env_);
    }
    OdbcEnvironment(const OdbcEnvironment &) = delete;
    OdbcEnvironment &operator=(const OdbcEnvironment &) = delete;
    SQLHENV Handle() const { return env_; }

private:
    SQLHENV env_ = nullptr;
};

// A connection to the link's data source, open for the life of the object.
class CatalogConnection {
public:
    explicit CatalogConnection(const TExternalLink &Link)
        : name_(QStringLiteral("rankloom-catalog-%1").arg(Serial().fetchAndAddRelaxed(1))) {
        QSqlDatabase Db = QSqlDatabase::addDatabase("QODBC", name_);
        Db.setDatabaseName(Link.DataSource);
        Db.setUserName(Link.UserName);
        Db.setPassword(Link.Password);
        if (!Db.open()) {
            const QString Message = Db.lastError().text();
            Db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name_);
            throw EPlatformError(Message.toStdString());
        }
    }
    ~CatalogConnection() {
        {
            QSqlDatabase Db = QSqlDatabase::database(name_, false);
            Db.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    CatalogConnection(const CatalogConnection &) = delete;
    CatalogConnection &operator=(const CatalogConnection &) = delete;
    QSqlDatabase Database() const { return QSqlDatabase::database(name_, false); }

private:
    static QAtomicInt &Serial() {
        static QAtomicInt Counter;
        return Counter;
    }
    QString name_;
};

} // namespace

QStringList OdbcCatalog::DataSources() {
    QStringList Names;
    OdbcEnvironment Env;
    if (!Env.Handle()) return Names;
    SQLCHAR Name[SQL_MAX_DSN_LENGTH + 1];
    SQLCHAR Description[512];
    SQLSMALLINT NameLength = 0, DescriptionLength = 0;
    SQLUSMALLINT Direction = SQL_FETCH_FIRST;
    while (SQL_SUCCEEDED(SQLDataSources(Env.Handle(), Direction, Name, sizeof Name, &NameLength,
                                        Description, sizeof Description, &DescriptionLength))) {
        const QString Found = QString::fromUtf8(reinterpret_cast<const char *>(Name));
        if (!Names.contains(Found)) Names << Found;
        Direction = SQL_FETCH_NEXT;
    }
    Names.sort(Qt::CaseInsensitive);
    return Names;
}

QStringList OdbcCatalog::Tables(const TExternalLink &Link) {
    const CatalogConnection Connection(Link);
    QStringList Names = Connection.Database().tables(QSql::Tables);
    Names += Connection.Database().tables(QSql::Views);
    Names.removeDuplicates();
    Names.sort(Qt::CaseInsensitive);
    return Names;
}

QStringList OdbcCatalog::Columns(const TExternalLink &Link, const QString &Table) {
    const CatalogConnection Connection(Link);
    const QSqlRecord Record = Connection.Database().record(Table);
    QStringList Names;
    for (int I = 0; I < Record.count(); ++I)
        Names << Record.fieldName(I);
    return Names;
}

std::pair<QString, QString> OdbcCatalog::Quotes(const TExternalLink &Link) {
    const CatalogConnection Connection(Link);
    const QString Quoted =
        Connection.Database().driver()->escapeIdentifier("x", QSqlDriver::FieldName);
    if (Quoted.size() == 3 && Quoted[1] == u'x' && Quoted[0] != u' ')
        return {QString(Quoted[0]), QString(Quoted[2])};
    return {QStringLiteral("["), QStringLiteral("]")};
}
