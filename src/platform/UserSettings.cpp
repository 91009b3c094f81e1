#include "platform/UserSettings.h"

#include <QStandardPaths>

// QSettings("Quillfen", "Rankloom") would find the same file, but it works out the
// configuration folder once per process; looking it up here follows the environment, which
// is what lets tests point the settings at a folder of their own.
QString UserSettings::FilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Quillfen/Rankloom.conf");
}

UserSettings::UserSettings() : settings_(FilePath(), QSettings::NativeFormat) {}

bool UserSettings::Exists() const {
    return !settings_.allKeys().isEmpty();
}

bool UserSettings::Contains(const QString &Name) const {
    return settings_.contains(Name);
}

QString UserSettings::ReadString(const QString &Name, const QString &Default) const {
    const QVariant Value = settings_.value(Name);
    // Text with a comma that another program wrote unquoted reads back as a list. A number
    // is text too (the file does not tell them apart once written); a value that is neither
    // counts as missing.
    if (Value.typeId() == QMetaType::QStringList)
        return Value.toStringList().join(QStringLiteral(", "));
    if (Value.isValid() && Value.canConvert<QString>()) return Value.toString();
    return Default;
}

int UserSettings::ReadInteger(const QString &Name, int Default) const {
    const QVariant Value = settings_.value(Name);
    if (!Value.isValid()) return Default;
    bool Ok = false;
    const int Number = Value.toInt(&Ok);
    return Ok ? Number : Default;
}

bool UserSettings::WriteString(const QString &Name, const QString &Value) {
    return Store(Name, Value);
}

bool UserSettings::WriteInteger(const QString &Name, int Value) {
    return Store(Name, Value);
}

bool UserSettings::Store(const QString &Name, const QVariant &Value) {
    settings_.setValue(Name, Value);
    settings_.sync();
    return settings_.status() == QSettings::NoError;
}
