#pragma once

#include <QSqlDatabase>
#include <QString>

class QSqlError;

// One open ODBC connection through Qt SQL's QODBC driver, owned for its whole life: the
// constructor connects, the destructor closes the connection and forgets it. Whoever runs
// queries on Database() must drop them before the session goes, which is why the data objects
// keep the session in a shared pointer next to their queries.
//
// Reusable by any code that needs a data source directly (listing tables and columns for the
// link set-up, for instance):
//     OdbcSession Session(OdbcConnectionString::Compose("Data Source=Pellwick", User, Pass));
//     const QStringList Tables = Session.Database().tables();
class OdbcSession {
public:
    // Takes a composed ODBC string (OdbcConnectionString). Throws EOleError carrying the
    // driver's own message when the connection is refused.
    explicit OdbcSession(const QString &OdbcString);
    ~OdbcSession();
    OdbcSession(const OdbcSession &) = delete;
    OdbcSession &operator=(const OdbcSession &) = delete;

    QSqlDatabase Database() const;

    // The text of an error as the user should see it: the driver's message first.
    static QString MessageOf(const QSqlError &Error);

private:
    QString name_;
};
