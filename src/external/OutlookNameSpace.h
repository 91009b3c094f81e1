#pragma once

#include <QString>

#include "platform/AutomationObject.h"

// The "MAPI" namespace of OutlookApplication: GetDefaultFolder(10) reads the contacts file.
class OutlookNameSpace : public AutomationObject {
public:
    explicit OutlookNameSpace(QString ContactsFile) : file_(std::move(ContactsFile)) {}
    QVariant Call(const QString &Name, const QVariantList &Args = {}) override;

private:
    QString file_;
};
