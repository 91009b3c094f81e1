/*
 * Tests the reader and writer of a line format whose records hold five values. Each value follows
 * a two-digit marker introduced by character 28 and runs to the next marker or to the line's end.
 * ParseLine is checked on single lines, including damaged ones. Parse is checked on whole buffers
 * with mixed line ends and non-ASCII bytes, and Write with ReadFile on a round trip through a real
 * file.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "formats/SuiteDataFile.h"

namespace {

// "|1" stands for the marker of value 1 (character 28, "01"), and so on.
QByteArray Line(const char *Text) {
    // The marker is built from two adjacent literals because "\x1c0" would read as one hex escape
    // that swallows the 0; "|" followed by anything but 1 to 6 stays as it is.
    QByteArray Bytes(Text);
    for (char K = '1'; K <= '6'; ++K)
        Bytes.replace(QByteArray("|") + K, QByteArray("\x1c"
                                                      "0") +
                                               K);
    return Bytes;
}

// Five values joined by '/' give four slashes, so a record of five empty values shows as "////".
QString Show(const SuiteDataFile::Record &R) {
    QStringList Values(R.begin(), R.end());
    return Values.join('/');
}

} // namespace

// The expected results give the rules. Value k is the text after marker k up to the next marker
// found, so a missing marker leaves its value empty and order in the line does not matter. A
// repeated marker stays inside the first value, and a marker without its digit or with a number
// outside 1 to 6 is plain text.
TEST(SuiteDataFile, ReadsValuesBetweenMarkers) {
    const struct {
        const char *Name;
        const char *Given;
        const char *Expected;
    } Cases[] = {
        {"whole record", "|1Smith|2John|3Engineer|4Roads|5Pellwick Ltd|6",
         "Smith/John/Engineer/Roads/Pellwick Ltd"},
        {"text around is ignored", "id 7 |1Smith|2John|3|4|5|6 trailing", "Smith/John///"},
        {"values kept as they stand", "|1 Smith |2|3  |4|5|6", " Smith //  //"},
        {"no markers", "just text", "////"},
        {"empty line", "", "////"},
        {"record cut short", "|1Smith|2Jo", "Smith/Jo///"},
        {"a marker missing in the middle", "|1Smith|2John|4Roads|5X|6", "Smith/John//Roads/X"},
        {"last marker missing", "|1Smith|2John|3E|4R|5Firm", "Smith/John/E/R/Firm"},
        {"markers out of order", "|2John|1Smith|3E|4R|5F|6", "Smith/John/E/R/F"},
        {"repeated marker: the first counts", "|1A|1B|2C|3|4|5|6",
         "A\x1c"
         "01B/C///"},
        {"marker cut at the end",
         "|1Smith\x1c"
         "0",
         "Smith\x1c"
         "0////"},
        {"other marker numbers are text",
         "|1A\x1c"
         "07B\x1c"
         "00|2C|3|4|5|6",
         "A\x1c"
         "07B\x1c"
         "00/C///"},
    };
    for (const auto &C : Cases)
        EXPECT_EQ(Show(SuiteDataFile::ParseLine(Line(C.Given))), QString::fromUtf8(C.Expected))
            << C.Name;
}

// A lone CR ends a line just as LF and CR LF do. An empty line between two line ends still gives a
// record of empty values, and the final line end adds none; byte 0xFC comes back as ü.
TEST(SuiteDataFile, SplitsLinesAndDecodesWindowsText) {
    const QByteArray Bytes =
        Line("|1A|2|3|4|5|6\r\n|1B|2|3|4|5|6\n\n|1C|2|3|4|5|6\r|1M\xfcller|2|3|4|5|6\r\n");
    QStringList Firsts;
    for (const auto &R : SuiteDataFile::Parse(Bytes))
        Firsts << R[0];
    EXPECT_EQ(Firsts, QStringList({"A", "B", "", "C", QString::fromUtf8("Müller")}));
    EXPECT_TRUE(SuiteDataFile::Parse("").isEmpty());
}

TEST(SuiteDataFile, RoundTripThroughAFile) {
    const QList<SuiteDataFile::Record> Records = {
        {"Smith", "John", "Engineer", "Roads", "Pellwick Ltd"},
        {"", "", "", "", ""},
        {QString::fromUtf8("Ørsted"), "A & B", " padded ", "x|y", QString::fromUtf8("Zürich")},
    };
    QTemporaryDir Dir;
    const QString Path = Dir.filePath(SuiteDataFile::PeopleFile);
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(SuiteDataFile::Write(Records));
    File.close();
    EXPECT_EQ(SuiteDataFile::ReadFile(Path), Records);

    // The thrown message has to name the file that could not be read.
    try {
        SuiteDataFile::ReadFile(Dir.filePath("consults.dat"));
        FAIL() << "a missing file was read";
    } catch (const EPlatformError &E) {
        EXPECT_NE(std::string(E.what()).find("consults.dat"), std::string::npos) << E.what();
    }
}
