/*
 * Keeps one process-wide map from lower-cased program identifier to factory; CreateOleObject looks
 * identifiers up there, and AutomationRegistration swaps an entry for the life of a scope.
 */
#include "platform/AutomationRegistry.h"

#include <map>

namespace {
// A function-local static is built on first use, so registrations made from other static
// initializers find it ready.
std::map<QString, AutomationRegistry::Factory> &Factories() {
    static std::map<QString, AutomationRegistry::Factory> Map;
    return Map;
}
QString Key(const QString &ProgId) {
    return ProgId.toLower();
}
} // namespace

void AutomationRegistry::Register(const QString &ProgId, Factory Make) {
    // An empty factory counts as no factory, which lets a registration restore an absent entry by
    // registering nothing.
    if (Make)
        Factories()[Key(ProgId)] = std::move(Make);
    else
        Unregister(ProgId);
}

void AutomationRegistry::Unregister(const QString &ProgId) {
    Factories().erase(Key(ProgId));
}

bool AutomationRegistry::IsRegistered(const QString &ProgId) {
    return Factories().count(Key(ProgId)) != 0;
}

AutomationRef AutomationRegistry::CreateOleObject(const QString &ProgId) {
    const auto Found = Factories().find(Key(ProgId));
    if (Found == Factories().end())
        throw EOleError(QStringLiteral("Invalid class string: no program is registered as '%1'.")
                            .arg(ProgId)
                            .toStdString());
    AutomationRef Object = Found->second();
    if (!Object)
        throw EOleError(QStringLiteral("The program registered as '%1' did not start.")
                            .arg(ProgId)
                            .toStdString());
    return Object;
}

AutomationRegistration::AutomationRegistration(const QString &ProgId,
                                               AutomationRegistry::Factory Make)
    : progId_(ProgId) {
    const auto Found = Factories().find(Key(ProgId));
    if (Found != Factories().end()) previous_ = Found->second;
    AutomationRegistry::Register(ProgId, std::move(Make));
}

AutomationRegistration::~AutomationRegistration() {
    // When nothing stood there before, previous_ is empty and this call unregisters the
    // identifier.
    AutomationRegistry::Register(progId_, std::move(previous_));
}
