// The lookup list's row text, the box a row makes and the fitting of a column.

#include <QFontMetrics>

#include <gtest/gtest.h>

#include "external/LookupRow.h"
#include "external/TLookupList.h"
#include "external/TfrmLookup.h"

namespace {

// Value N ends at separator N, counting from 1 to 5, and is read only while each earlier separator
// came in order. So in "Lee\1Ann\3x" the \2 after "Ann" is missing: "Ann" and every later value
// stay empty and only "Lee" is kept. A row with no \1 at all yields five empty values.
TEST(LookupRow, SplitsAtTheFiveSeparators) {
    struct Case {
        const char *Name;
        QString Row;
        LookupRow::Values Expected;
    };
    const QChar S1(1), S2(2), S3(3), S4(4), S5(5);
    const Case Cases[] = {
        {"five values",
         "Lee" + QString(S1) + "Ann" + S2 + "PM" + S3 + "Ops" + S4 + "Acme" + S5,
         {"Lee", "Ann", "PM", "Ops", "Acme"}},
        {"four values: no fifth",
         "Lee" + QString(S1) + S2 + "PM" + S3 + S4,
         {"Lee", "", "PM", "", ""}},
        {"a separator missing ends the values",
         "Lee" + QString(S1) + "Ann" + S3 + "x",
         {"Lee", "", "", "", ""}},
        {"no separators", "Lee", {"", "", "", "", ""}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(LookupRow::Split(C.Row), C.Expected);
    }
    // Composing all five values and splitting them again must give back the same five, empty third
    // value included.
    const LookupRow::Values V{"a", "b", "", "d", "e"};
    EXPECT_EQ(LookupRow::Split(LookupRow::Compose(V)), V);
    // With a count of 4, Compose writes separators 1 to 4 only and drops the fifth value "e".
    EXPECT_EQ(LookupRow::Compose(V, 4), "a" + QString(S1) + "b" + S2 + S3 + "d" + S4);
}

TEST(LookupRow, TheBoxARowMakes) {
    // The font is pinned to one face and pixel size so that the expected widths below come from
    // the same metrics MeasureBox uses.
    QFont Font("DejaVu Sans");
    Font.setPixelSize(11);
    const QFontMetrics M(Font);
    struct Case {
        const char *Name;
        LookupRow::Values V;
        bool Firm;
        QString Text;
        QStringList Widths; // the texts the width is taken from
        int Lines;
    };
    // A person's first line is first name, a blank, then last name, so a missing first name leaves
    // a leading blank (" Lee"). Empty details add no line. A firm shows its name and the next two
    // values, never the fourth and fifth.
    const Case Cases[] = {
        {"person",
         {"Lee", "Ann", "PM", "Ops", "Acme"},
         false,
         "Ann Lee\r\nPM\r\nOps\r\nAcme",
         {"Ann Lee", "PM", "Ops", "Acme"},
         4},
        {"person without a first name or details",
         {"Lee", "", "", "", ""},
         false,
         " Lee",
         {" Lee"},
         1},
        {"firm: every & stored doubled, measured as shown, two detail lines",
         {"A & B & C", "Civil", "Ohio", "3", "x"},
         true,
         "A && B && C\r\nCivil\r\nOhio",
         {"A & B & C", "Civil", "Ohio"},
         3},
        {"person: an & without spaces is kept too, on every line",
         {"Lee", "Ann", "R&D", "M&A&", ""},
         false,
         "Ann Lee\r\nR&&D\r\nM&&A&&",
         {"Ann Lee", "R&D", "M&A&"},
         3},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        // Each & is doubled in Text but measured single, as it is drawn.
        const TfrmLookup::TBox Box = TfrmLookup::MeasureBox(C.V, C.Firm, Font);
        EXPECT_EQ(Box.Text, C.Text);
        int Widest = 0;
        for (const QString &T : C.Widths)
            Widest = std::max(Widest, M.horizontalAdvance(T));
        // For example, the three-line firm gets Width equal to the widest of its three shown lines
        // plus 24, and Height equal to 3 font heights plus 16.
        EXPECT_EQ(Box.Width, Widest + 24);
        EXPECT_EQ(Box.Height, C.Lines * M.height() + 16);
    }
    // A quote in a name is doubled in the record, as the record reader expects.
    EXPECT_EQ(TfrmLookup::NodeRecord({"Bo O'Hara", 80, 40}),
              "Rankloom;3;80;40;clWhite;0;'Bo O''Hara';-1;1;1;");
}

// The text repeats a long word thousands of times so that none of the tested widths can hold all
// of it.
TEST(LookupRow, AColumnIsCutToItsSection) {
    QFont Font("DejaVu Sans");
    Font.setPixelSize(11);
    const QFontMetrics M(Font);
    const QString Long = QString("Wolfeschlegelsteinhausenbergerdorff").repeated(2000);
    for (int Width : {0, 1, 37, 100, 250}) {
        // FitText must return the longest prefix that fits: it fits, one more character would not,
        // and it starts the text. A width of 0 therefore yields a prefix too narrow to hold even
        // the first character.
        const QString Cut = TLookupList::FitText(Long, Width, M);
        EXPECT_LE(M.horizontalAdvance(Cut), Width);
        EXPECT_GT(M.horizontalAdvance(Long.left(Cut.size() + 1)), Width);
        EXPECT_TRUE(Long.startsWith(Cut));
    }
    // Text that already fits is returned whole.
    EXPECT_EQ(TLookupList::FitText("Lee", 100, M), "Lee");
}

} // namespace
