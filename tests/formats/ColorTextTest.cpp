/*
 * Checks that colours convert to text and back: each value in the table gives its cl name or a
 * dollar sign with eight hex digits, and that text parses to the same value. The parser also takes
 * decimal, short hex and names in any case.
 */
#include <gtest/gtest.h>

#include "formats/ColorText.h"

TEST(ColorText, NamesNumbersAndBack) {
    struct Case {
        TColor Value;
        const char *Text;
    };
    for (const Case &C :
         {Case{0xFFFFFF, "clWhite"}, Case{0x000000, "clBlack"}, Case{0x808080, "clGray"},
          Case{0x80000005, "clWindow"}, Case{0x80000018, "clInfoBk"}, Case{0x1FFFFFFF, "clNone"},
          Case{0x00C0FFC0, "$00C0FFC0"}, Case{0x12345678, "$12345678"}}) {
        EXPECT_EQ(ColorToText(C.Value), QString(C.Text)) << C.Text;
        EXPECT_EQ(TextToColor(C.Text), C.Value) << C.Text;
    }
    EXPECT_EQ(TextToColor("255"), TColor(255));
    EXPECT_EQ(TextToColor("$ff"), TColor(255));
    EXPECT_EQ(TextToColor("clwhite"), TColor(0xFFFFFF));
    // A name without its cl prefix, empty text or bad hex gives no colour at all rather than a
    // default value.
    EXPECT_EQ(TextToColor("white"), std::nullopt);
    EXPECT_EQ(TextToColor(""), std::nullopt);
    EXPECT_EQ(TextToColor("$xyz"), std::nullopt);
}
