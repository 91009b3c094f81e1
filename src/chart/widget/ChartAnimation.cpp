// The expand and collapse animation: 15 frames, 10 ms apart, in which every box slides from
// where it stood before the change to where it stands after it.

#include <chrono>

#include <QPainter>

#include "chart/widget/TdxCustomRankloom.h"

bool TdxCustomRankloom::StartAnimation(TdxOcNode *Node) {
    if (AnimationSuppressed() || !(Options() & ocAnimate) || !HasWindow() || !Node->IsVisible())
        return false;
    SetAnimatedNode(Node);
    const TRect Client(0, 0, viewport()->width(), viewport()->height());
    PlaceNodes(Rotated() ? Client.Swapped() : Client, true);
    return true;
}

// Plays the frames. Each is painted into an off-screen picture and shown at once; input
// waits until the animation is over, as it does while the frames are due. Frames fall due
// 10 ms apart; a frame whose time has passed before it could be started is skipped, so that a
// chart too big to paint 15 times in 150 ms shows fewer frames instead of taking ever longer.
// The last picture, with every box where it now belongs, is always shown.
void TdxCustomRankloom::PlayAnimation() {
    animationPlaying_ = true;
    animationBitmap_ = QImage(viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    const auto Start = AnimationClock();
    for (int Step = 15; Step > 0; --Step) {
        const auto Due = Start + std::chrono::milliseconds(10 * (16 - Step));
        if (AnimationClock() >= Due) continue;
        ShowAnimationFrame(Step);
        while (AnimationClock() < Due) {
        }
    }
    ClearAnimatedNode();
    ShowAnimationFrame(0);
    animationPlaying_ = false;
    animationBitmap_ = QImage();
}

void TdxCustomRankloom::ShowAnimationFrame(int Step) {
    if (animationBitmap_.isNull()) return;
    animationStep_ = Step;
    {
        QPainter Canvas(&animationBitmap_);
        Paint(Canvas, TRect(0, 0, animationBitmap_.width(), animationBitmap_.height()), false);
    }
    animationStep_ = 0;
    animationFrame_ = true;
    viewport()->repaint();
    animationFrame_ = false;
}
