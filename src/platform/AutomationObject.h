#pragma once

#include <memory>

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include "platform/PlatformErrors.h"

// A late-bound object: properties read and written and methods called by name, arguments and
// results as QVariant. Sub-objects travel inside a QVariant as an AutomationRef, so a chain such
// as ActiveDocument.Shapes.AddLine(...) is a Get, a Get and a Call. Names compare without
// regard to case, as callers of such objects expect.
//
// Failures are EOleError exceptions carrying the message the user is shown.

class AutomationObject;
using AutomationRef = std::shared_ptr<AutomationObject>;
Q_DECLARE_METATYPE(AutomationRef)

class EOleError : public EPlatformError {
public:
    using EPlatformError::EPlatformError;
};

class AutomationObject {
public:
    virtual ~AutomationObject() = default;

    // A property; Args are its index arguments (Fields("Name"), Item(3)).
    virtual QVariant Get(const QString &Name, const QVariantList &Args = {});
    virtual void Put(const QString &Name, const QVariant &Value);
    virtual QVariant Call(const QString &Name, const QVariantList &Args = {});

    // Shorthands for chains: the sub-object a property or a call returns, or an EOleError.
    AutomationRef Object(const QString &Name, const QVariantList &Args = {});
    AutomationRef CallObject(const QString &Name, const QVariantList &Args = {});

protected:
    // The error a member that the object does not have raises.
    [[noreturn]] static void Unknown(const QString &Kind, const QString &Name);
};

// Wraps a sub-object for returning it from Get or Call.
QVariant ToVariant(AutomationRef Object);
// The object inside a result; throws EOleError when the value holds none.
AutomationRef ToObject(const QVariant &Value, const QString &What);
// Whether two names of members are the same name.
bool SameName(const QString &A, const QString &B);
