/*
 * Turns a form overlay file into FormRecord values in file order. ReadFormOverlay decodes the
 * bytes with DecodeNodeText, splits them into lines and cuts fixed columns out with Columns.
 * Numbers and integers are converted by Number and Integer, which throw EConvertError through
 * Refuse, naming the file and the 1-based line. Comment lines and skipped lines produce no record
 * but still count toward the line numbers.
 */
#include "formats/FormOverlay.h"

#include <cmath>

#include <QLocale>

#include "platform/NodeTextCodec.h"
#include "platform/PlatformErrors.h"

namespace {

// Columns Start..Start+Count-1 (1-based) of a line; shorter where the line ends.
QStringView Columns(QStringView Line, qsizetype Start, qsizetype Count = -1) {
    // Start is 1-based: for "abc", Columns(Line, 2, 5) gives "bc" and Columns(Line, 4) gives an
    // empty view.
    if (Start - 1 >= Line.size()) return {};
    const QStringView Rest = Line.mid(Start - 1);
    return Count < 0 ? Rest : Rest.left(Count);
}

[[noreturn]] void Refuse(const QString &Field, const char *What, const QString &Name, int Line) {
    throw EConvertError(QStringLiteral("'%1' is not a valid %2 (form file \"%3\", line %4)")
                            .arg(Field, QLatin1String(What), Name)
                            .arg(Line)
                            .toStdString());
}

// The form files write numbers with a decimal point; a comma is taken as well, for files
// edited where the comma is the decimal separator.
double Number(QStringView Field, const QString &Name, int Line) {
    const QString Text = Field.trimmed().toString();
    bool Ok = false;
    double Value = QLocale::c().toDouble(Text, &Ok);
    // "1.5" is read directly; "1,5" fails in the C locale and reads as 1.5 once the comma is
    // replaced.
    if (!Ok) Value = QLocale::c().toDouble(QString(Text).replace(u',', u'.'), &Ok);
    // "inf" and "nan" parse but are refused here as not finite.
    if (!Ok || !std::isfinite(Value)) Refuse(Field.toString(), "floating point value", Name, Line);
    return Value;
}

int Integer(QStringView Field, const QString &Name, int Line) {
    bool Ok = false;
    // An empty field, such as one cut short by the end of the line, fails here and raises.
    const int Value = Field.trimmed().toInt(&Ok);
    if (!Ok) Refuse(Field.toString(), "integer value", Name, Line);
    return Value;
}

} // namespace

std::vector<FormRecord> ReadFormOverlay(const QByteArray &Bytes, const QString &Name) {
    std::vector<FormRecord> Records;
    const QString Text = DecodeNodeText(Bytes);
    int LineCount = 0;
    qsizetype Start = 0;
    // Lines end at CR LF, LF or CR.
    while (Start < Text.size()) {
        qsizetype End = Start;
        while (End < Text.size() && Text[End] != u'\r' && Text[End] != u'\n')
            ++End;
        const QStringView Line = QStringView(Text).mid(Start, End - Start);
        Start = End;
        // A CR LF pair is passed over as one line end, so line numbers match a text editor's. Text
        // ending in a line end adds no empty line after it.
        if (Start < Text.size() && Text[Start] == u'\r') ++Start;
        if (Start < Text.size() && Text[Start] == u'\n') ++Start;
        // Counted before the kind is checked, so comment lines and skipped lines still advance the
        // count.
        const int At = ++LineCount;

        const QStringView Kind = Columns(Line, 2, 2);
        FormRecord R;
        R.LineNumber = At;
        auto Numbers = [&](int Count) {
            for (int I = 0; I < Count; ++I)
                R.N[I] = Number(Columns(Line, 8 + 6 * I, 5), Name, At);
        };
        if (Kind == u",L") {
            if (Columns(Line, 4, 3) == u"3D0") continue;
            R.Kind = FormRecord::fkLine;
            R.PenWidth = Integer(Columns(Line, 32, 1), Name, At);
            // A NONE line reads its pen width but no coordinates, which stay 0.
            R.DrawsNothing = Line.contains(u"NONE");
            if (!R.DrawsNothing) Numbers(4);
        } else if (Kind == u",B") {
            R.Kind = FormRecord::fkBox;
            Numbers(4);
            const QStringView Fill = Columns(Line, 32, 1);
            // An empty column 32 leaves BoxKind a null QChar.
            R.BoxKind = Fill.isEmpty() ? QChar() : Fill[0];
        } else if (Kind == u",T") {
            R.Kind = FormRecord::fkText;
            Numbers(2);
            R.FontName = Columns(Line, 32, 20).trimmed().toString();
            R.FontSize = Integer(Columns(Line, 53, 2), Name, At);
            R.Bold = Columns(Line, 56, 1) == u"1";
            R.Underline = Columns(Line, 58, 1) == u"1";
            R.Italic = Columns(Line, 60, 1) == u"1";
            R.Text = Columns(Line, 71).trimmed().toString();
        } else {
            continue;
        }
        Records.push_back(std::move(R));
    }
    return Records;
}
