#pragma once

#include <functional>
#include <vector>

#include <QImage>

// A list of equally sized pictures, each with a transparency mask (white = transparent), that
// charts draw inside their boxes. Charts listen to it: they are told when its pictures change
// and when the list goes away.
class TdxOcImageList {
public:
    TdxOcImageList(int Width, int Height) : width_(Width), height_(Height) {}
    TdxOcImageList(const TdxOcImageList &) = delete;
    TdxOcImageList &operator=(const TdxOcImageList &) = delete;
    ~TdxOcImageList();

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const { return static_cast<int>(pictures_.size()); }
    const QImage &Picture(int Index) const { return pictures_[static_cast<size_t>(Index)]; }
    const QImage &Mask(int Index) const { return masks_[static_cast<size_t>(Index)]; }
    // The picture with the mask's white pixels made transparent, ready to draw.
    const QImage &Masked(int Index) const { return masked_[static_cast<size_t>(Index)]; }

    // Adds a picture scaled to the list's size; without a mask every pixel is drawn.
    int Add(const QImage &Picture, const QImage &Mask = QImage());
    void Clear();

    // Listening: Changed runs after every change, Gone when the list is destroyed.
    struct Listener {
        const void *Who;
        std::function<void()> Changed;
        std::function<void()> Gone;
    };
    void AddListener(Listener L) { listeners_.push_back(std::move(L)); }
    void RemoveListener(const void *Who);

private:
    void NotifyChanged();

    int width_;
    int height_;
    std::vector<QImage> pictures_;
    std::vector<QImage> masks_;
    std::vector<QImage> masked_;
    std::vector<Listener> listeners_;
};
