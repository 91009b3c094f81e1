#include <gtest/gtest.h>

#include "platform/NodeTextCodec.h"

TEST(NodeTextCodec, Utf8ElseWindows1252) {
    EXPECT_EQ(DecodeNodeText("Plain"), QString("Plain"));
    EXPECT_EQ(DecodeNodeText("Caf\xC3\xA9"), QString::fromUtf8("Café"));
    // Not valid UTF-8: bytes from a Windows chart.
    EXPECT_EQ(DecodeNodeText("Caf\xE9 \x80"), QString::fromUtf8("Café €"));
    EXPECT_EQ(EncodeNodeText(QString::fromUtf8("Café")), QByteArray("Caf\xC3\xA9"));
}
