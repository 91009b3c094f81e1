#pragma once

#include <QString>
#include <QStringList>

struct TExternalLink;

// What the ODBC layer knows about the data sources: their names (the user's and the
// system's), the tables of one and the columns of a table, and the characters it puts around
// a name. Used by the link set-up dialog; reading rows goes through the automation objects.
// Failures raise EPlatformError with the driver's message.
class OdbcCatalog {
public:
    static QStringList DataSources();
    static QStringList Tables(const TExternalLink &Link);
    static QStringList Columns(const TExternalLink &Link, const QString &Table);
    // The driver's quote for names, e.g. "\"" for PostgreSQL; "[" and "]" when it has none.
    static std::pair<QString, QString> Quotes(const TExternalLink &Link);
};
