#pragma once

#include <optional>

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

// Points XDG_CONFIG_HOME and XDG_DATA_HOME at two empty folders of a fresh temporary folder
// for the life of the object, then puts the previous values back and removes the folder.
class TempXdgFolders {
public:
    TempXdgFolders() : oldConfig_(Get("XDG_CONFIG_HOME")), oldData_(Get("XDG_DATA_HOME")) {
        QDir(dir_.path()).mkpath(QStringLiteral("config"));
        QDir(dir_.path()).mkpath(QStringLiteral("data"));
        qputenv("XDG_CONFIG_HOME", ConfigHome().toLocal8Bit());
        qputenv("XDG_DATA_HOME", DataHome().toLocal8Bit());
    }
    ~TempXdgFolders() {
        Restore("XDG_CONFIG_HOME", oldConfig_);
        Restore("XDG_DATA_HOME", oldData_);
    }
    TempXdgFolders(const TempXdgFolders &) = delete;
    TempXdgFolders &operator=(const TempXdgFolders &) = delete;

    bool IsValid() const { return dir_.isValid(); }
    QString Root() const { return dir_.path(); }
    QString ConfigHome() const { return dir_.path() + QStringLiteral("/config"); }
    QString DataHome() const { return dir_.path() + QStringLiteral("/data"); }

private:
    static std::optional<QByteArray> Get(const char *Name) {
        if (!qEnvironmentVariableIsSet(Name)) return std::nullopt;
        return qgetenv(Name);
    }
    static void Restore(const char *Name, const std::optional<QByteArray> &Value) {
        if (Value)
            qputenv(Name, *Value);
        else
            qunsetenv(Name);
    }

    QTemporaryDir dir_;
    std::optional<QByteArray> oldConfig_;
    std::optional<QByteArray> oldData_;
};
