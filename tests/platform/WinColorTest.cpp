/*
 * Tests the conversion between TColor values (0x00BBGGRR, red in the low byte) and QColor: plain
 * values survive a round trip, alpha is dropped, and clWindow takes its colour from the palette's
 * Base role.
 */
#include <gtest/gtest.h>

#include "platform/WinColor.h"

TEST(WinColor, PlainValuesRoundTripThroughQColor) {
    const QPalette Palette;
    for (const TColor Value : {clBlack, clWhite, clGray, TColor(0x00800000), TColor(0x0000FF80)})
        EXPECT_EQ(FromQColor(ToQColor(Value, Palette)), Value) << std::hex << Value;
    // 0x00BBGGRR: red is the low byte.
    EXPECT_EQ(FromQColor(QColor(0x12, 0x34, 0x56)), TColor(0x00563412));
    // The alpha 0x10 leaves no trace in the TColor.
    EXPECT_EQ(FromQColor(QColor(0x12, 0x34, 0x56, 0x10)), TColor(0x00563412));
}

TEST(WinColor, SystemColourFollowsThePalette) {
    QPalette Palette;
    Palette.setColor(QPalette::Base, QColor(1, 2, 3));
    EXPECT_EQ(ToQColor(clWindow, Palette), QColor(1, 2, 3));
    EXPECT_EQ(FromQColor(ToQColor(clWindow, Palette)), TColor(0x00030201));
}
