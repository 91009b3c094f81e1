/*
 * Wraps a shared, read-only list of contact cards for automation callers.
 */
#pragma once

#include <memory>

#include <QList>

#include "formats/VCardFile.h"
#include "platform/AutomationObject.h"

using ContactCards = std::shared_ptr<const QList<VCardFile::Card>>;

// The contacts folder of OutlookApplication: Get("Items").
class OutlookFolder : public AutomationObject {
public:
    explicit OutlookFolder(ContactCards Cards) : cards_(std::move(Cards)) {}
    QVariant Get(const QString &Name, const QVariantList &Args = {}) override;

private:
    // Shared with every OutlookItems this folder hands out, so all of them read the same list.
    ContactCards cards_;
};
