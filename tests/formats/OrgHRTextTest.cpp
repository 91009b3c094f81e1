// The HR staff export: fields of one line, the lines of a file in the order the import takes
// them, and the writer that gives the same records back.

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "formats/OrgHRText.h"
#include "platform/PlatformErrors.h"

namespace {

// The five fields joined by "|", or "-" for a line that has no fields.
std::string Fields(QByteArrayView Line) {
    // "-" marks a line that is not a record, so it is not confused with a record whose five fields
    // are all empty.
    if (!IsOrgHRLine(Line)) return "-";
    // Appended piece by piece: GCC 12 at -O3 takes a "literal + std::string" here for an
    // overlapping copy (-Wrestrict, a false positive).
    std::string Out;
    // Fields are numbered from 1 to 5. Numbers outside that range give empty text, as the last
    // checks of FieldsOfOneLine show.
    for (int N = 1; N <= 5; ++N) {
        if (N > 1) Out += '|';
        Out += GetOrgHRField(Line, N).toStdString();
    }
    return Out;
}

// The records of a read, one "manager>key:name" each, separated by blanks.
std::string Describe(const OrgHRLines &Lines) {
    std::string Out;
    for (const OrgHRRecord &R : Lines.Records) {
        if (!Out.empty()) Out += ' ';
        // A record without a manager shows with a leading ">", as in ">1:Ann".
        Out += R.ManagerKey.toStdString() + ">" + R.Key.toStdString() + ":" + R.Name.toStdString();
    }
    return Out;
}

// Text as a Windows "Unicode text" export writes it: UTF-16 behind its byte order mark.
QByteArray Utf16(const QString &Text, bool Little) {
    // FF FE marks little-endian and FE FF marks big-endian.
    QByteArray Out = Little ? "\xFF\xFE" : "\xFE\xFF";
    for (const QChar C : Text) {
        // Each 16-bit unit is split into its low and high byte, which are then written in the
        // chosen order.
        const char Low = static_cast<char>(C.unicode() & 0xFF);
        const char High = static_cast<char>(C.unicode() >> 8);
        Out += Little ? Low : High;
        Out += Little ? High : Low;
    }
    return Out;
}

} // namespace

TEST(OrgHRText, FieldsOfOneLine) {
    struct Case {
        const char *Line;
        const char *Fields;
    };
    for (const Case &C : {
             // The field separator is the three characters quote, comma, quote. That is why "x,y"
             // stays whole and a line using semicolons has no fields.
             Case{R"("","1","Ann Lee","Director","Sales")", "|1|Ann Lee|Director|Sales"},
             Case{R"("1","2","Bob","","")", "1|2|Bob||"},
             // Separators after the fourth belong to the last field.
             Case{R"("1","2","Bob","Clerk","a","b","c")", R"(1|2|Bob|Clerk|a","b","c)"},
             // Quotes inside a field are not escaped and stay.
             Case{R"("1","2","Bob "Bobby" Ray","","")", R"(1|2|Bob "Bobby" Ray||)"},
             Case{R"("1","2","x,y","","")", "1|2|x,y||"},
             // Cut short: a missing closing quote costs the last field no character.
             Case{R"("1","2","Bob","Clerk","Ha)", "1|2|Bob|Clerk|Ha"},
             Case{R"("1","2","Bob","Clerk",")", "1|2|Bob|Clerk|"},
             Case{R"(1","2","Bob","Clerk","")", "1|2|Bob|Clerk|"},
             Case{R"(",",",",",",",")", "|,|,|,|"},
             // Fewer than four separators: not guessed at.
             Case{R"("1","2","Bob","Clerk")", "-"},
             Case{R"("1";"2";"Bob";"";"")", "-"},
             Case{"", "-"},
             Case{"\"", "-"},
         })
        EXPECT_EQ(Fields(C.Line), C.Fields) << C.Line;
    // Field numbers 0 and 6 give empty text rather than an error.
    EXPECT_EQ(GetOrgHRField(R"("1","2","Bob","","")", 0), "");
    EXPECT_EQ(GetOrgHRField(R"("1","2","Bob","","")", 6), "");
}

// Reading a whole file: records are sorted by manager key and then own key, ignoring case, exact
// repeats are dropped, and short lines are skipped and reported by their line number.
TEST(OrgHRText, LinesAreSortedWithoutCaseAndRepeatsDropped) {
    struct Case {
        const char *Name;
        QByteArray Bytes;
        std::string Records;
        std::vector<int> Skipped;
        // Only the repeats case sets this, and every other case expects no dropped lines.
        int Dropped = 0;
    };
    // Two records with non-ASCII letters, used by the UTF-16 cases to show that the text is
    // decoded.
    const QString Two = QStringLiteral("\"\",\"1\",\"Åsa Öberg\",\"\",\"\"\r\n"
                                       "\"1\",\"2\",\"Bo\",\"\",\"\"\r\n");
    for (const Case &C : {
             Case{"empty", "", "", {}},
             Case{"blank lines only", " \r\n\t\n\n", "", {}},
             Case{"sorted by manager then own key",
                  "\"2\",\"4\",\"Dan\",\"\",\"\"\n"
                  "\"\",\"1\",\"Ann\",\"\",\"\"\n"
                  "\"1\",\"3\",\"Cy\",\"\",\"\"\n"
                  "\"1\",\"2\",\"Bo\",\"\",\"\"\n",
                  ">1:Ann 1>2:Bo 1>3:Cy 2>4:Dan",
                  {}},
             Case{"case is ignored by the order",
                  "\"m\",\"b\",\"x\",\"\",\"\"\n\"M\",\"a\",\"y\",\"\",\"\"\n",
                  "M>a:y m>b:x",
                  {}},
             Case{"equal but for case: both stay, in the file's order; exact repeats go",
                  "\"1\",\"2\",\"BOB\",\"\",\"\"\n\"\",\"1\",\"Ann\",\"\",\"\"\n"
                  "\"1\",\"2\",\"bob\",\"\",\"\"\n\"1\",\"2\",\"BOB\",\"\",\"\"\n"
                  "\"\",\"1\",\"Ann\",\"\",\"\"\n",
                  ">1:Ann 1>2:BOB 1>2:bob",
                  {},
                  2},
             Case{"keys differing in case are two people",
                  "\"\",\"K\",\"Boss\",\"\",\"\"\n\"\",\"k\",\"BOSS\",\"\",\"\"\n"
                  "\"k\",\"r\",\"Report\",\"\",\"\"\n",
                  ">K:Boss >k:BOSS k>r:Report",
                  {}},
             Case{"CR LF, CR and LF, blanks around a line, no final break",
                  "  \"\",\"1\",\"Ann\",\"\",\"\"  \r\n\r\n\"1\",\"2\",\"Bo\",\"\",\"\"\r"
                  "\"1\",\"3\",\"Cy\",\"\",\"\"",
                  ">1:Ann 1>2:Bo 1>3:Cy",
                  {}},
             Case{"a byte order mark is not part of the first line",
                  "\xEF\xBB\xBF\"\",\"1\",\"Ann\",\"\",\"\"\n",
                  ">1:Ann",
                  {}},
             Case{"short lines skipped with their line numbers",
                  "\"\",\"1\",\"Ann\",\"\",\"\"\r\n\r\nAnn;Bob\r\n\"1\",\"2\",\"Bo\",\"\",\"\"\r\n"
                  "\"1\",\"3\",\"Cy\"\r\n",
                  ">1:Ann 1>2:Bo",
                  {3, 5}},
             Case{"UTF-16, little-endian", Utf16(Two, true), ">1:Åsa Öberg 1>2:Bo", {}},
             Case{"UTF-16, big-endian", Utf16(Two, false), ">1:Åsa Öberg 1>2:Bo", {}},
             Case{"a CSV file", "Manager,Key,Name\r\n,1,Ann\r\n1,2,Bo\r\n", "", {1, 2, 3}},
         }) {
        const OrgHRLines Lines = ReadOrgHRText(C.Bytes);
        EXPECT_EQ(Describe(Lines), C.Records) << C.Name;
        EXPECT_EQ(Lines.SkippedLines, C.Skipped) << C.Name;
        EXPECT_EQ(Lines.DroppedLines, C.Dropped) << C.Name;
    }
}

// Fields are compared with the raw bytes of the input: a Latin-1 byte, UTF-8 and a NUL all come
// back unchanged.
TEST(OrgHRText, TextBytesAreKeptAsTheyStand) {
    // Windows-1252 "Müller", UTF-8 "Zoë", a NUL: none is converted or cut.
    const QByteArray Bytes =
        QByteArray("\"\",\"1\",\"M\xFCller\",\"Zo\xC3\xAB\",\"a") + QByteArray(1, '\0') + "b\"\n";
    const OrgHRLines Lines = ReadOrgHRText(Bytes);
    ASSERT_EQ(Lines.Records.size(), 1u);
    EXPECT_EQ(Lines.Records[0].Name, "M\xFCller");
    EXPECT_EQ(Lines.Records[0].Line2, "Zo\xC3\xAB");
    EXPECT_EQ(Lines.Records[0].Line3, QByteArray("a") + QByteArray(1, '\0') + "b");
}

// The writer quotes every field and ends each line with CR LF. The third record's last field holds
// the separator itself, and it still reads back, because separators after the fourth belong to the
// last field.
TEST(OrgHRText, WrittenRecordsReadBackTheSame) {
    const std::vector<OrgHRRecord> Records{
        {"", "1", "Ann Lee", "Director", "Sales & Marketing"},
        {"1", "2", "Bob \"Bobby\" Ray", "", ""},
        {"1", "3", "Cy", "", "last, with \",\" inside"},
        {"1", "4", "\"Dee\"", "\"", "\""},
        {"1", "5", "M\xFCller", "", " "},
    };
    const QByteArray Text = WriteOrgHRText(Records);
    EXPECT_TRUE(Text.startsWith("\"\",\"1\",\"Ann Lee\",\"Director\",\"Sales & Marketing\"\r\n"));
    const OrgHRLines Back = ReadOrgHRText(Text);
    // The whole records must match, not just their keys and names.
    EXPECT_EQ(Back.Records, Records);
    EXPECT_TRUE(Back.SkippedLines.empty());
}

// Each refused record has a CR or LF in a field, or has a field before the last whose text, alone
// or joined to the separator after it, holds the quote, comma, quote sequence. Such a record would
// split at the wrong place when read back.
TEST(OrgHRText, RecordsTheFormatCannotCarryAreRefused) {
    for (const OrgHRRecord &R : {
             OrgHRRecord{"1", "2", "Bob\r\nRay", "", ""},
             OrgHRRecord{"1", "2", "Bob", "", "a\nb"},
             OrgHRRecord{"1", "2", "Bob\",\"Ray", "", ""},
             OrgHRRecord{"1\",\"", "2", "Bob", "", ""},
             OrgHRRecord{"1", "2", "Bob\",", "", ""},
         })
        EXPECT_THROW(WriteOrgHRLine(R), EWriteError) << R.Name.toStdString();
}

// A file written by WriteOrgHRText reads back through ReadOrgHRFile. The missing name differs from
// the written one only in case, and the test expects it not to be found, with an error naming the
// file.
TEST(OrgHRText, FileReadAndMissingFile) {
    QTemporaryDir Dir;
    const QString Name = Dir.filePath("OrgHR.TXT");
    QFile File(Name);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(WriteOrgHRText({{"", "1", "Ann", "", ""}, {"1", "2", "Bo", "", ""}}));
    File.close();
    EXPECT_EQ(Describe(ReadOrgHRFile(Name)), ">1:Ann 1>2:Bo");
    try {
        ReadOrgHRFile(Dir.filePath("orghr.txt"));
        ADD_FAILURE() << "a missing file was read";
    } catch (const EPlatformError &E) {
        EXPECT_NE(std::string(E.what()).find("Cannot open file"), std::string::npos) << E.what();
        EXPECT_NE(std::string(E.what()).find("orghr.txt"), std::string::npos) << E.what();
    }
}
