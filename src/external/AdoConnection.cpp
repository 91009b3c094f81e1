/*
 * Serves the late-bound connection object: Get, Put and Call match member names through SameName
 * and hand any other name to AutomationObject. Open builds a shared OdbcSession from the stored
 * string plus an optional user and password, and Close drops this object's share of it.
 */
#include "external/AdoConnection.h"

#include "external/OdbcConnectionString.h"

QVariant AdoConnection::Get(const QString &Name, const QVariantList &Args) {
    if (SameName(Name, QStringLiteral("State"))) return session_ ? 1 : 0;
    if (SameName(Name, QStringLiteral("ConnectionString"))) return connectionString_;
    return AutomationObject::Get(Name, Args);
}

void AdoConnection::Put(const QString &Name, const QVariant &Value) {
    if (SameName(Name, QStringLiteral("ConnectionString"))) {
        connectionString_ = Value.toString();
        return;
    }
    AutomationObject::Put(Name, Value);
}

QVariant AdoConnection::Call(const QString &Name, const QVariantList &Args) {
    if (SameName(Name, QStringLiteral("Open"))) {
        // A second Open without a Close in between is refused rather than replacing the session.
        if (session_) throw EOleError("The connection is already open.");
        // A null or missing first argument keeps the stored string, so Open() after
        // Put("ConnectionString") uses it.
        if (!Args.isEmpty() && !Args[0].isNull()) connectionString_ = Args.value(0).toString();
        const QString User = Args.value(1).toString();
        const QString Password = Args.value(2).toString();
        session_ = std::make_shared<OdbcSession>(
            OdbcConnectionString::Compose(connectionString_, User, Password));
        return {};
    }
    if (SameName(Name, QStringLiteral("Close"))) {
        // A recordset opened on this connection keeps the session until it closes itself.
        session_.reset();
        return {};
    }
    return AutomationObject::Call(Name, Args);
}
