#include "external/LinkConnection.h"

#include "external/AdoConnection.h"
#include "external/OdbcCatalog.h"
#include "external/TLookupHost.h"
#include "platform/AutomationRegistry.h"

bool LinkConnection::IsLoginRefusal(const QString &Message) {
    // The SQL state of a refused authorisation, and the words the common drivers use
    // (PostgreSQL: "password authentication failed", "no password supplied"; MySQL:
    // "Access denied for user").
    static const char *const Signs[] = {
        "28000",         "28P01",        "password",       "authentication failed",
        "access denied", "login failed", "not authorized", "invalid authorization"};
    for (const char *Sign : Signs)
        if (Message.contains(QLatin1String(Sign), Qt::CaseInsensitive)) return true;
    // PostgreSQL without a user name tries the account's own, which is seldom a role there.
    return Message.contains(QLatin1String("role \"")) &&
           Message.contains(QLatin1String("does not exist"));
}

AutomationRef LinkConnection::Open(TLookupHost &Host) {
    TExternalLink &Link = Host.Link();
    for (;;) {
        AutomationRef Connection = AutomationRegistry::CreateOleObject("ADODB.Connection");
        try {
            Connection->Call("Open",
                             {"Data Source=" + Link.DataSource, Link.UserName, Link.Password});
            return Connection;
        } catch (const EOleError &E) {
            QString User = Link.UserName, Secret = Link.Password;
            if (!IsLoginRefusal(QString::fromUtf8(E.what())) ||
                !Host.AskLogin(Link.DataSource, User, Secret))
                throw;
            Link.UserName = User;
            Link.Password = Secret;
        }
    }
}

TExternalLink LinkConnection::QuotingOf(const TExternalLink &Link,
                                        const AutomationObject &Connection) {
    TExternalLink Out = Link;
    const auto *Ado = dynamic_cast<const AdoConnection *>(&Connection);
    if (!Ado || !Ado->Session()) return Out;
    if (const auto Quotes = OdbcCatalog::Quotes(Ado->Session()->Database())) {
        Out.OpenQuote = Quotes->first;
        Out.CloseQuote = Quotes->second;
    }
    return Out;
}
