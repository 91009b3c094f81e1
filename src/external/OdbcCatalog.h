#pragma once

#include <optional>
#include <utility>

#include <QString>
#include <QStringList>

class QSqlDatabase;
struct TExternalLink;

// What a data source tells about itself: its tables, the columns of a table and the
// characters it puts around a name. Used by the link set-up dialog; rows are read through
// the automation objects. Failures raise EOleError with the driver's message.
class OdbcCatalog {
public:
    static QStringList Tables(const TExternalLink &Link);
    static QStringList Columns(const TExternalLink &Link, const QString &Table);
    // The driver's quote for names, e.g. "\"" for PostgreSQL; "[" and "]" when it has none.
    static std::pair<QString, QString> Quotes(const TExternalLink &Link);
    // The same for a database already open; nothing when its driver quotes no names.
    static std::optional<std::pair<QString, QString>> Quotes(const QSqlDatabase &Database);
};
