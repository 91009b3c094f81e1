#pragma once

#include <array>

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include "platform/PlatformErrors.h"

// The forms suite's data files, "resumes.dat" (people) and "consults.dat" (firms): text, one
// record a line. A record holds six markers, the character 28 followed by "01" to "06"; value k
// (1 to 5) is the text from the end of marker k to the start of marker k+1. Text before marker
// 1 and after marker 6 is ignored.
//
// Lines from an older or damaged file are read as well as they can be, never refused: a value
// whose marker is missing is empty; every value ends at the nearest marker after it, whatever
// its number, or at the end of the line. Markers are found by their first
// occurrence, as the suite writes each once. Values are kept as they stand (not trimmed),
// decoded as UTF-8, or as Windows-1252 where the bytes are not valid UTF-8. Lines end with
// CR LF, LF or CR. Reading is linear in the size of the file.
class SuiteDataFile {
public:
    using Record = std::array<QString, 5>;

    static constexpr char PeopleFile[] = "resumes.dat";
    static constexpr char FirmsFile[] = "consults.dat";

    static Record ParseLine(QByteArrayView Line);
    // Every line, empty ones included, gives a record.
    static QList<Record> Parse(QByteArrayView Bytes);
    // The records as the suite writes them (values as UTF-8, lines ending in CR LF).
    static QByteArray Write(const QList<Record> &Records);

    // Reads a file; EPlatformError naming the file when it cannot be opened or read.
    static QList<Record> ReadFile(const QString &Path);
};
