#pragma once

#include <QString>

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

    // Whether a driver's message says the user name or password was refused or missing.
    static bool IsLoginRefusal(const QString &Message);
};
