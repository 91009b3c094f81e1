/*
 * Answers catalogue questions about the link's ODBC data source: its tables and views, one table's
 * columns, and the characters that quote names. Each query made from a link opens its own session
 * with the link's data source, user name and password, and that session lasts only for the call.
 */
#include "external/OdbcCatalog.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlRecord>

#include "external/OdbcConnectionString.h"
#include "external/OdbcSession.h"
#include "external/TExternalLink.h"

namespace {
QString ConnectionOf(const TExternalLink &Link) {
    return OdbcConnectionString::Compose("Data Source=" + Link.DataSource, Link.UserName,
                                         Link.Password);
}
} // namespace

QStringList OdbcCatalog::Tables(const TExternalLink &Link) {
    const OdbcSession Session(ConnectionOf(Link));
    QStringList Names = Session.Database().tables(QSql::Tables);
    Names += Session.Database().tables(QSql::Views);
    // A name listed both as a table and as a view is kept once, and the list is sorted ignoring
    // case.
    Names.removeDuplicates();
    Names.sort(Qt::CaseInsensitive);
    return Names;
}

QStringList OdbcCatalog::Columns(const TExternalLink &Link, const QString &Table) {
    const OdbcSession Session(ConnectionOf(Link));
    const QSqlRecord Record = Session.Database().record(Table);
    QStringList Names;
    for (int I = 0; I < Record.count(); ++I)
        Names << Record.fieldName(I);
    return Names;
}

std::pair<QString, QString> OdbcCatalog::Quotes(const TExternalLink &Link) {
    const OdbcSession Session(ConnectionOf(Link));
    // A driver that quotes no names falls back to square brackets.
    return Quotes(Session.Database()).value_or(std::pair{QStringLiteral("["), QStringLiteral("]")});
}

std::optional<std::pair<QString, QString>> OdbcCatalog::Quotes(const QSqlDatabase &Database) {
    const QSqlDriver *Driver = Database.driver();
    if (!Driver) return std::nullopt;
    // Quoting the one-letter name "x": a three-character result with x in the middle gives the
    // opening and closing quote, while an unchanged name or a blank quote gives none.
    const QString Quoted = Driver->escapeIdentifier("x", QSqlDriver::FieldName);
    if (Quoted.size() == 3 && Quoted[1] == u'x' && !Quoted[0].isSpace())
        return std::pair{QString(Quoted[0]), QString(Quoted[2])};
    return std::nullopt;
}
