/*
 * Binds three program identifiers to factories that make a new object on each creation; the
 * Outlook one reads the stored contacts file path at that moment, so a path stored just before
 * creation is used.
 */
#include "external/ExternalObjects.h"

#include "external/AdoConnection.h"
#include "external/AdoRecordset.h"
#include "external/OutlookApplication.h"
#include "platform/AutomationRegistry.h"
#include "platform/UserSettings.h"

void RegisterExternalObjects() {
    AutomationRegistry::Register(QStringLiteral("ADODB.Connection"),
                                 [] { return std::make_shared<AdoConnection>(); });
    AutomationRegistry::Register(QStringLiteral("ADODB.Recordset"),
                                 [] { return std::make_shared<AdoRecordset>(); });
    AutomationRegistry::Register(QStringLiteral("outlook.application"), [] {
        return std::make_shared<OutlookApplication>(
            UserSettings().ReadString(QString::fromLatin1(UserSettings::ContactsFile)));
    });
}
