#pragma once

#include <QByteArray>
#include <QImage>

// JPEG through libjpeg, called directly. Failures of the library raise EPlatformError with its
// message; nothing here ends the process.

// Baseline JPEG of the image (24-bit colour) at the given quality (0-100).
QByteArray EncodeJpeg(const QImage &Image, int Quality = 75);

// The decoded picture as QImage::Format_RGB888.
QImage DecodeJpeg(const QByteArray &Bytes);
