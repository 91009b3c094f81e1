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

// What a file holds once read: the records in the order the import takes them, the file's
// line numbers (1-based) of the lines that were not records, and how many lines were dropped
// because they repeat an earlier line exactly.
struct OrgHRLines {
    std::vector<OrgHRRecord> Records;
    std::vector<int> SkippedLines;
    int DroppedLines = 0;
};

// Field N (1 to 5) of one line. A line with fewer than four separators has no fields: every
// field of it is empty (IsOrgHRLine tells such a line apart).
QByteArray GetOrgHRField(QByteArrayView Line, int N);
bool IsOrgHRLine(QByteArrayView Line);

// Reads the lines of a file's bytes (CR LF, LF or CR; a UTF-8 byte order mark is dropped, and
// text in UTF-16 with its byte order mark is read as the same text in UTF-8).
// Lines blank after trimming are left out; lines with fewer than four separators are skipped
// and reported. The rest are sorted by their whole text without regard to ASCII case (lines
// equal in that sense keep the file's order), and a line exactly equal to an earlier one is
// dropped: the import relies on this order (by manager's key, then own key), and users on the
// order of brothers and sisters it gives. Keys are told apart by case, so lines that differ
// only in case are different people.
OrgHRLines ReadOrgHRText(QByteArrayView Bytes);
// The same from a file; a file that cannot be opened or read raises EPlatformError.
OrgHRLines ReadOrgHRFile(const QString &FileName);

// One record as a line (without its line break). A record the format cannot carry back as it
// is (a line break in a field, a separator in one of the first four fields, quotes that would
// be read as part of a separator) raises EWriteError.
QByteArray WriteOrgHRLine(const OrgHRRecord &Record);
// Records as the lines of a file, each ended by CR LF.
QByteArray WriteOrgHRText(const std::vector<OrgHRRecord> &Records);
