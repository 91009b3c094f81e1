/*
 * Turns vCard bytes into cards and back. Parse decodes the bytes, UnfoldedLines joins folded
 * lines, and ParseLine splits each line into group, name, parameters and the still-escaped value.
 * Write reverses this through EncodeParameterValue and AppendFolded. Text, Components and Escape
 * handle the backslash escapes of values, apart from the caret escapes of parameter values.
 */
#include "formats/VCardFile.h"

#include <QFile>

#include "platform/NodeTextCodec.h"
#include "platform/PlatformErrors.h"

namespace {

// Joins folded lines (a line break followed by a blank or a tab) and splits at line breaks.
QStringList UnfoldedLines(const QString &Text) {
    // Example: "NOTE:ab\r\n cd\r\n" gives the one line "NOTE:abcd". A CR is dropped only before an
    // LF. Empty lines are kept here, and ParseLine rejects them.
    QStringList Lines;
    QString Current;
    const qsizetype Size = Text.size();
    for (qsizetype I = 0; I < Size; ++I) {
        const QChar C = Text[I];
        if (C == QLatin1Char('\r') && I + 1 < Size && Text[I + 1] == QLatin1Char('\n')) continue;
        if (C != QLatin1Char('\n')) {
            Current += C;
            continue;
        }
        if (I + 1 < Size && (Text[I + 1] == QLatin1Char(' ') || Text[I + 1] == QLatin1Char('\t'))) {
            ++I; // the folding blank goes with the break
            continue;
        }
        Lines << Current;
        Current.clear();
    }
    if (!Current.isEmpty()) Lines << Current;
    return Lines;
}

QString DecodeCaret(const QString &Value) {
    if (!Value.contains(QLatin1Char('^'))) return Value;
    QString Out;
    for (qsizetype I = 0; I < Value.size(); ++I) {
        // A caret followed by anything but ^, ', n or N, or standing last, is kept as an ordinary
        // character, so "a^xb" stays as it is.
        if (Value[I] == QLatin1Char('^') && I + 1 < Value.size()) {
            const QChar N = Value[I + 1];
            if (N == QLatin1Char('^') || N == QLatin1Char('\'') || N == QLatin1Char('n') ||
                N == QLatin1Char('N')) {
                Out += N == QLatin1Char('^')    ? QLatin1Char('^')
                       : N == QLatin1Char('\'') ? QLatin1Char('"')
                                                : QLatin1Char('\n');
                ++I;
                continue;
            }
        }
        Out += Value[I];
    }
    return Out;
}

// This is the inverse of DecodeCaret. The caret, double quote and line feed become ^^, ^' and ^n,
// so the output never holds a double quote and a quoted value cannot end early on reading.
QString EncodeParameterValue(const QString &Value) {
    QString Out;
    for (const QChar C : Value) {
        if (C == QLatin1Char('^'))
            Out += QLatin1String("^^");
        else if (C == QLatin1Char('"'))
            Out += QLatin1String("^'");
        else if (C == QLatin1Char('\n'))
            Out += QLatin1String("^n");
        else
            Out += C;
    }
    // A value that ends a parameter early, or that starts like a quoted one, goes in quotes.
    if (Out.contains(QLatin1Char(';')) || Out.contains(QLatin1Char(':')) ||
        Out.contains(QLatin1Char(',')) || Out.contains(QLatin1Char('\r')) || Out.isEmpty())
        return QLatin1Char('"') + Out + QLatin1Char('"');
    return Out;
}

// One content line: [group.]name *(;param) : value. False when the line has no ":".
bool ParseLine(const QString &Line, VCardFile::Property &P) {
    // Example: "item1.tel;type=work,voice:123" gives Group "item1", Name "TEL", one parameter TYPE
    // = "work,voice" and Value "123".
    const qsizetype Size = Line.size();
    qsizetype I = 0;
    while (I < Size && Line[I] != QLatin1Char(';') && Line[I] != QLatin1Char(':'))
        ++I;
    if (I >= Size) return false;
    // Names hold no dots, so a line that starts with one has no group: the dot goes.
    qsizetype HeadStart = 0;
    while (HeadStart < I && Line[HeadStart] == QLatin1Char('.'))
        ++HeadStart;
    const QString Head = Line.mid(HeadStart, I - HeadStart);
    const qsizetype Dot = Head.indexOf(QLatin1Char('.'));
    // Only the first dot splits off the group. The group keeps its case, while the name is trimmed
    // and upper-cased.
    P.Group = Dot < 0 ? QString() : Head.left(Dot);
    P.Name = (Dot < 0 ? Head : Head.mid(Dot + 1)).trimmed().toUpper();
    while (I < Size && Line[I] == QLatin1Char(';')) {
        ++I;
        qsizetype Start = I;
        while (I < Size && Line[I] != QLatin1Char('=') && Line[I] != QLatin1Char(';') &&
               Line[I] != QLatin1Char(':'))
            ++I;
        const QString Name = Line.mid(Start, I - Start).trimmed().toUpper();
        // A parameter with = takes its value, quoted or not. A bare one such as WORK becomes
        // TYPE=WORK, and an empty one between two ; is dropped.
        if (I < Size && Line[I] == QLatin1Char('=')) {
            ++I;
            QString Value;
            if (I < Size && Line[I] == QLatin1Char('"')) {
                // Quotes inside a value are not escaped, so the value ends at the next quote. With
                // no closing quote it runs to the line's end, and the line is then rejected for
                // lacking a colon.
                const qsizetype Close = Line.indexOf(QLatin1Char('"'), I + 1);
                const qsizetype End = Close < 0 ? Size : Close;
                Value = Line.mid(I + 1, End - I - 1);
                I = Close < 0 ? Size : Close + 1;
                // Anything between the closing quote and the next separator is dropped.
                while (I < Size && Line[I] != QLatin1Char(';') && Line[I] != QLatin1Char(':'))
                    ++I;
            } else {
                Start = I;
                while (I < Size && Line[I] != QLatin1Char(';') && Line[I] != QLatin1Char(':'))
                    ++I;
                Value = Line.mid(Start, I - Start);
            }
            P.Parameters.append({Name, DecodeCaret(Value)});
        } else if (!Name.isEmpty()) {
            P.Parameters.append({QStringLiteral("TYPE"), Name});
        }
    }
    if (I >= Size) return false;
    P.Value = Line.mid(I + 1);
    return true;
}

// Appends a line folded at 75 bytes, never inside a character (nor a surrogate pair).
void AppendFolded(QByteArray &Out, const QString &Line) {
    // Example: an 80-byte ASCII line becomes 75 bytes, then CR LF and a blank, then the last 5
    // bytes. Later pieces take 74 bytes, so with their blank they are 75 as well.
    const QByteArray Bytes = Line.toUtf8();
    qsizetype Start = 0;
    qsizetype Limit = 75;
    while (Bytes.size() - Start > Limit) {
        qsizetype Cut = Start + Limit;
        // The cut moves back over UTF-8 continuation bytes to the start of a character. A
        // surrogate pair is one four-byte sequence in UTF-8, so it is never split either.
        while (Cut > Start && (static_cast<unsigned char>(Bytes[Cut]) & 0xC0) == 0x80)
            --Cut;
        if (Cut == Start) Cut = Start + Limit;
        Out += Bytes.mid(Start, Cut - Start);
        Out += "\r\n ";
        Start = Cut;
        Limit = 74; // the folding blank counts
    }
    Out += Bytes.mid(Start);
    Out += "\r\n";
}

} // namespace

QList<VCardFile::Card> VCardFile::Parse(QByteArrayView Bytes) {
    QList<Card> Cards;
    // Depth counts open BEGIN markers, and only the step from 0 to 1 starts a card. Only lines at
    // depth 1 are kept, so a nested card's lines are dropped and the lines after its END go back
    // to the outer card.
    int Depth = 0;
    for (const QString &Line : UnfoldedLines(DecodeNodeText(Bytes))) {
        Property P;
        if (!ParseLine(Line, P) || P.Name.isEmpty()) continue;
        // Markers are told by the parsed line, so that whatever reads as one is never kept as
        // a property (and written back as a marker).
        const bool Marker =
            P.Group.isEmpty() &&
            P.Value.trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0;
        if (Marker && P.Name == QLatin1String("BEGIN")) {
            if (++Depth == 1) Cards.append(Card());
            continue;
        }
        if (Marker && P.Name == QLatin1String("END")) {
            if (Depth > 0) --Depth;
            continue;
        }
        if (Depth != 1) continue;
        // Only a plain VERSION line goes to Version; one with a group or parameters stays a
        // property.
        if (P.Name == QLatin1String("VERSION") && P.Group.isEmpty() && P.Parameters.isEmpty())
            Cards.last().Version = P.Value.trimmed();
        else
            Cards.last().Properties.append(P);
    }
    return Cards;
}

QByteArray VCardFile::Write(const QList<Card> &Cards) {
    QByteArray Out;
    for (const Card &C : Cards) {
        Out += "BEGIN:VCARD\r\n";
        AppendFolded(Out, QStringLiteral("VERSION:") +
                              (C.Version.isEmpty() ? QStringLiteral("4.0") : C.Version));
        for (const Property &P : C.Properties) {
            QString Line = P.Group.isEmpty() ? P.Name : P.Group + QLatin1Char('.') + P.Name;
            for (const Parameter &Par : P.Parameters)
                Line += QLatin1Char(';') + Par.Name + QLatin1Char('=') +
                        EncodeParameterValue(Par.Value);
            // The value goes out as stored, already escaped; only parameter values are encoded
            // here.
            Line += QLatin1Char(':') + P.Value;
            AppendFolded(Out, Line);
        }
        Out += "END:VCARD\r\n";
    }
    return Out;
}

QList<VCardFile::Card> VCardFile::ReadFile(const QString &Path) {
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        throw EPlatformError(QStringLiteral("Cannot open file \"%1\". %2")
                                 .arg(Path, File.errorString())
                                 .toStdString());
    return Parse(File.readAll());
}

QString VCardFile::Text(const QString &Value) {
    QString Out;
    for (qsizetype I = 0; I < Value.size(); ++I) {
        // A backslash is dropped and the next character passes through, except n or N, which give
        // a line feed. So a\,b\nc gives "a,b", a line feed and "c".
        if (Value[I] == QLatin1Char('\\') && I + 1 < Value.size()) {
            const QChar N = Value[++I];
            Out += (N == QLatin1Char('n') || N == QLatin1Char('N')) ? QChar(QLatin1Char('\n')) : N;
        } else {
            Out += Value[I];
        }
    }
    return Out;
}

QStringList VCardFile::Components(const QString &Value) {
    QStringList Parts;
    qsizetype Start = 0;
    for (qsizetype I = 0; I < Value.size(); ++I) {
        // An escaped character is skipped, so \; does not split but \\; does. Example:
        // "Doe;John;;;" gives five parts, the last three empty.
        if (Value[I] == QLatin1Char('\\')) {
            ++I;
            continue;
        }
        if (Value[I] == QLatin1Char(';')) {
            Parts << Text(Value.mid(Start, I - Start));
            Start = I + 1;
        }
    }
    Parts << Text(Value.mid(Start));
    return Parts;
}

QString VCardFile::Escape(const QString &Text) {
    QString Out;
    for (const QChar C : Text) {
        if (C == QLatin1Char('\\') || C == QLatin1Char(',') || C == QLatin1Char(';'))
            Out += QLatin1Char('\\') + C;
        else if (C == QLatin1Char('\n'))
            Out += QLatin1String("\\n");
        else
            Out += C;
    }
    return Out;
}

bool VCardFile::HasType(const Property &P, const QString &Type) {
    for (const Parameter &Par : P.Parameters) {
        // Only the name TYPE counts, since ParseLine stores names upper-cased. Each
        // comma-separated item is trimmed and compared without case.
        if (Par.Name != QLatin1String("TYPE")) continue;
        for (const QString &T : Par.Value.split(QLatin1Char(',')))
            if (T.trimmed().compare(Type, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

QString VCardFile::ParameterValue(const Property &P, const QString &Name) {
    // The first parameter with that name wins. A missing parameter and an empty value both give an
    // empty string.
    for (const Parameter &Par : P.Parameters)
        if (Par.Name.compare(Name, Qt::CaseInsensitive) == 0) return Par.Value;
    return {};
}
