#pragma once

#include <QString>

#include "platform/AutomationObject.h"

// The objects behind "outlook.application", over the contacts of one vCard file:
//   Application.GetNameSpace("MAPI") -> the namespace (any other name raises EOleError)
//   NameSpace.GetDefaultFolder(10)   -> the contacts folder, read from the file now; any other
//                                       folder number raises, as does a file that is not set
//                                       or cannot be read
//   Folder.Items -> Items.Count, Items.Item(i) with i from 1 -> an OutlookContactItem
// The file is the user setting "ContactsFile" (UserSettings::ContactsFile), read when the
// application object is made; an object made with a path of its own uses that.
class OutlookApplication : public AutomationObject {
public:
    explicit OutlookApplication(QString ContactsFile) : file_(std::move(ContactsFile)) {}
    QVariant Call(const QString &Name, const QVariantList &Args = {}) override;

private:
    QString file_;
};
