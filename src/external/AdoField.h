#pragma once

#include <memory>

#include "platform/AutomationObject.h"

class AdoRecordset;

// One column of a recordset, read on the recordset's current row when asked (as the callers
// of such objects expect: a field kept across MoveNext shows the new row). See AdoRecordset.
class AdoField : public AutomationObject {
public:
    AdoField(std::shared_ptr<AdoRecordset> Recordset, int Column)
        : recordset_(std::move(Recordset)), column_(Column) {}

    QVariant Get(const QString &Name, const QVariantList &Args = {}) override;

    // The size a value reports: 0 for NULL or empty, else its length in bytes as text.
    static int ActualSizeOf(const QVariant &Value);

private:
    std::shared_ptr<AdoRecordset> recordset_;
    int column_;
};
