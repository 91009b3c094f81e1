/*
 * Parses a connection string in any of the accepted forms into key and value pairs, sorts out the
 * data source, driver, user and password under their alias keys, and builds one ODBC string from
 * them. SplitPairs reads the text. IsOneOf matches aliases without regard to case. Quoted wraps
 * values that would break the syntax. Compose puts the known keys first and then the rest in the
 * order they came.
 */
#include "external/OdbcConnectionString.h"

#include <QList>
#include <QPair>
#include <QStringList>

namespace {

using Pair = QPair<QString, QString>;

// Splits "a=1; b = {x;y}; c" into pairs; a value in braces or double quotes may hold ";".
// One pass over the text.
QList<Pair> SplitPairs(const QString &Text) {
    QList<Pair> Pairs;
    const qsizetype Size = Text.size();
    qsizetype At = 0;
    while (At < Size) {
        // "=" is looked for only up to the next ";", so every character is visited once.
        const qsizetype Semi = Text.indexOf(QLatin1Char(';'), At);
        const qsizetype PieceEnd = Semi < 0 ? Size : Semi;
        qsizetype Equals = QStringView(Text).mid(At, PieceEnd - At).indexOf(QLatin1Char('='));
        // The search runs on a view of the piece, so the offset is shifted back into Text: with
        // At=4 and an offset of 1, Equals becomes 5.
        if (Equals >= 0) Equals += At;
        if (Equals < 0) {
            // A piece without "=": kept as a key with no value.
            const QString Key = Text.mid(At, PieceEnd - At).trimmed();
            if (!Key.isEmpty()) Pairs.append({Key, QString()});
            // PieceEnd + 1 steps over the ";". At the end of the text it passes Size, which ends
            // the loop.
            At = PieceEnd + 1;
            continue;
        }
        const QString Key = Text.mid(At, Equals - At).trimmed();
        qsizetype V = Equals + 1;
        // Only spaces are skipped before the value, so "b = {x;y}" still opens a braced value and
        // yields x;y.
        while (V < Size && Text[V] == QLatin1Char(' '))
            ++V;
        QString Value;
        if (V < Size && (Text[V] == QLatin1Char('{') || Text[V] == QLatin1Char('"'))) {
            const QChar Close = Text[V] == QLatin1Char('{') ? QLatin1Char('}') : QLatin1Char('"');
            ++V;
            // An opening brace or quote that never closes takes the rest of the text as the value.
            while (V < Size) {
                if (Text[V] == Close) {
                    // A doubled closing character stands for itself.
                    if (V + 1 < Size && Text[V + 1] == Close) {
                        Value += Close;
                        V += 2;
                        continue;
                    }
                    ++V;
                    break;
                }
                Value += Text[V++];
            }
            // Text after the closing character up to the next ";" is passed over, and the next
            // piece starts after that ";".
            const qsizetype End = Text.indexOf(QLatin1Char(';'), V);
            At = End < 0 ? Size : End + 1;
        } else {
            const qsizetype End = Text.indexOf(QLatin1Char(';'), V);
            // An unbraced value runs from its first non-space character to the next ";", with
            // trailing spaces trimmed.
            Value = Text.mid(V, (End < 0 ? Size : End) - V).trimmed();
            At = End < 0 ? Size : End + 1;
        }
        // A piece such as "=x" has an empty key and is not kept. A repeated key is appended again,
        // so for known keys Compose keeps the last one.
        if (!Key.isEmpty()) Pairs.append({Key, Value});
    }
    return Pairs;
}

// A value goes in braces when it holds ";", a brace, or leading or trailing spaces, and each "}"
// is doubled: "a;b}" becomes "{a;b}}}", which SplitPairs reads back as a;b}.
QString Quoted(const QString &Value) {
    const bool Plain = !Value.contains(QLatin1Char(';')) && !Value.contains(QLatin1Char('{')) &&
                       !Value.contains(QLatin1Char('}')) && Value.trimmed() == Value;
    if (Plain) return Value;
    QString Escaped = Value;
    Escaped.replace(QLatin1String("}"), QLatin1String("}}"));
    return QLatin1Char('{') + Escaped + QLatin1Char('}');
}

bool IsOneOf(const QString &Key, std::initializer_list<const char *> Names) {
    for (const char *Name : Names)
        if (Key.compare(QLatin1String(Name), Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace

QString OdbcConnectionString::Compose(const QString &ConnectionString, const QString &UserName,
                                      const QString &Password) {
    QString Dsn, Driver, User, Pass;
    bool HasDsn = false;
    QStringList Others;
    // Text with no "=" is taken whole, after trimming, as a bare data source name.
    if (!ConnectionString.contains(QLatin1Char('='))) {
        Dsn = ConnectionString.trimmed();
        HasDsn = true;
    } else {
        for (const Pair &P : SplitPairs(ConnectionString)) {
            if (IsOneOf(P.first, {"Data Source", "DSN"})) {
                Dsn = P.second;
                HasDsn = true;
            } else if (IsOneOf(P.first, {"Driver"})) {
                Driver = P.second;
            } else if (IsOneOf(P.first, {"User ID", "UID", "User"})) {
                User = P.second;
            } else if (IsOneOf(P.first, {"Password", "PWD"})) {
                Pass = P.second;
            } else if (IsOneOf(P.first, {"Provider"})) {
                continue;
            } else {
                // Unknown keys keep their own spelling and order, and their values are quoted
                // again.
                Others << P.first + QLatin1Char('=') + Quoted(P.second);
            }
        }
    }
    // Empty arguments leave the user and password from the string in place.
    if (!UserName.isEmpty()) User = UserName;
    if (!Password.isEmpty()) Pass = Password;

    QStringList Parts;
    // The driver manager needs a data source or a driver; an empty name makes it report the
    // missing data source in its own words.
    if (HasDsn || Driver.isEmpty()) Parts << QStringLiteral("DSN=") + Quoted(Dsn);
    // "DRIVER={SQLite3};Database=/x.db" has no data source key, so it yields
    // "DRIVER={SQLite3};Database=/x.db;" with no DSN part.
    if (!Driver.isEmpty()) Parts << QStringLiteral("DRIVER={") + Driver + QLatin1Char('}');
    if (!User.isEmpty()) Parts << QStringLiteral("UID=") + Quoted(User);
    if (!Pass.isEmpty()) Parts << QStringLiteral("PWD=") + Quoted(Pass);
    Parts += Others;
    // A bare name "Pellwick" yields "DSN=Pellwick;".
    return Parts.join(QLatin1Char(';')) + QLatin1Char(';');
}
