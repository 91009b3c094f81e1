#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// vCard files (versions 3.0 and 4.0, as contacts programs export them), read and written in
// this one place. Reading keeps every property of every card as it stands: a group, an upper
// case name, parameters, and the value still in its escaped form, since only the property
// knows whether it is a list (N, ORG) or one text. Helpers below take values apart.
//
// Reading never fails: folded lines are joined, lines without ":" and anything outside
// BEGIN:VCARD ... END:VCARD are skipped, a card cut off at the end of the file is kept, and a
// card nested in another (an old AGENT value) is skipped whole. Bytes are read as UTF-8, or as
// Windows-1252 where they are not valid UTF-8; lines end with CR LF or LF. Parameter values
// may be quoted and use the ^ escapes (^^, ^n, ^'). One pass over the file: linear.
class VCardFile {
public:
    struct Parameter {
        QString Name; // upper case; a bare parameter of an old card ("TEL;WORK:") is a TYPE
        QString Value;
        bool operator==(const Parameter &) const = default;
    };
    struct Property {
        QString Group; // "item1" of "item1.TEL", else empty
        QString Name;  // upper case
        QList<Parameter> Parameters;
        QString Value; // escaped as written
        bool operator==(const Property &) const = default;
    };
    struct Card {
        QString Version; // the VERSION value, kept apart from the properties
        QList<Property> Properties;
        bool operator==(const Card &) const = default;
    };

    static QList<Card> Parse(QByteArrayView Bytes);
    // CR LF line ends, lines folded at 75 bytes without splitting a character.
    static QByteArray Write(const QList<Card> &Cards);
    // Reads a file; EPlatformError naming the file when it cannot be read.
    static QList<Card> ReadFile(const QString &Path);

    // A text value without its escapes (\n, \N, \, \; \\).
    static QString Text(const QString &Value);
    // A value with parts (N, ORG) split at unescaped ";", each part without its escapes.
    static QStringList Components(const QString &Value);
    // Escapes a text for a value.
    static QString Escape(const QString &Text);
    // Whether the property has the type (TYPE=work,voice; TYPE=WORK;TYPE=VOICE; old bare WORK),
    // compared without regard to case.
    static bool HasType(const Property &P, const QString &Type);
    static QString ParameterValue(const Property &P, const QString &Name);
};
