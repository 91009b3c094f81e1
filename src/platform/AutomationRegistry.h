#pragma once

#include <functional>

#include <QString>

#include "platform/AutomationObject.h"

// The factory of automation objects by program identifier ("word.application",
// "ADODB.Connection" ...). The program registers its own objects at start; tests register
// recording fakes with a scope that puts the previous factory back.
class AutomationRegistry {
public:
    using Factory = std::function<AutomationRef()>;

    // Replaces any factory of the same identifier (compared without regard to case).
    static void Register(const QString &ProgId, Factory Make);
    static void Unregister(const QString &ProgId);
    static bool IsRegistered(const QString &ProgId);
    // A new object; EOleError "Invalid class string" when nobody registered the identifier.
    static AutomationRef CreateOleObject(const QString &ProgId);
};

// Registers a factory for the life of the scope and restores what stood there before.
class AutomationRegistration {
public:
    AutomationRegistration(const QString &ProgId, AutomationRegistry::Factory Make);
    ~AutomationRegistration();
    AutomationRegistration(const AutomationRegistration &) = delete;
    AutomationRegistration &operator=(const AutomationRegistration &) = delete;

private:
    QString progId_;
    AutomationRegistry::Factory previous_;
};
