#pragma once

#include <QSize>

// How large a picture of a chart can be. A raster picture is bounded twice: Qt's raster engine
// keeps device coordinates in 24-bit fixed-point spans, so lines and fills beyond 2^23 - 1
// pixels on either side are dropped, and Qt refuses images whose pixel data exceeds its
// allocation limit (128 MiB in Qt 6.4 for QImageReader; we hold rendered pictures to the same
// figure so that an export never takes gigabytes). JPEG stores each side in 16 bits and libjpeg
// refuses sides over 65,500.
inline constexpr int kMaxPictureSide = (1 << 23) - 1;
inline constexpr qint64 kMaxPictureBytes = qint64(128) * 1024 * 1024;
inline constexpr int kMaxJpegSide = 65500;
inline constexpr int kPictureBytesPerPixel = 4;

// Whether a picture of Size fits within the limits above (with MaxSide for the format).
bool PictureFits(QSize Size, int MaxSide = kMaxPictureSide);

// Raises EPlatformError with a message that gives the chart's size and points to the exports
// that have no such limit, when a picture of Size does not fit.
void CheckPictureSize(QSize Size, int MaxSide = kMaxPictureSide);

// Size enlarged or shrunk by Scale, rounded up to whole pixels, computed without overflow.
// Every output keeps its sides in an int; a size past that (a huge chart at a large zoom) raises
// EPlatformError giving the real size.
QSize ScaledOutputSize(QSize Size, double Scale);
