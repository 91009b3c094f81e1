/*
 * Exercises the system clipboard through ClipboardText. Text keeps its CRLF breaks and non-ASCII
 * letters, Clear empties it, and an image reads back unchanged while counting as no text.
 */
#include <gtest/gtest.h>

#include "platform/ClipboardText.h"

TEST(ClipboardText, TextRoundTrip) {
    const QString Records = QString::fromUtf8("Rankloom;1;Café\r\nLine 2;");
    ClipboardText::SetText(Records);
    EXPECT_TRUE(ClipboardText::HasText());
    EXPECT_EQ(ClipboardText::AsText(), Records);

    ClipboardText::Clear();
    EXPECT_FALSE(ClipboardText::HasText());
    EXPECT_EQ(ClipboardText::AsText(), "");
}

TEST(ClipboardText, ImageRoundTrip) {
    QImage Picture(4, 3, QImage::Format_RGB32);
    Picture.fill(Qt::white);
    Picture.setPixel(1, 2, qRgb(0, 0, 128));
    ClipboardText::SetImage(Picture);
    EXPECT_FALSE(ClipboardText::HasText());
    // The clipboard may return another pixel format, so the image is converted to RGB32 before the
    // pixel-by-pixel comparison.
    const QImage Back = ClipboardText::Image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(Back, Picture);
    ClipboardText::Clear();
}
