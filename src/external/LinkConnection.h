#pragma once

#include <QString>

#include "external/TExternalLink.h"
#include "platform/AutomationObject.h"

class TLookupHost;

// Opening the external database: an "ADODB.Connection" opened with "Data Source=" + the
// link's data source, user name and password. When the data source refuses the connection
// for its user name or password, the user is asked for them (the login dialog) and the
// connection is tried again with what they typed, which the link keeps for the rest of the
// run. A refusal for any other reason, or a cancelled login, raises EOleError with the
// driver's message.
class LinkConnection {
public:
    static AutomationRef Open(TLookupHost &Host);

    // The link with the quote characters of the connection's own database driver, so that
    // names are quoted as that database expects them ("[" and "]" are a syntax error on
    // PostgreSQL, whatever the stored link says). A connection that is not an open database
    // session, or whose driver quotes no names, leaves the link's quotes.
    static TExternalLink QuotingOf(const TExternalLink &Link, const AutomationObject &Connection);

    // Whether a driver's message says the user name or password was refused or missing.
    static bool IsLoginRefusal(const QString &Message);
};
