#include "external/WorkforceLauncher.h"

#include <QFileInfo>
#include <QProcess>

#include "platform/AutomationRegistry.h"
#include "platform/UserSettings.h"

void WorkforceLauncher::CommandLine(const QStringList &Params, QString &Program,
                                    QStringList &Arguments) const {
    // A path with blanks in it names a program as it stands; anything else is split like a
    // command line, without a shell ever seeing it.
    QStringList Words =
        QFileInfo(command_).isFile() ? QStringList{command_} : QProcess::splitCommand(command_);
    Program = Words.isEmpty() ? QString() : Words.takeFirst();
    Arguments = Words + Params;
}

QVariant WorkforceLauncher::Call(const QString &Name, const QVariantList &Args) {
    if (!SameName(Name, QStringLiteral("LaunchManager"))) Unknown(QStringLiteral("method"), Name);
    if (Args.size() != 3)
        throw EOleError("LaunchManager takes three parameters, not " + std::to_string(Args.size()) +
                        ".");
    QStringList Params;
    for (const QVariant &A : Args)
        Params << A.toString();
    QString Program;
    QStringList Arguments;
    CommandLine(Params, Program, Arguments);
    // One message names the command as the user wrote it and what stopped it.
    const auto Fail = [this](const QString &Reason) {
        throw EOleError(
            ("The workforce command \"" + command_ + "\" could not be started: " + Reason + ".")
                .toStdString());
    };
    if (Program.isEmpty()) Fail(QStringLiteral("it names no program"));
    QProcess Process;
    Process.setProgram(Program);
    Process.setArguments(Arguments);
    if (!Process.startDetached()) {
        QString Reason = Process.errorString();
        while (Reason.endsWith(u'.'))
            Reason.chop(1);
        Fail(Reason.isEmpty() ? QStringLiteral("unknown error") : Reason);
    }
    return {};
}

bool WorkforceLauncher::RegisterFromSettings() {
    const QString Command = UserSettings().ReadString(CommandSetting).trimmed();
    if (Command.isEmpty()) return false;
    AutomationRegistry::Register(
        ProgId, [Command] { return std::make_shared<WorkforceLauncher>(Command); });
    return true;
}
