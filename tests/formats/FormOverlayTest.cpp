/*
 * Tests the reader of form overlay files, which takes line (,L), box (,B) and text (,T) records
 * from fixed columns into FormRecords with their numbers, pen, box kind or font fields. Comment
 * lines starting with '*', blank lines and other record kinds give no record, but LineNumber still
 * counts every physical line. A field that does not convert raises EConvertError quoting the
 * field's text, the file name and the line.
 */
#include <gtest/gtest.h>

#include "formats/FormOverlay.h"
#include "platform/PlatformErrors.h"

namespace {

// Column rulers for the fixtures below:
//          1         2         3         4         5         6         7
// 1234567890123456789012345678901234567890123456789012345678901234567890123
//  ,L     0.50  0.50  8.00  0.50 3
//  ,T     0.58  0.60  0.00  0.00 Arial                 9 1 0 1          TITLE

std::vector<FormRecord> Read(const std::string &Text) {
    // The name given here is the one error messages quote as the form file.
    return ReadFormOverlay(QByteArray::fromStdString(Text), QStringLiteral("Org Chart.D.330"));
}

} // namespace

// The lines end in CR LF, LF and a lone CR, and each of these ends a line.
TEST(FormOverlay, ReadsLinesBoxesAndTextsFromTheirColumns) {
    const auto Records = Read(
        "* a comment line\r\n"
        " ,L     0.50  0.25  8.00  0.50 3\r\n"
        " ,B     0.50  0.50  8.00  0.80 1\r\n"
        " ,T     0.58  0.60  0.00  0.00 Times New Roman      12 1 0 1          Title text  \r\n"
        " ,L     0.50 10.10  8.00 10.10 1 NONE\n"
        " ,L3D0  0.50  1.50  8.00  1.50 1\r"
        "  X     anything at all\n");
    // The ,L3D0 and X lines give no record, leaving four records from seven lines.
    ASSERT_EQ(Records.size(), 4u);

    const FormRecord &Line = Records[0];
    EXPECT_EQ(Line.Kind, FormRecord::fkLine);
    EXPECT_EQ(Line.LineNumber, 2);
    EXPECT_DOUBLE_EQ(Line.N[0], 0.5);
    EXPECT_DOUBLE_EQ(Line.N[1], 0.25);
    EXPECT_DOUBLE_EQ(Line.N[2], 8.0);
    EXPECT_DOUBLE_EQ(Line.N[3], 0.5);
    EXPECT_EQ(Line.PenWidth, 3);
    EXPECT_FALSE(Line.DrawsNothing);

    EXPECT_EQ(Records[1].Kind, FormRecord::fkBox);
    EXPECT_EQ(Records[1].BoxKind, u'1');
    EXPECT_DOUBLE_EQ(Records[1].N[3], 0.8);

    const FormRecord &Text = Records[2];
    EXPECT_EQ(Text.Kind, FormRecord::fkText);
    EXPECT_DOUBLE_EQ(Text.N[0], 0.58); // y
    EXPECT_DOUBLE_EQ(Text.N[1], 0.60); // x
    EXPECT_EQ(Text.FontName, "Times New Roman");
    EXPECT_EQ(Text.FontSize, 12);
    // The style columns 1 0 1 read as bold, not underlined and italic, in that order.
    EXPECT_TRUE(Text.Bold);
    EXPECT_FALSE(Text.Underline);
    EXPECT_TRUE(Text.Italic);
    // The blanks after the text are trimmed.
    EXPECT_EQ(Text.Text, "Title text");

    EXPECT_TRUE(Records[3].DrawsNothing);
    EXPECT_EQ(Records[3].PenWidth, 1);
    EXPECT_EQ(Records[3].LineNumber, 5);
}

TEST(FormOverlay, ShortFieldsAreShorterAndOnlyNumbersThatMatterMustConvert) {
    // A text record ending after its size: no styles, no text.
    auto Records = Read(" ,T     1.00  2.00  0.00  0.00 Arial                 7");
    ASSERT_EQ(Records.size(), 1u);
    EXPECT_EQ(Records[0].FontSize, 7);
    EXPECT_FALSE(Records[0].Bold);
    EXPECT_EQ(Records[0].Text, "");
    // A text record needs only its first two numbers; a NONE line only its pen.
    EXPECT_EQ(Read(" ,T     1.00  2.00             Arial                 7").size(), 1u);
    // Three characters plus 28 blanks put the pen digit in column 32, as in the ruler above.
    EXPECT_EQ(Read(" ,L" + std::string(28, ' ') + "2 NONE").size(), 1u);
    // A box whose kind column is missing is read (and drawn as neither kind).
    Records = Read(" ,B     0.50  0.50  8.00  0.80");
    ASSERT_EQ(Records.size(), 1u);
    EXPECT_TRUE(Records[0].BoxKind.isNull());
    // Nothing at all, or only comments.
    EXPECT_TRUE(Read("").empty());
    // A lone '*' or ',' gives no record, just as blank lines do.
    EXPECT_TRUE(Read("\r\n\r\n*\n,").empty());
}

// Each message is compared in full, so its wording, quotes and line number must all match.
TEST(FormOverlay, AFieldThatDoesNotConvertNamesTheFileAndLine) {
    struct Case {
        const char *Name;
        const char *Text;
        const char *Message;
    };
    const Case Cases[] = {
        {"line cut before its numbers", " ,L     0.50",
         "'' is not a valid integer value (form file \"Org Chart.D.330\", line 1)"},
        {"line without pen digit", " ,L     0.50  0.50  8.00  0.50",
         "'' is not a valid integer value (form file \"Org Chart.D.330\", line 1)"},
        {"empty number", " ,L     0.50        8.00  0.50 3",
         "'     ' is not a valid floating point value (form file \"Org Chart.D.330\", line 1)"},
        {"letters in a number", "*\n ,B     0.5x  0.50  8.00  0.80 1",
         "' 0.5x' is not a valid floating point value (form file \"Org Chart.D.330\", line 2)"},
        {"not a finite number", " ,B    1e999  0.50  8.00  0.80 1",
         "'1e999' is not a valid floating point value (form file \"Org Chart.D.330\", line 1)"},
        {"text size not a number", " ,T     1.00  2.00  0.00  0.00 Arial                 x",
         "' x' is not a valid integer value (form file \"Org Chart.D.330\", line 1)"},
        {"pen not a digit", " ,L     0.50  0.50  8.00  0.50 x",
         "'x' is not a valid integer value (form file \"Org Chart.D.330\", line 1)"},
    };
    for (const Case &C : Cases) {
        try {
            Read(C.Text);
            ADD_FAILURE() << C.Name << ": accepted";
        } catch (const EConvertError &E) {
            // Number columns are five characters wide, so the quoted text keeps its leading blank,
            // as in ' 0.5x'. The text size is two wide (' x'), the pen one wide, and a pen column
            // cut off quotes ''.
            EXPECT_STREQ(E.what(), C.Message) << C.Name;
        }
    }
}

// 0,50 and 1,25 are read as 0.5 and 1.25.
TEST(FormOverlay, ACommaIsTakenAsTheDecimalSeparator) {
    const auto Records = Read(" ,L     0,50  1,25  8,00  0,50 1");
    ASSERT_EQ(Records.size(), 1u);
    EXPECT_DOUBLE_EQ(Records[0].N[1], 1.25);
}
