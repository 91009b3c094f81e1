/*
 * Answers the contact property names that callers ask for with values read from one parsed vCard
 * card. Get tries PropertyOf first and passes any name it does not know to AutomationObject.
 * PropertyOf picks one helper for each name. The helpers search the card's properties in order and
 * take the first match; for e-mail and the business phone they take a preferred match when there
 * is one. A known name with no matching property gives empty text.
 */
#include "external/OutlookContactItem.h"

namespace {

using Card = VCardFile::Card;
using Property = VCardFile::Property;

// Names match here without regard to case. Related, Email and BusinessPhone compare property names
// exactly.
const Property *First(const Card &C, const QString &Name) {
    for (const Property &P : C.Properties)
        if (P.Name.compare(Name, Qt::CaseInsensitive) == 0) return &P;
    return nullptr;
}

// Names are tried in the order given, and the first one present wins even when its text is blank.
QString FirstText(const Card &C, std::initializer_list<const char *> Names) {
    for (const char *Name : Names)
        if (const Property *P = First(C, QString::fromLatin1(Name)))
            return VCardFile::Text(P->Value).trimmed();
    return {};
}

// Index selects one component of the structured value. A missing property or a missing component
// gives empty text.
QString Component(const Card &C, const char *Name, int Index) {
    const Property *P = First(C, QString::fromLatin1(Name));
    return P ? VCardFile::Components(P->Value).value(Index).trimmed() : QString();
}

// A related person: RELATED;TYPE=<Kind>, or an X-ABRELATEDNAMES whose label in the same group
// names the kind ("_$!<Spouse>!$_"), or one of the given extension properties.
QString Related(const Card &C, const QString &Kind, std::initializer_list<const char *> Names) {
    // The extension properties take precedence over RELATED and over labelled entries.
    const QString Own = FirstText(C, Names);
    if (!Own.isEmpty()) return Own;
    for (const Property &P : C.Properties) {
        if (P.Name == QLatin1String("RELATED") && VCardFile::HasType(P, Kind))
            return VCardFile::Text(P.Value).trimmed();
        if (P.Name == QLatin1String("X-ABRELATEDNAMES") && !P.Group.isEmpty()) {
            // The whole card is scanned for a label in the same group, so a label may come before
            // or after its value. Its text only needs to contain Kind, whatever the case.
            for (const Property &Label : C.Properties)
                if (Label.Group == P.Group && Label.Name == QLatin1String("X-ABLABEL") &&
                    VCardFile::Text(Label.Value).contains(Kind, Qt::CaseInsensitive))
                    return VCardFile::Text(P.Value).trimmed();
        }
    }
    return {};
}

// Either a "pref" type or PREF=1 counts. Any other PREF number does not.
bool Preferred(const Property &P) {
    return VCardFile::HasType(P, QStringLiteral("pref")) ||
           VCardFile::ParameterValue(P, QStringLiteral("PREF")) == QLatin1String("1");
}

QString Email(const Card &C) {
    // Found starts at the first EMAIL. The first preferred one replaces it and ends the search;
    // when none is preferred, the first address is used.
    const Property *Found = nullptr;
    for (const Property &P : C.Properties) {
        if (P.Name != QLatin1String("EMAIL")) continue;
        if (!Found) Found = &P;
        if (Preferred(P)) {
            Found = &P;
            break;
        }
    }
    return Found ? VCardFile::Text(Found->Value).trimmed() : QString();
}

QString BusinessPhone(const Card &C) {
    const Property *Any = nullptr;
    for (const Property &P : C.Properties) {
        if (P.Name != QLatin1String("TEL") || !VCardFile::HasType(P, QStringLiteral("work")))
            continue;
        if (!Any) Any = &P;
        // A work number counts as voice unless it is also typed fax, pager or cell. The first
        // voice number wins over an earlier work fax.
        bool Voice = true;
        for (const char *Other : {"fax", "pager", "cell"})
            if (VCardFile::HasType(P, QString::fromLatin1(Other))) Voice = false;
        if (Voice) {
            Any = &P;
            break;
        }
    }
    if (!Any) return {};
    QString Number = VCardFile::Text(Any->Value).trimmed();
    // A URI value such as "tel:+1-555-0100" loses its "tel:" prefix.
    if (Number.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive)) Number = Number.mid(4);
    return Number;
}

QString Initials(const Card &C) {
    const Property *N = First(C, QStringLiteral("N"));
    if (!N) return {};
    const QStringList Parts = VCardFile::Components(N->Value);
    // "N:Smith;John,Paul;Q" gives "J.P.Q.S.": each comma-separated name gives its first letter and
    // a dot.
    QString Out;
    // Given names, additional names, then the family name.
    for (const int Index : {1, 2, 0})
        for (const QString &Name : Parts.value(Index).split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (!Name.trimmed().isEmpty()) Out += Name.trimmed().front() + QLatin1Char('.');
    return Out;
}

} // namespace

// Returns false only for a name it does not know, and then leaves Value untouched. A known name
// always returns true, even when its text is empty.
bool OutlookContactItem::PropertyOf(const Card &C, const QString &Name, QString &Value) {
    if (Name == QLatin1String("AssistantName"))
        Value =
            Related(C, QStringLiteral("assistant"),
                    {"X-ASSISTANT", "X-EVOLUTION-ASSISTANT", "X-KADDRESSBOOK-X-ASSISTANTSNAME"});
    else if (Name == QLatin1String("BusinessTelephoneNumber"))
        Value = BusinessPhone(C);
    else if (Name == QLatin1String("CompanyName"))
        Value = Component(C, "ORG", 0);
    else if (Name == QLatin1String("Department"))
        Value = Component(C, "ORG", 1);
    else if (Name == QLatin1String("Email1Address"))
        Value = Email(C);
    else if (Name == QLatin1String("FirstName"))
        Value = Component(C, "N", 1);
    else if (Name == QLatin1String("FullName"))
        Value = FirstText(C, {"FN"});
    else if (Name == QLatin1String("Initials"))
        Value = Initials(C);
    else if (Name == QLatin1String("JobTitle"))
        Value = FirstText(C, {"TITLE"});
    else if (Name == QLatin1String("LastName"))
        Value = Component(C, "N", 0);
    else if (Name == QLatin1String("ManagerName"))
        Value = Related(C, QStringLiteral("manager"),
                        {"X-MANAGER", "X-EVOLUTION-MANAGER", "X-KADDRESSBOOK-X-MANAGERSNAME"});
    else if (Name == QLatin1String("Spouse"))
        Value = Related(C, QStringLiteral("spouse"),
                        {"X-SPOUSE", "X-EVOLUTION-SPOUSE", "X-KADDRESSBOOK-X-SPOUSESNAME"});
    else
        return false;
    return true;
}

QVariant OutlookContactItem::Get(const QString &Name, const QVariantList &Args) {
    // Property names of contacts are matched as the callers write them, case and all.
    QString Value;
    if (PropertyOf(card_, Name, Value)) return Value;
    return AutomationObject::Get(Name, Args);
}
