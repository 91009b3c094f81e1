/*
 * Each Get("Items") makes a new OutlookItems over the folder's shared card list; other names go to
 * the base.
 */
#include "external/OutlookFolder.h"
#include "external/OutlookItems.h"

QVariant OutlookFolder::Get(const QString &Name, const QVariantList &Args) {
    if (SameName(Name, QStringLiteral("Items")))
        return ToVariant(std::make_shared<OutlookItems>(cards_));
    return AutomationObject::Get(Name, Args);
}
