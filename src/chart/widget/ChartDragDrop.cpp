// Dragging boxes: the drag start, the dotted feedback with its connector to the future
// parent, auto-scrolling near the edges, and where a dropped box lands.

#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QTimer>

#include "chart/widget/TdxCustomRankloom.h"

namespace {
// The payload stays empty because DragOver and DragDrop judge a drag by its source widget, not by
// this data.
const char *const kNodeMime = "application/x-rankloom-node";
}

// dragging_ is set before the blocking exec, so mouseMoveEvent neither starts a second drag nor
// passes moves to OnMouseMove while it runs. Afterwards CancelDrag clears the outline and
// mouseDown_. OnEndDrag gets a null target when the drag was ignored, otherwise this chart, always
// with coordinates 0, 0.
void TdxCustomRankloom::StartDrag() {
    dragging_ = true;
    if (OnStartDrag) OnStartDrag(this);
    auto *Drag = new QDrag(this);
    auto *Mime = new QMimeData;
    Mime->setData(kNodeMime, QByteArray());
    Drag->setMimeData(Mime);
    const Qt::DropAction Done = Drag->exec(Qt::MoveAction);
    dragging_ = false;
    CancelDrag();
    if (OnEndDrag) OnEndDrag(this, Done == Qt::IgnoreAction ? nullptr : this, 0, 0);
}

void TdxCustomRankloom::CancelDrag() {
    StopAutoScroll();
    mouseDown_ = false;
    SetFeedback(nullptr, {});
}

// With an OnDragDrop handler, a drag from any chart widget may be accepted. Without one, only
// drags started in this chart are. The outline is removed first and is put back only for a move
// over an accepted spot while no auto-scroll is running.
bool TdxCustomRankloom::DragOver(QObject *Source, int X, int Y, TDragState State) {
    auto *SourceChart = qobject_cast<TdxCustomRankloom *>(Source);
    bool Accept = OnDragDrop ? SourceChart != nullptr : Source == this;
    SetFeedback(nullptr, {});
    AutoScroll(X, Y, State);
    if (Accept) {
        TdxOcNode *Hit = GetNodeAt(X, Y);
        TdxOcNode *Dragged = SourceChart ? SourceChart->Selected() : nullptr;
        // A hit that has the dragged box as a parent is refused, so a box cannot land inside its
        // own branch. The dragged box itself stays acceptable.
        Accept = Hit && !(Dragged && Hit != Dragged && Hit->HasAsParent(Dragged));
    }
    if (!scrollTimer_.isActive() && Accept && (Options() & ocShowDrag) && State == dsDragMove) {
        TdxOcNode *Hit = GetNodeAt(X, Y);
        TdxOcNode *Dragged = SourceChart ? SourceChart->Selected() : nullptr;
        // Hit is not null here because Accept needs it. Pointing below another box makes that box
        // the future parent. Otherwise the outline connects to Hit's parent, where it would become
        // a sibling.
        TdxOcNode *Target =
            (GetHitTestInfoAt(X, Y) & hitBelow) && Hit != Dragged ? Hit : Hit->parent_;
        SetFeedback(Target, QPoint(X, Y));
    }
    if (OnDragOver) OnDragOver(this, Source, X, Y, State, Accept);
    return Accept;
}

// Shows (or, with a null target, removes) the drag outline at Point with its connector to
// Target's box.
void TdxCustomRankloom::SetFeedback(TdxOcNode *Target, QPoint Point) {
    // Neither an old nor a new target means no outline, so there is nothing to repaint.
    if (!Target && !feedbackTarget_) return;
    // The anchor is recomputed only when the target changes, and never for the root, since
    // PaintFeedback draws no connector to it. The anchor is the box's bottom centre, or its right
    // middle when rotated. For example, Left 10, Right 110 and Bottom 50 give (60, 50).
    if (Target && Target != feedbackTarget_ && Target != Root()) {
        const TRect Box = NodeRect(Target);
        feedbackAnchor_ = Rotated() ? QPoint(Box.Right, Box.Top + Box.Height() / 2)
                                    : QPoint(Box.Left + Box.Width() / 2, Box.Bottom);
    }
    feedbackTarget_ = Target;
    feedbackPoint_ = Point;
    viewport()->update();
}

// The outline takes the selected box's scaled size and sits with its top left at the mouse. The
// connector is an elbow that bends halfway. For example, M (200, 300), W 80 and A (60, 50) give
// Start (240, 300) and Half 175, so the points are (240, 300), (240, 175), (60, 175) and (60, 50).
void TdxCustomRankloom::PaintFeedback(QPainter &Canvas) {
    if (!feedbackTarget_ || !Selected()) return;
    Canvas.save();
    Canvas.setPen(QPen(QColor(Qt::black), 1, Qt::DotLine));
    Canvas.setBrush(Qt::NoBrush);
    const QPoint M = feedbackPoint_;
    const int W = Scale(EffectiveWidthU(Selected())), H = Scale(EffectiveHeightU(Selected()));
    // A one-pixel pen around QRect(x, y, w, h) covers w + 1 pixels, so W - 1 makes the outline
    // exactly W wide.
    Canvas.drawRect(QRect(M.x(), M.y(), W - 1, H - 1));
    if (feedbackTarget_ != Root()) {
        const QPoint A = feedbackAnchor_;
        if (Rotated()) {
            const QPoint Start(M.x(), M.y() + H / 2);
            const int Half = A.x() + (M.x() - A.x()) / 2;
            const QPoint Line[4] = {Start, {Half, Start.y()}, {Half, A.y()}, A};
            Canvas.drawPolyline(Line, 4);
        } else {
            const QPoint Start(M.x() + W / 2, M.y());
            const int Half = A.y() + (M.y() - A.y()) / 2;
            const QPoint Line[4] = {Start, {Start.x(), Half}, {A.x(), Half}, A};
            Canvas.drawPolyline(Line, 4);
        }
    }
    Canvas.restore();
}

// Near an edge the chart scrolls 16 pixels every 220 ms until it can go no further.
void TdxCustomRankloom::AutoScroll(int X, int Y, TDragState State) {
    if (State != dsDragMove) {
        StopAutoScroll();
        return;
    }
    const int ClientW = viewport()->width(), ClientH = viewport()->height();
    // Within 16 pixels of an edge the step points that way. With ClientW 500, X 490 gives 16, X 10
    // gives -16 and X 200 gives 0.
    const QPoint Step(X >= ClientW - 16 ? 16
                      : X <= 16         ? -16
                                        : 0,
                      Y >= ClientH - 16 ? 16
                      : Y <= 16         ? -16
                                        : 0);
    // After a stall at an edge, the timer restarts only when the step changes, so holding the
    // cursor against an edge that cannot scroll further starts nothing. A zero step stops the
    // timer.
    if (!scrollStalled_ || Step != scrollStep_) {
        scrollStep_ = Step;
        scrollStalled_ = false;
        if (Step.isNull())
            StopAutoScroll();
        else if (!scrollTimer_.isActive())
            scrollTimer_.start(220);
    }
}

void TdxCustomRankloom::StopAutoScroll() {
    scrollTimer_.stop();
}

void TdxCustomRankloom::AutoScrollTick() {
    const int X = LeftEdge(), Y = TopEdge();
    ScrollTo(X + scrollStep_.x(), Y + scrollStep_.y());
    // An unchanged position means the edge is reached, so scrolling stops and is marked stalled
    // until the step changes.
    if (LeftEdge() == X && TopEdge() == Y) {
        scrollTimer_.stop();
        scrollStalled_ = true;
    } else {
        viewport()->repaint();
    }
}

void TdxCustomRankloom::DragDrop(QObject *Source, int X, int Y) {
    StopAutoScroll();
    SetFeedback(nullptr, {});
    // A handler takes over the drop entirely. Otherwise only a box from this same chart is moved.
    if (OnDragDrop) {
        OnDragDrop(this, Source, X, Y);
    } else if (Source == this && Selected()) {
        const TdxOcHitTest Flags = GetHitTestInfoAt(X, Y);
        TdxOcNode *Hit = GetNodeAt(X, Y);
        auto IsAssistant = [](const TdxOcNode *N) { return N && N->align_ == naAssistant; };
        // No drop lands on an assistant or on a box whose neighbour is an assistant; this return
        // also skips the refresh and the modified notice.
        if (!Hit || IsAssistant(Hit) || IsAssistant(Hit->GetPrev()) || IsAssistant(Hit->GetNext()))
            return;
        TdxOcNode *Destination = Hit;
        TdxOcNodeAttachMode Mode = namInsert;
        // Right of the box or inside it places the moved box before Hit's next sibling, that is,
        // after Hit. When Hit is the last sibling, the box is added as a child of Hit's parent.
        // Below the box makes it Hit's child, and anywhere else inserts it at Hit.
        if (Flags & (hitRight | hitInBox)) {
            Destination = Hit->GetNextSibling();
            if (!Destination) {
                Destination = Hit->Parent();
                Mode = namAddChild;
            }
        } else if (Flags & hitBelow) {
            Mode = namAddChild;
        }
        TdxOcNode *Moved = Selected();
        Moved->MoveTo(Destination, Mode);
        MakeVisible(Moved);
    }
    CallRealRefresh();
    if (MarkModified) MarkModified();
}

void TdxCustomRankloom::dragEnterEvent(QDragEnterEvent *Event) {
    const QPoint At = Event->position().toPoint();
    if (DragOver(Event->source(), At.x(), At.y(), dsDragEnter))
        Event->acceptProposedAction();
    else
        Event->ignore();
}

void TdxCustomRankloom::dragMoveEvent(QDragMoveEvent *Event) {
    const QPoint At = Event->position().toPoint();
    if (DragOver(Event->source(), At.x(), At.y(), dsDragMove))
        Event->acceptProposedAction();
    else
        Event->ignore();
}

void TdxCustomRankloom::dragLeaveEvent(QDragLeaveEvent *) {
    // A leave event has no position, so the cursor is used. A null Source is never accepted, so
    // this only stops the auto-scroll and informs OnDragOver.
    const QPoint At = viewport()->mapFromGlobal(QCursor::pos());
    DragOver(nullptr, At.x(), At.y(), dsDragLeave);
    SetFeedback(nullptr, {});
}

void TdxCustomRankloom::dropEvent(QDropEvent *Event) {
    const QPoint At = Event->position().toPoint();
    DragDrop(Event->source(), At.x(), At.y());
    Event->acceptProposedAction();
}
