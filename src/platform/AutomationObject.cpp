/*
 * Gives late-bound objects their defaults: a member a subclass does not override raises EOleError
 * naming it, and Object and CallObject unwrap a sub-object from a result.
 */
#include "platform/AutomationObject.h"

void AutomationObject::Unknown(const QString &Kind, const QString &Name) {
    throw EOleError(QStringLiteral("Unknown %1 '%2'.").arg(Kind, Name).toStdString());
}

QVariant AutomationObject::Get(const QString &Name, const QVariantList &) {
    Unknown(QStringLiteral("property"), Name);
}

void AutomationObject::Put(const QString &Name, const QVariant &) {
    Unknown(QStringLiteral("property"), Name);
}

QVariant AutomationObject::Call(const QString &Name, const QVariantList &) {
    Unknown(QStringLiteral("method"), Name);
}

AutomationRef AutomationObject::Object(const QString &Name, const QVariantList &Args) {
    return ToObject(Get(Name, Args), Name);
}

AutomationRef AutomationObject::CallObject(const QString &Name, const QVariantList &Args) {
    return ToObject(Call(Name, Args), Name);
}

QVariant ToVariant(AutomationRef Object) {
    return QVariant::fromValue(std::move(Object));
}

// A null AutomationRef inside the variant is refused like a value of another type, so a chain
// never goes on from a null object.
AutomationRef ToObject(const QVariant &Value, const QString &What) {
    AutomationRef Object;
    if (Value.canConvert<AutomationRef>()) Object = Value.value<AutomationRef>();
    if (!Object) throw EOleError(QStringLiteral("'%1' is not an object.").arg(What).toStdString());
    return Object;
}

// A case-insensitive compare: "AddLine" and "addline" are the same name.
bool SameName(const QString &A, const QString &B) {
    return A.compare(B, Qt::CaseInsensitive) == 0;
}
