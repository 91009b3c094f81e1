#pragma once

#include <memory>

#include "external/OdbcSession.h"
#include "platform/AutomationObject.h"

// "ADODB.Connection": a connection to an ODBC data source, late bound.
//   Call("Open", {ConnectionString, UserName, Password})   user and password may be left out;
//       the string is any form OdbcConnectionString takes ("Data Source=Name", "Name", "DSN=..").
//       A refused connection raises EOleError with the driver's message.
//   Call("Close")              closing a closed connection does nothing
//   Get("State")               0 closed, 1 open
//   Get/Put("ConnectionString")  the string Open uses when it is called without one
// Pass the object itself to a recordset's Open to run queries on this connection.
class AdoConnection : public AutomationObject {
public:
    QVariant Get(const QString &Name, const QVariantList &Args = {}) override;
    void Put(const QString &Name, const QVariant &Value) override;
    QVariant Call(const QString &Name, const QVariantList &Args = {}) override;

    // The open session, or null when the connection is closed.
    std::shared_ptr<OdbcSession> Session() const { return session_; }

private:
    std::shared_ptr<OdbcSession> session_;
    QString connectionString_;
};
