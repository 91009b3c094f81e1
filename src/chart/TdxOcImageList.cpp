/*
 * Keeps pictures and masks in two parallel lists, each scaled to the list's width and height. Each
 * Add or Clear calls every listener's Changed callback, and destruction calls Gone.
 */
#include "chart/TdxOcImageList.h"

#include <algorithm>

TdxOcImageList::~TdxOcImageList() {
    // A listener may remove itself while being told, so work on a copy.
    const auto Listeners = listeners_;
    for (const auto &L : Listeners)
        if (L.Gone) L.Gone();
}

int TdxOcImageList::Add(const QImage &Picture, const QImage &Mask) {
    const QSize Size(width_, height_);
    pictures_.push_back(Picture.size() == Size ? Picture : Picture.scaled(Size));
    QImage M = Mask.isNull() ? QImage(Size, QImage::Format_Grayscale8) : Mask.scaled(Size);
    if (Mask.isNull()) M.fill(Qt::black); // nothing transparent
    masks_.push_back(M);
    NotifyChanged();
    return Count() - 1;
}

void TdxOcImageList::Clear() {
    pictures_.clear();
    masks_.clear();
    NotifyChanged();
}

void TdxOcImageList::RemoveListener(const void *Who) {
    std::erase_if(listeners_, [Who](const Listener &L) { return L.Who == Who; });
}

void TdxOcImageList::NotifyChanged() {
    // As in the destructor, iterating a copy lets a listener remove itself from within Changed.
    const auto Listeners = listeners_;
    for (const auto &L : Listeners)
        if (L.Changed) L.Changed();
}
