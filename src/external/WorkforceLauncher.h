#pragma once

#include <QString>
#include <QStringList>

#include "platform/AutomationObject.h"

// The workforce application's automation object, "WorkForce.clsWorkForce": LaunchManager
// starts the command named in the user's settings with its three parameters as three separate
// arguments, never through a shell, and does not wait for it. The command is a program's path,
// or a program and leading arguments written as a command line (quotes group words).
class WorkforceLauncher : public AutomationObject {
public:
    static constexpr char ProgId[] = "WorkForce.clsWorkForce";
    // The value of the user's settings that names the command.
    static constexpr char CommandSetting[] = "WorkforceCommand";

    explicit WorkforceLauncher(QString Command) : command_(std::move(Command)) {}

    // LaunchManager(Param1, Param2, Param3); a command that cannot be started raises EOleError
    // with a message that names the command and the reason.
    QVariant Call(const QString &Name, const QVariantList &Args = {}) override;

    // The program and the arguments that LaunchManager starts for Params.
    void CommandLine(const QStringList &Params, QString &Program, QStringList &Arguments) const;

    // Registers the object when the settings name a command; without one nothing is registered
    // (and a registration made elsewhere stays). Returns whether a command was named.
    static bool RegisterFromSettings();

private:
    QString command_;
};
