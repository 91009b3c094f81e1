/*
 * Checks that ByteWriter appends little-endian integers to a QByteArray and ByteReader reads them
 * back. A read past the end must throw EReadError and leave the position where it was.
 */
#include <gtest/gtest.h>

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

TEST(ByteStream, LittleEndianRoundTripAndTruncation) {
    QByteArray Bytes;
    ByteWriter W(Bytes);
    W.WriteU16(0x1234);
    W.WriteI16(-1);
    W.WriteU32(0x1FFFFFFF);
    W.WriteU8(7);
    // Integers are written low byte first: 0x1234 as 34 12, an i16 of -1 as ff ff, and 0x1FFFFFFF
    // as ff ff ff 1f.
    EXPECT_EQ(Bytes.toHex(' '), "34 12 ff ff ff ff ff 1f 07");
    ByteReader R(Bytes);
    EXPECT_EQ(R.ReadU16(), 0x1234);
    EXPECT_EQ(R.ReadI16(), -1);
    EXPECT_EQ(R.ReadU32(), 0x1FFFFFFFu);
    EXPECT_EQ(R.ReadU8(), 7);
    W.Truncate(2);
    EXPECT_EQ(Bytes.size(), 2);
}

TEST(ByteStream, ReadingPastTheEndRaisesAndKeepsThePosition) {
    const QByteArray Bytes("\x01\x02\x03", 3);
    ByteReader R(Bytes);
    EXPECT_EQ(R.ReadU16(), 0x0201);
    try {
        R.ReadU16();
        FAIL();
    } catch (const EReadError &E) {
        EXPECT_STREQ(E.what(), "Stream read error");
    }
    // The failed read needed two bytes when only one remained, yet the position stays at 2. A
    // negative view length also throws, and the last byte 3 can still be read.
    EXPECT_EQ(R.Position(), 2);
    EXPECT_THROW(R.ReadView(-1), EReadError);
    EXPECT_EQ(R.ReadU8(), 3);
}
