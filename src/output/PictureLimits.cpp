#include "output/PictureLimits.h"

#include "platform/PlatformErrors.h"

bool PictureFits(QSize Size, int MaxSide) {
    if (Size.width() <= 0 || Size.height() <= 0) return true;
    if (Size.width() > MaxSide || Size.height() > MaxSide) return false;
    return qint64(Size.width()) * Size.height() * kPictureBytesPerPixel <= kMaxPictureBytes;
}

void CheckPictureSize(QSize Size, int MaxSide) {
    if (PictureFits(Size, MaxSide)) return;
    throw EPlatformError(QStringLiteral("The chart is %1 x %2 pixels: too large for a picture "
                                        "(at most %3 pixels on a side and %4 MB). Export it as "
                                        "PDF or SVG instead.")
                             .arg(Size.width())
                             .arg(Size.height())
                             .arg(MaxSide)
                             .arg(kMaxPictureBytes / (1024 * 1024))
                             .toStdString());
}
