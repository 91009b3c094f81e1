#pragma once

#include <algorithm>
#include <cstdint>

#include <QRect>

// A rectangle as the window system gives it: Left and Top inclusive, Right and Bottom
// exclusive. The chart's geometry is written in these terms; QRect (whose right edge is
// inclusive) appears only where Qt is called.
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;

    constexpr TRect() = default;
    constexpr TRect(int L, int T, int R, int B) : Left(L), Top(T), Right(R), Bottom(B) {}
    // Builds a rectangle from wide coordinates, clamped so that no later sum can overflow.
    static TRect Clamped(int64_t L, int64_t T, int64_t R, int64_t B) {
        return {Clamp(L), Clamp(T), Clamp(R), Clamp(B)};
    }
    static int Clamp(int64_t V) {
        constexpr int64_t Limit = int64_t(1) << 30;
        return static_cast<int>(std::clamp<int64_t>(V, -Limit, Limit));
    }

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr TRect Swapped() const { return {Top, Left, Bottom, Right}; }
    constexpr TRect Inflated(int DX, int DY) const {
        return {Left - DX, Top - DY, Right + DX, Bottom + DY};
    }
    // Overlap with both rectangles' edges counted as inside.
    constexpr bool MeetsInclusive(const TRect &O) const {
        return Left <= O.Right && O.Left <= Right && Top <= O.Bottom && O.Top <= Bottom;
    }
    constexpr bool operator==(const TRect &) const = default;

    QRect ToQRect() const { return QRect(Left, Top, Width(), Height()); }
    static TRect FromQRect(const QRect &R) {
        return {R.left(), R.top(), R.left() + R.width(), R.top() + R.height()};
    }
};
