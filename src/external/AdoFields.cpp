/*
 * Answers Count from the recordset's column count, and Item with a new field object bound to the
 * column that ColumnOf resolves.
 */
#include "external/AdoFields.h"

#include "external/AdoField.h"
#include "external/AdoRecordset.h"

QVariant AdoFields::Get(const QString &Name, const QVariantList &Args) {
    if (SameName(Name, QStringLiteral("Count"))) return recordset_->ColumnCount();
    if (SameName(Name, QStringLiteral("Item")))
        return ToVariant(
            std::make_shared<AdoField>(recordset_, recordset_->ColumnOf(Args.value(0))));
    return AutomationObject::Get(Name, Args);
}
