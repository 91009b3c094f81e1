/*
 * Parse cuts the bytes into lines and gives each line to ParseLine. ParseLine finds the markers in
 * one scan, then cuts out and decodes five values. Write puts six markers around each record's
 * values, and ReadFile feeds a whole file to Parse.
 */
#include "formats/SuiteDataFile.h"

#include <QFile>

#include "platform/NodeTextCodec.h"

namespace {
constexpr char Marker = 28;
constexpr qsizetype MarkerSize = 3;
constexpr int Markers = 6;
} // namespace

SuiteDataFile::Record SuiteDataFile::ParseLine(QByteArrayView Line) {
    // The first position of each marker, found in one pass.
    std::array<qsizetype, Markers> At;
    At.fill(-1);
    int Found = 0;
    // Scanning stops once all six markers are found. A later copy of a marker already seen is
    // passed over, so the first occurrence wins.
    for (qsizetype I = 0; I + MarkerSize <= Line.size() && Found < Markers; ++I) {
        if (Line[I] != Marker || Line[I + 1] != '0') continue;
        const int Digit = Line[I + 2] - '1';
        if (Digit < 0 || Digit >= Markers || At[Digit] >= 0) continue;
        At[Digit] = I;
        ++Found;
    }
    Record Values;
    // Markers 1 to 5 each open a value; marker 6 only closes value 5. Example: marker 1 at 0 and
    // marker 2 at 6 give value 1 from bytes 3 to 5.
    for (int K = 0; K < 5; ++K) {
        if (At[K] < 0) continue;
        const qsizetype Start = At[K] + MarkerSize;
        qsizetype End = Line.size();
        // The nearest marker after the value ends it, whatever its number, so that no value
        // holds a marker that was recognised.
        for (int Other = 0; Other < Markers; ++Other)
            if (At[Other] >= Start && At[Other] < End) End = At[Other];
        Values[K] = DecodeNodeText(Line.sliced(Start, End - Start));
    }
    return Values;
}

QList<SuiteDataFile::Record> SuiteDataFile::Parse(QByteArrayView Bytes) {
    QList<Record> Records;
    qsizetype Start = 0;
    const qsizetype Size = Bytes.size();
    while (Start < Size) {
        qsizetype End = Start;
        while (End < Size && Bytes[End] != '\n' && Bytes[End] != '\r')
            ++End;
        Records.append(ParseLine(Bytes.sliced(Start, End - Start)));
        // A CR directly followed by LF counts as one break, so "a\r\nb" yields two records, not
        // three. A final break adds no empty record.
        if (End < Size && Bytes[End] == '\r' && End + 1 < Size && Bytes[End + 1] == '\n') ++End;
        Start = End + 1;
    }
    return Records;
}

QByteArray SuiteDataFile::Write(const QList<Record> &Records) {
    QByteArray Bytes;
    for (const Record &R : Records) {
        for (int K = 0; K < Markers; ++K) {
            Bytes += Marker;
            Bytes += '0';
            Bytes += char('1' + K);
            // Marker 6 goes out with nothing after it.
            if (K < 5) Bytes += R[K].toUtf8();
        }
        Bytes += "\r\n";
    }
    return Bytes;
}

QList<SuiteDataFile::Record> SuiteDataFile::ReadFile(const QString &Path) {
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        throw EPlatformError(QStringLiteral("Cannot open file \"%1\". %2")
                                 .arg(Path, File.errorString())
                                 .toStdString());
    const QByteArray Bytes = File.readAll();
    if (File.error() != QFileDevice::NoError)
        throw EPlatformError(QStringLiteral("Cannot read file \"%1\". %2")
                                 .arg(Path, File.errorString())
                                 .toStdString());
    return Parse(Bytes);
}
