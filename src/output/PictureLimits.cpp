/*
 * Guards the sizes of chart outputs. PictureFits tests a raster size against a side limit and the
 * byte budget. CheckPictureSize turns a failed test into an error naming the size.
 * ScaledOutputSize scales a size for the vector documents and refuses results beyond int.
 */
#include "output/PictureLimits.h"

#include <cmath>
#include <limits>

#include "platform/PlatformErrors.h"

bool PictureFits(QSize Size, int MaxSide) {
    // An empty or negative size is let through, since nothing would be allocated.
    if (Size.width() <= 0 || Size.height() <= 0) return true;
    if (Size.width() > MaxSide || Size.height() > MaxSide) return false;
    // Computed in qint64: 8000 x 5000 x 4 = 160,000,000 bytes, more than 134,217,728, so that size
    // is refused although each side fits.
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

QSize ScaledOutputSize(QSize Size, double Scale) {
    const double Width = std::ceil(Size.width() * Scale);
    const double Height = std::ceil(Size.height() * Scale);
    constexpr double Largest = std::numeric_limits<int>::max();
    // The negated test also throws when a NaN scale makes Width or Height NaN.
    if (!(Width <= Largest && Height <= Largest))
        throw EPlatformError(QStringLiteral("The chart is %1 x %2 pixels at this zoom: too large "
                                            "for any output (at most %3 pixels on a side).")
                                 .arg(Width, 0, 'f', 0)
                                 .arg(Height, 0, 'f', 0)
                                 .arg(std::numeric_limits<int>::max())
                                 .toStdString());
    // Example: 333 x 200 at 1.5 gives 499.5 x 300, rounded up to 500 x 300.
    return {int(Width), int(Height)};
}
