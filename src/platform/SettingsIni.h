#pragma once

#include <QSettings>
#include <QString>

// The forms suite's settings file "vemdo.ini" in the user's configuration folder
// ($XDG_CONFIG_HOME, else ~/.config), read with QSettings' ini format. The program opens it
// once at start and keeps it open. Section and key names are matched without regard to case,
// as Windows does; a missing file, section or key reads as the default (empty).
//
// QSettings reads values in its own way: a backslash starts an escape, a comma outside
// quotes splits the value (read back joined by ", "), and ";" starts a comment.
class SettingsIni {
public:
    static constexpr char General[] = "General";
    static constexpr char FormPath[] = "FormPath";
    static constexpr char DataPath[] = "DataPath";

    SettingsIni();
    explicit SettingsIni(const QString &FilePath);

    // Where "vemdo.ini" is looked for in the current environment.
    static QString DefaultFilePath();

    QString ReadString(const QString &Section, const QString &Key,
                       const QString &Default = {}) const;

    // The program works with the forms suite: General/FormPath is not empty.
    bool SuiteMode() const;

private:
    mutable QSettings ini_;
};
