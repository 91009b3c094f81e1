#pragma once

#include "formats/VCardFile.h"
#include "platform/AutomationObject.h"

// One contact of the contacts folder, a card of the vCard file. Get(Name) reads one of these
// properties as text, from the card's fields:
//   FullName                 FN
//   LastName, FirstName      N: family name, given name
//   Initials                 the first letter of each given, additional and family name, each
//                            followed by "." ("J.Q.S."); no vCard field holds initials
//   CompanyName, Department  ORG: organisation name, first unit
//   JobTitle                 TITLE
//   Email1Address            the EMAIL marked preferred (TYPE=pref or PREF=1), else the first
//   BusinessTelephoneNumber  the TEL of type WORK that is no fax, pager or mobile; else any TEL
//                            of type WORK ("tel:" of a URI value dropped)
//   AssistantName            X-ASSISTANT, or the extensions contacts programs write
//                            (X-EVOLUTION-ASSISTANT, X-KADDRESSBOOK-X-AssistantsName, a
//                            labelled X-ABRELATEDNAMES), or RELATED;TYPE=assistant
//   ManagerName              the same for the manager (X-MANAGER ...), RELATED;TYPE=manager
//   Spouse                   RELATED;TYPE=spouse (4.0), X-SPOUSE and the same extensions
// A property the card lacks is the empty text; a name not in this list raises EOleError.
class OutlookContactItem : public AutomationObject {
public:
    explicit OutlookContactItem(VCardFile::Card Card) : card_(std::move(Card)) {}

    QVariant Get(const QString &Name, const QVariantList &Args = {}) override;

    // The property of a card; false when the name is none of the list above.
    static bool PropertyOf(const VCardFile::Card &Card, const QString &Name, QString &Value);

private:
    VCardFile::Card card_;
};
