#pragma once

#include "external/OutlookFolder.h"

// The contacts of the folder: Count, and Item(i) for i from 1 (an OutlookContactItem).
class OutlookItems : public AutomationObject {
public:
    explicit OutlookItems(ContactCards Cards) : cards_(std::move(Cards)) {}
    QVariant Get(const QString &Name, const QVariantList &Args = {}) override;
    QVariant Call(const QString &Name, const QVariantList &Args = {}) override;

private:
    QVariant Item(const QVariant &Index) const;
    ContactCards cards_;
};
