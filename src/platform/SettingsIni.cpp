/*
 * Reads the suite's ini file through one QSettings kept for the object's life. ReadString finds
 * the section and the key case-insensitively and returns the default for anything that is not text
 * or a list of text; SuiteMode is a single ReadString.
 */
#include "platform/SettingsIni.h"

#include <QStandardPaths>

namespace {
// Returns the stored spelling of the first name equal to Wanted ignoring case, or an empty string
// when none matches.
QString MatchIgnoringCase(const QStringList &Names, const QString &Wanted) {
    for (const QString &Name : Names)
        if (Name.compare(Wanted, Qt::CaseInsensitive) == 0) return Name;
    return {};
}
} // namespace

QString SettingsIni::DefaultFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/vemdo.ini");
}

SettingsIni::SettingsIni() : SettingsIni(DefaultFilePath()) {}

SettingsIni::SettingsIni(const QString &FilePath) : ini_(FilePath, QSettings::IniFormat) {}

QString SettingsIni::ReadString(const QString &Section, const QString &Key,
                                const QString &Default) const {
    // QSettings files the keys of the section [General] (in any case) as keys of no section.
    const bool TopLevel = Section.compare(QLatin1String(General), Qt::CaseInsensitive) == 0;
    if (!TopLevel) {
        const QString Group = MatchIgnoringCase(ini_.childGroups(), Section);
        // An unknown section returns before beginGroup, so the endGroup below only closes a group
        // that was entered.
        if (Group.isEmpty()) return Default;
        ini_.beginGroup(Group);
    }
    const QString Name = MatchIgnoringCase(ini_.childKeys(), Key);
    const QVariant Value = Name.isEmpty() ? QVariant() : ini_.value(Name);
    if (!TopLevel) ini_.endGroup();

    if (Value.typeId() == QMetaType::QString) return Value.toString();
    // A value written as a,b comes back as a list and is returned as "a, b".
    if (Value.typeId() == QMetaType::QStringList)
        return Value.toStringList().join(QStringLiteral(", "));
    return Default;
}

bool SettingsIni::SuiteMode() const {
    return !ReadString(QLatin1String(General), QLatin1String(FormPath)).isEmpty();
}
