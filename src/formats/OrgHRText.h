#pragma once

#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The staff export of an HR application: plain text, one person a line, five fields each in
// double quotes and separated by the three characters "," (quote, comma, quote):
//   "manager's key","own key","name","second line","third line"
// Only the first four separators count; any further one belongs to the fifth field, and
// quotes inside a field are not escaped. Texts are bytes kept as they stand (UTF-8 or
// Windows-1252, as chart texts are).

struct OrgHRRecord {
    QByteArray ManagerKey; // empty for a top person
    QByteArray Key;
    QByteArray Name;
    QByteArray Line2; // empty = no second line
    QByteArray Line3; // empty = no third line
    bool operator==(const OrgHRRecord &) const = default;
};

// What a file holds once read: the records in the order the import takes them, and the file's
// line numbers (1-based) of the lines that were not records.
struct OrgHRLines {
    std::vector<OrgHRRecord> Records;
    std::vector<int> SkippedLines;
};

// Field N (1 to 5) of one line. A line with fewer than four separators has no fields: every
// field of it is empty (IsOrgHRLine tells such a line apart).
QByteArray GetOrgHRField(QByteArrayView Line, int N);
bool IsOrgHRLine(QByteArrayView Line);

// Reads the lines of a file's bytes (CR LF, LF or CR; a UTF-8 byte order mark is dropped).
// Lines blank after trimming are left out; lines with fewer than four separators are skipped
// and reported. The rest are sorted by their whole text without regard to ASCII case, and a
// line equal to an earlier one in that sense is dropped: the import relies on this order
// (by manager's key, then own key), and users on the order of brothers and sisters it gives.
OrgHRLines ReadOrgHRText(QByteArrayView Bytes);
// The same from a file; a file that cannot be opened or read raises EPlatformError.
OrgHRLines ReadOrgHRFile(const QString &FileName);

// One record as a line (without its line break). A record the format cannot carry back as it
// is (a line break in a field, a separator in one of the first four fields, quotes that would
// be read as part of a separator) raises EWriteError.
QByteArray WriteOrgHRLine(const OrgHRRecord &Record);
// Records as the lines of a file, each ended by CR LF.
QByteArray WriteOrgHRText(const std::vector<OrgHRRecord> &Records);
