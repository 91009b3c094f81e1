#pragma once

#include <memory>

#include "platform/AutomationObject.h"

class AdoRecordset;

// The field collection of a recordset: Get("Count") and Get("Item", {Name or index}).
class AdoFields : public AutomationObject {
public:
    explicit AdoFields(std::shared_ptr<AdoRecordset> Recordset)
        : recordset_(std::move(Recordset)) {}

    QVariant Get(const QString &Name, const QVariantList &Args = {}) override;

private:
    std::shared_ptr<AdoRecordset> recordset_;
};
