/*
 * Gives the contacts folder for GetDefaultFolder(10), reading the whole vCard file afresh on each
 * call into a shared, read-only card list.
 */
#include "external/OutlookNameSpace.h"
#include "external/OutlookFolder.h"

QVariant OutlookNameSpace::Call(const QString &Name, const QVariantList &Args) {
    if (SameName(Name, QStringLiteral("GetDefaultFolder"))) {
        constexpr int ContactsFolder = 10;
        // A missing argument reads as 0 and is refused like any other folder number.
        if (Args.value(0).toInt() != ContactsFolder)
            throw EOleError(
                QStringLiteral("Folder %1 is not available; only the contacts (10) are.")
                    .arg(Args.value(0).toString())
                    .toStdString());
        if (file_.isEmpty())
            throw EOleError("No contacts file is chosen: choose the vCard file of your contacts.");
        try {
            return ToVariant(std::make_shared<OutlookFolder>(
                std::make_shared<const QList<VCardFile::Card>>(VCardFile::ReadFile(file_))));
        } catch (const EOleError &) {
            throw;
        } catch (const EPlatformError &E) {
            throw EOleError(E.what());
        }
    }
    return AutomationObject::Call(Name, Args);
}
