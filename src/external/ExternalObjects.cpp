#include "external/ExternalObjects.h"

#include "external/AdoConnection.h"
#include "external/AdoRecordset.h"
#include "platform/AutomationRegistry.h"

void RegisterExternalObjects() {
    AutomationRegistry::Register(QStringLiteral("ADODB.Connection"),
                                 [] { return std::make_shared<AdoConnection>(); });
    AutomationRegistry::Register(QStringLiteral("ADODB.Recordset"),
                                 [] { return std::make_shared<AdoRecordset>(); });
}
