/*
 * Keeps three parallel lists per image: the picture scaled to the list's size, its mask, and an
 * ARGB copy in which mask pixels of 128 or more are made fully transparent. Add and Clear tell
 * every listener through Changed, and destruction calls Gone. Both notifications walk a copy of
 * the listeners, so a listener may remove itself while being told.
 */
#include "chart/model/TdxOcImageList.h"

#include <algorithm>

TdxOcImageList::~TdxOcImageList() {
    // A listener may remove itself while being told, so work on a copy.
    const auto Listeners = listeners_;
    for (const auto &L : Listeners)
        if (L.Gone) L.Gone();
}

int TdxOcImageList::Add(const QImage &Picture, const QImage &Mask) {
    const QSize Size(width_, height_);
    // A picture of another size is scaled to exactly the list's width and height.
    pictures_.push_back(Picture.size() == Size ? Picture : Picture.scaled(Size));
    QImage M = Mask.isNull() ? QImage(Size, QImage::Format_Grayscale8) : Mask.scaled(Size);
    // With no mask given, a black mask keeps every pixel opaque.
    if (Mask.isNull()) M.fill(Qt::black); // nothing transparent
    masks_.push_back(M);
    QImage Masked = pictures_.back().convertToFormat(QImage::Format_ARGB32);
    const QImage Grey = M.convertToFormat(QImage::Format_Grayscale8);
    for (int Y = 0; Y < Masked.height(); ++Y) {
        auto *Line = reinterpret_cast<QRgb *>(Masked.scanLine(Y));
        const uchar *MaskLine = Grey.constScanLine(Y);
        for (int X = 0; X < Masked.width(); ++X)
            if (MaskLine[X] >= 128) Line[X] = qRgba(0, 0, 0, 0);
    }
    masked_.push_back(Masked);
    NotifyChanged();
    // The new image's index is the last one.
    return Count() - 1;
}

void TdxOcImageList::Clear() {
    pictures_.clear();
    masks_.clear();
    masked_.clear();
    NotifyChanged();
}

void TdxOcImageList::RemoveListener(const void *Who) {
    // Removes every entry registered under Who.
    std::erase_if(listeners_, [Who](const Listener &L) { return L.Who == Who; });
}

void TdxOcImageList::NotifyChanged() {
    const auto Listeners = listeners_;
    for (const auto &L : Listeners)
        if (L.Changed) L.Changed();
}
