#pragma once

#include <QSettings>
#include <QString>

// The program's per-user settings, the values of the key "SOFTWARE\Quillfen\Rankloom": the
// file "Quillfen/Rankloom.conf" in the user's configuration folder ($XDG_CONFIG_HOME, else
// ~/.config), where QSettings("Quillfen", "Rankloom") keeps them, without QSettings'
// system-wide fallbacks. The folder is looked up when the object is made, so one object is
// "the key opened"; make one where the program opens the key.
//
// Reads never fail: a missing file, value or a value of the wrong type gives the default.
// Writes reach the file at once; they report failure by returning false and never throw.
class UserSettings {
public:
    // Value names.
    static constexpr char Path[] = "Path";
    static constexpr char Style[] = "Style";
    static constexpr char FontName[] = "FontName";
    static constexpr char FontSize[] = "FontSize";
    static constexpr char FontStyle[] = "FontStyle";
    static constexpr char LookupTop[] = "luTop";
    static constexpr char LookupLeft[] = "luLeft";
    static constexpr char LookupHeight[] = "luHeight";
    static constexpr char LookupWidth[] = "luWidth";
    static constexpr char LookupColumn1[] = "luColumn1";
    static constexpr char LookupColumn2[] = "luColumn2";
    static constexpr char LookupColumn3[] = "luColumn3";
    static constexpr char LookupColumn4[] = "luColumn4";
    static constexpr char LookupIndex[] = "luIndex";
    // The vCard file the contacts of "outlook.application" come from.
    static constexpr char ContactsFile[] = "ContactsFile";

    UserSettings();

    // Where the settings live for the current environment.
    static QString FilePath();

    // Whether the key holds any value (the file exists and is not empty).
    bool Exists() const;
    bool Contains(const QString &Name) const;

    QString ReadString(const QString &Name, const QString &Default = {}) const;
    int ReadInteger(const QString &Name, int Default) const;

    bool WriteString(const QString &Name, const QString &Value);
    bool WriteInteger(const QString &Name, int Value);

private:
    bool Store(const QString &Name, const QVariant &Value);

    mutable QSettings settings_;
};
