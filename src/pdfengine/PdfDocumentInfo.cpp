/*
 * Adds a document information dictionary to a finished PDF by an incremental update: reads the
 * last trailer's /Size, /Root and startxref, then appends one new object, a one-entry
 * cross-reference section and a trailer whose /Prev points back to the old section.
 */
#include "pdfengine/PdfDocumentInfo.h"

#include <QRegularExpression>

namespace {

// A text string in UTF-16 with its byte-order mark, written in hexadecimal: no character of
// the value can end the string early.
QByteArray TextString(const QString &Value) {
    // FE FF is the byte-order mark; each character follows high byte first, so "A" becomes
    // <FEFF0041>.
    QByteArray Bytes("\xFE\xFF", 2);
    for (const QChar C : Value) {
        Bytes.append(char(C.unicode() >> 8));
        Bytes.append(char(C.unicode() & 0xFF));
    }
    return '<' + Bytes.toHex().toUpper() + '>';
}

} // namespace

QByteArray WithDocumentInfo(const QByteArray &Pdf,
                            const std::vector<std::pair<QByteArray, QString>> &Entries) {
    const qsizetype Trailer = Pdf.lastIndexOf("trailer");
    const qsizetype StartXref = Pdf.lastIndexOf("startxref");
    if (Trailer < 0 || StartXref < Trailer) return Pdf;
    const QString Tail = QString::fromLatin1(Pdf.mid(Trailer));
    const auto Size = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(Tail);
    const auto Root =
        QRegularExpression(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)")).match(Tail);
    const auto Previous = QRegularExpression(QStringLiteral("startxref\\s+(\\d+)")).match(Tail);
    if (!Size.hasMatch() || !Root.hasMatch() || !Previous.hasMatch()) return Pdf;
    // The new object takes the first free number: with /Size 12 it is object 12 and the new
    // trailer says /Size 13.
    const int Object = Size.captured(1).toInt();

    QByteArray Out = Pdf;
    if (!Out.endsWith('\n')) Out += '\n';
    const qsizetype InfoAt = Out.size();
    Out += QByteArray::number(Object) + " 0 obj\n<<";
    for (const auto &[Key, Value] : Entries)
        if (!Value.isEmpty()) Out += "\n/" + Key + ' ' + TextString(Value);
    Out += "\n>>\nendobj\n";
    const qsizetype XrefAt = Out.size();
    Out += "xref\n" + QByteArray::number(Object) + " 1\n" +
           QByteArray::number(InfoAt).rightJustified(10, '0') + " 00000 n\r\n";
    Out += "trailer\n<<\n/Size " + QByteArray::number(Object + 1) + "\n/Root " +
           Root.captured(1).toLatin1() + "\n/Info " + QByteArray::number(Object) + " 0 R\n/Prev " +
           Previous.captured(1).toLatin1() + "\n>>\nstartxref\n" + QByteArray::number(XrefAt) +
           "\n%%EOF\n";
    return Out;
}
