/*
 * Serves Count and the one-based Item over the folder's shared card list. Item answers both as a
 * property and as a method.
 */
#include "external/OutlookItems.h"
#include "external/OutlookContactItem.h"

QVariant OutlookItems::Get(const QString &Name, const QVariantList &Args) {
    if (SameName(Name, QStringLiteral("Count"))) return static_cast<int>(cards_->size());
    if (SameName(Name, QStringLiteral("Item"))) return Item(Args.value(0));
    return AutomationObject::Get(Name, Args);
}

QVariant OutlookItems::Call(const QString &Name, const QVariantList &Args) {
    if (SameName(Name, QStringLiteral("Item"))) return Item(Args.value(0));
    return AutomationObject::Call(Name, Args);
}

QVariant OutlookItems::Item(const QVariant &Index) const {
    bool Ok = false;
    const int I = Index.toInt(&Ok);
    // With 3 cards, Item(1) to Item(3) give cards 0 to 2; an index of 0 or 4, a missing index or a
    // non-numeric one throws.
    if (!Ok || I < 1 || I > cards_->size())
        throw EOleError(QStringLiteral("There is no contact %1; the folder holds %2.")
                            .arg(Index.toString())
                            .arg(cards_->size())
                            .toStdString());
    return ToVariant(std::make_shared<OutlookContactItem>((*cards_)[I - 1]));
}
