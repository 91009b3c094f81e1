/*
 * Answers each Get from the recordset's current row, so a field kept across moves follows the
 * recordset.
 */
#include "external/AdoField.h"

#include "external/AdoRecordset.h"

QVariant AdoField::Get(const QString &Name, const QVariantList &Args) {
    if (SameName(Name, QStringLiteral("Value"))) return recordset_->CurrentValue(column_);
    if (SameName(Name, QStringLiteral("ActualSize")))
        return ActualSizeOf(recordset_->CurrentValue(column_));
    if (SameName(Name, QStringLiteral("Name"))) return recordset_->ColumnName(column_);
    return AutomationObject::Get(Name, Args);
}

int AdoField::ActualSizeOf(const QVariant &Value) {
    // Null counts 0, bytes their length, other values their UTF-8 text length, so "é" gives 2.
    if (!Value.isValid() || Value.isNull()) return 0;
    if (Value.typeId() == QMetaType::QByteArray)
        return static_cast<int>(Value.toByteArray().size());
    return static_cast<int>(Value.toString().toUtf8().size());
}
