// The painting walk: background, connectors, boxes with their shapes and shadows, buttons,
// images and texts. One walk serves the screen, the animation frames and the whole-chart copy
// that exports use; while Tag names an output target, its steps are repeated there.
//
// Coordinates in the walk are chart coordinates (x along the siblings); every move, line and
// rectangle is swapped on its way to the canvas when the chart is rotated.

#include <algorithm>
#include <chrono>
#include <vector>

#include <QPaintEvent>
#include <QPainter>

#include "chart/ChartPaintState.h"
#include "chart/NodeTextLayout.h"
#include "chart/TdxCustomRankloom.h"
#include "chart/TdxOcImageList.h"
#include "chart/TdxOcOutputTarget.h"
#include "platform/NodeTextCodec.h"

namespace {
using Kind = TdxOcOutputTarget::LineKind;

QRect GdiRect(const TRect &R) {
    // A window-system rectangle covers Left..Right-1; QPainter's outline of QRect(x, y, w, h)
    // covers x..x+w, so one pixel less on each axis draws the same pixels.
    return QRect(R.Left, R.Top, std::max(0, R.Width() - 1), std::max(0, R.Height() - 1));
}
} // namespace

QPoint TdxCustomRankloom::ToCanvas(QPoint P) const {
    return rotated_ ? QPoint(P.y(), P.x()) : P;
}

void TdxCustomRankloom::MoveTo(QPoint P, int K) {
    paint_->Pen = ToCanvas(P);
    if (paint_->Feed) outputTarget_->Move(paint_->Pen, static_cast<Kind>(K));
}

void TdxCustomRankloom::LineTo(QPoint P, int K, bool Suspended) {
    const QPoint To = ToCanvas(P);
    // A line ends before its end point, so a line to where the pen stands draws nothing.
    if (!Suspended && To != paint_->Pen) paint_->Canvas->drawLine(paint_->Pen, To);
    paint_->Pen = To;
    if (paint_->Feed) outputTarget_->Line(To, static_cast<Kind>(K), Suspended);
}

void TdxCustomRankloom::SetLinePen() {
    QPainter &C = *paint_->Canvas;
    C.setPen(QPen(QColor(Qt::black), paint_->LW, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    C.setBrush(C.brush().color());
}

void TdxCustomRankloom::paintEvent(QPaintEvent *Event) {
    ApplyPendingRelayout();
    QPainter Canvas(viewport());
    if (animationFrame_) {
        // A frame of a running animation: the picture is ready, only show it.
        Canvas.drawImage(0, 0, animationBitmap_);
        return;
    }
    Paint(Canvas, TRect::FromQRect(Event->rect()), false);
    PaintFeedback(Canvas);
}

void TdxCustomRankloom::PaintCopy(QPainter &Canvas) {
    // The whole chart from its top left corner, whatever is scrolled into view.
    const int X = leftEdge_, Y = topEdge_;
    leftEdge_ = topEdge_ = 0;
    try {
        Paint(Canvas, TRect(0, 0, ChartWidth(), ChartHeight()), true);
    } catch (...) {
        leftEdge_ = X;
        topEdge_ = Y;
        throw;
    }
    leftEdge_ = X;
    topEdge_ = Y;
}

void TdxCustomRankloom::Paint(QPainter &Canvas, const TRect &Clip, bool WholeChart) {
    PaintState State;
    State.Canvas = &Canvas;
    State.Visible = rotated_ ? Clip.Swapped() : Clip;
    if (State.Visible.Left >= State.Visible.Right && State.Visible.Top > State.Visible.Bottom)
        return;
    State.LW = LineWidth();
    State.H = State.LW / 2;
    State.IY = IndentY();
    State.Feed = outputTarget_ && (tag_ == tagWord || tag_ == tagPrinter || tag_ == tagPdf);
    State.Font = font();
    const int Pixels = State.Font.pixelSize() > 0
                           ? State.Font.pixelSize()
                           : qRound(State.Font.pointSizeF() * logicalDpiY() / 72.0);
    State.Font.setPixelSize(std::max(1, Scale(Pixels)));
    State.Step = WholeChart ? 0 : animationStep_;

    PlaceNodes(State.Visible, !animationPlaying_);
    PaintState *Outer = paint_;
    paint_ = &State;
    struct Restore {
        TdxCustomRankloom *C;
        PaintState *Outer;
        ~Restore() {
            C->paint_ = Outer;
            C->repaintPending_ = false;
        }
    } Guard{this, Outer};
    Canvas.save();
    Canvas.setRenderHint(QPainter::Antialiasing, false);
    FillBackground();
    PaintTree();
    Canvas.restore();
}

void TdxCustomRankloom::FillBackground() {
    const TRect V = paint_->Visible;
    paint_->Canvas->fillRect((rotated_ ? V.Swapped() : V).ToQRect(), ToQColor(color_, palette()));
}

// The node's rectangle in the current animation frame, and its connection point: the middle
// of the level gap above the box.
void TdxCustomRankloom::FrameRect(TdxOcNode *N, TRect &R, QPoint &P) {
    const int S = paint_->Step;
    const int64_t L = N->animX_ + int64_t(S) * (int64_t(N->animX0_) - N->animX_) / 16;
    const int64_t T = N->animY_ + int64_t(S) * (int64_t(N->animY0_) - N->animY_) / 16;
    const bool IsRoot = N == root_.get();
    R = TRect::Clamped(L, T, L + SiblingExtent(N) + paint_->LW,
                       IsRoot ? T : T + LevelExtent(N) + paint_->IY + paint_->LW);
    P = QPoint(R.Left + R.Width() / 2, R.Top + paint_->IY / 2);
}

// Children are painted before their parent, so that the parent's lines can start at the
// children's connection points. The walk keeps its own stack: a deep chart must not
// exhaust the call stack when it is exported whole.
void TdxCustomRankloom::PaintTree() {
    struct Frame {
        TdxOcNode *Node;
        TRect R;
        QPoint P, Q;
        int MinX = 0, MaxX = -1, Next = 0;
        bool Children = false;
    };
    const TRect &V = paint_->Visible;
    std::vector<Frame> Stack;
    // Opens a node; false when it is not drawn (its connection point still counts).
    auto Enter = [&](TdxOcNode *N, QPoint &Connection) {
        Frame F{N, {}, {}, {}};
        FrameRect(N, F.R, F.P);
        Connection = F.P;
        if (!N->drawFlag_) return false;
        F.Children = V.Bottom > F.R.Bottom && (N->expanded_ || N == animatedNode_) && N->Count();
        F.Q = F.P;
        Stack.push_back(F);
        return true;
    };
    // The horizontal line starts at the last child left of the visible area; children beyond
    // its right edge are not entered.
    auto Record = [&](Frame &Parent, int I, QPoint Q) {
        Parent.Q = Q;
        if (I == 0 || V.Left > Q.x()) Parent.MinX = Q.x();
        Parent.MaxX = Q.x();
        if (Q.x() >= V.Right) Parent.Next = Parent.Node->Count();
    };
    QPoint Ignored;
    Enter(root_.get(), Ignored);
    while (!Stack.empty()) {
        Frame &F = Stack.back();
        if (F.Children && F.Next < F.Node->Count()) {
            const int I = F.Next++;
            QPoint Q;
            if (!Enter(F.Node->children_.At(I), Q)) Record(Stack.back(), I, Q);
            continue;
        }
        const Frame Done = F;
        Stack.pop_back();
        if (Done.Children) PaintLines(Done.Node, Done.R, Done.P, Done.Q, Done.MinX, Done.MaxX);
        if (Done.Node != root_.get()) {
            TRect Test = Done.R;
            if (HasButton(Done.Node)) Test.Bottom += std::max(0, 6 - paint_->H);
            if (Test.MeetsInclusive(V)) PaintBox(Done.Node, Done.R, Done.P);
        }
        if (!Stack.empty()) Record(Stack.back(), Stack.back().Next - 1, Done.P);
    }
}

// The line over a node's children and the line down to it from the node.
void TdxCustomRankloom::PaintLines(TdxOcNode *N, const TRect &R, QPoint P, QPoint Q, int MinX,
                                   int MaxX) {
    SetLinePen();
    const bool IsRoot = N == root_.get();
    if (IsRoot && N->Count() <= 1) return;
    if (IsRoot) P.setX(MaxX);
    MinX = std::min(MinX, P.x());
    MaxX = std::max(MaxX, P.x());
    const TdxOcNode *First = N->GetFirstChild();
    const bool FirstIsAssistant = First && First->align_ == naAssistant;
    if (FirstIsAssistant) {
        MaxX = MinX;
        Q.setY(P.y());
    }
    if (N->align_ != naAssistant || IsRoot) {
        MoveTo({MinX, Q.y()}, Kind::lkChildren);
        LineTo({MaxX, Q.y()}, Kind::lkChildren);
    } else {
        MoveTo({MinX, Q.y()}, Kind::lkChildren);
        MaxX = Assistant.ChildrenRight;
        if (!FirstIsAssistant) LineTo({MaxX, Q.y()}, Kind::lkChildren, Assistant.LinesSuspended);
    }
    if (!IsRoot && Q.y() > R.Bottom && N->align_ != naAssistant) {
        MoveTo({P.x(), R.Bottom - paint_->LW}, Kind::lkVertical);
        LineTo({P.x(), Q.y()}, Kind::lkVertical);
    }
}

void TdxCustomRankloom::PaintBox(TdxOcNode *N, TRect R, QPoint P) {
    PaintState &S = *paint_;
    QPainter &C = *S.Canvas;
    const bool Raised = (options_ & ocRect3D) != 0;
    if (N->shape_ == nsRectangle && Raised) {
        R.Right -= S.LW;
        R.Bottom -= S.LW;
    }
    R = {R.Left + S.H, R.Top + S.H, R.Right - S.H, R.Bottom - S.H};
    TColor Brush = EffectiveColor(N);
    TColor Text = clWindowText;
    if ((options_ & ocSelect) && N->Focused()) {
        Brush = clHighlight;
        Text = clHighlightText;
    }
    C.setBrush(ToQColor(Brush, palette()));
    SetLinePen();
    const bool Assist = N->align_ == naAssistant;
    MoveTo(P, Kind::lkConnector);
    const int BoxTop = R.Top + S.IY;
    if (N->Parent() || root_->Count() > 1) {
        if (!Assist) {
            LineTo({P.x(), BoxTop}, Kind::lkConnector);
            const TdxOcNode *Parent = N->Parent();
            if (Parent && Parent->align_ == naAssistant && P.x() > Assistant.ChildrenRight) {
                Assistant.ChildrenRight = P.x();
                Assistant.SpineEnd.setY(BoxTop - S.IY / 2 - S.LW + 1);
            }
        } else {
            // The side of this box is where the branch ends: known before it is drawn, so
            // that the first paint after a change draws it at the right place.
            if (N->shape_ == nsRectangle) {
                Assistant.Side = QPoint(R.Left, BoxTop + (R.Bottom - BoxTop) / 2);
                if (!N->HasChildren()) Assistant.SpineEnd.setY(Assistant.Side.y());
            }
            PaintAssistantConnectors();
        }
    }
    const TRect Box(R.Left, BoxTop, R.Right, R.Bottom);
    PaintShape(N, rotated_ ? Box.Swapped() : Box, Brush);

    TRect TextRect = rotated_ ? R.Swapped() : R;
    GetTextRect(N, TextRect);
    if ((rotated_ ? TextRect.Swapped() : TextRect).MeetsInclusive(S.Visible)) {
        QFont Font = S.Font;
        N->ApplyFont(Font);
        C.setFont(Font);
        C.setPen(ToQColor(Text, palette()));
        DrawNode(N, C, TextRect);
        SetLinePen();
        if ((options_ & ocFocus) && N->Selected() && tag_ == tagScreen) {
            C.save();
            C.setPen(QPen(QColor(Qt::black), 1, Qt::DotLine));
            C.setBrush(Qt::NoBrush);
            C.drawRect(GdiRect(TextRect));
            C.restore();
        }
    }
    if (N->parent_ == root_.get()) {
        Assistant.Anchor = QPoint(P.x(), R.Bottom);
        Assistant.SpineEnd.setX(P.x());
    }
    if (!Assist && HasButton(N)) PaintButton(P.x(), R.Bottom, N->expanded_);
}

void TdxCustomRankloom::PaintAssistantConnectors() {
    const bool Off = Assistant.LinesSuspended;
    MoveTo(Assistant.Anchor, Kind::lkAssistantSpine);
    LineTo(Assistant.SpineEnd, Kind::lkAssistantSpine, Off);
    MoveTo(Assistant.Side, Kind::lkAssistantBranch);
    LineTo({Assistant.SpineEnd.x(), Assistant.Side.y()}, Kind::lkAssistantBranch, Off);
}

// The outline of a box (canvas coordinates) with its raised-look shadow.
void TdxCustomRankloom::PaintShape(TdxOcNode *N, const TRect &Box, TColor Brush) {
    QPainter &C = *paint_->Canvas;
    const int L = Box.Left, T = Box.Top, R = Box.Right, B = Box.Bottom;
    const int LW = paint_->LW, H = paint_->H;
    const bool Raised = (options_ & ocRect3D) != 0;
    const QColor Grey = ToQColor(clGray, palette());
    auto PenWidth = [&](const QColor &Colour, int Width) {
        C.setPen(QPen(Colour, Width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    };
    auto Line = [&](int X1, int Y1, int X2, int Y2) { C.drawLine(X1, Y1, X2, Y2); };
    const int MX = L + (R - L) / 2, MY = T + (B - T) / 2;
    switch (N->shape_) {
    case nsRectangle: {
        const int Level = N->Level();
        if (EnhancedStyle && Level < 2 && N->align_ != naAssistant) PenWidth(Qt::black, 2);
        C.drawRect(GdiRect(Box));
        if (EnhancedStyle) {
            PenWidth(Qt::black, 1);
            if (Level == 0) C.drawRect(GdiRect(TRect(L + 3, T + 3, R - 4, B - 4)));
        }
        if (Raised) {
            C.setPen(QPen(Grey, C.pen().width(), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            Line(L + LW + 1, B + H, R + H, B + H);
            Line(R + H, B + H, R + H, T + LW);
            Line(L + LW + 1, B + H + 1, R + H + 1, B + H + 1);
            Line(R + H + 1, B + H + 1, R + H + 1, T + LW);
        }
        break;
    }
    case nsRoundRect:
        if (Raised) {
            PenWidth(Grey, 3);
            C.drawRoundedRect(GdiRect(TRect(L + 2, T + 1, R + 1, B + 1)), 7.5, 7.5);
            PenWidth(Qt::black, 1);
        }
        C.drawRoundedRect(GdiRect(Box), 7.5, 7.5);
        break;
    case nsEllipse:
        if (Raised) {
            PenWidth(Grey, 3);
            C.drawEllipse(GdiRect(TRect(L + 1, T + 1, R + 1, B + 1)));
            PenWidth(Qt::black, 1);
        }
        C.drawEllipse(GdiRect(Box));
        break;
    case nsDiamond: {
        const QPoint Points[4] = {{L, MY}, {MX, T}, {R - 1, MY}, {MX, B - 1}};
        C.drawPolygon(Points, 4);
        if (Raised) {
            PenWidth(Grey, C.pen().width());
            Line(R - 1, MY + 1, MX, B);
            Line(R - 1, MY + 2, MX, B + 1);
            PenWidth(Qt::black, LW);
        }
        break;
    }
    default:
        break; // an unknown shape draws no outline
    }
    if (paint_->Feed) outputTarget_->Box(N, Box, Brush);
}

// The expand button: an 11 by 11 box centred on the bottom edge of the node's box, with a
// minus, or a plus when the node is collapsed. Only the screen shows buttons.
void TdxCustomRankloom::PaintButton(int X, int Y, bool Expanded) {
    if (rotated_) {
        std::swap(X, Y);
        Y += 1;
        X -= 1;
    }
    QPainter &C = *paint_->Canvas;
    C.setPen(QPen(QColor(Qt::black), 1));
    C.setBrush(ToQColor(color_, palette()));
    if (tag_ != tagScreen) return;
    C.drawRect(GdiRect(TRect(X - 5, Y - 6, X + 6, Y + 5)));
    C.drawLine(X - 2, Y - 1, X + 2, Y - 1);
    if (!Expanded) C.drawLine(X, Y - 3, X, Y + 1);
}

void TdxCustomRankloom::DrawNode(TdxOcNode *Node, QPainter &Canvas, const TRect &Rect) {
    if (OnDrawNode)
        OnDrawNode(this, Node, Canvas, Rect);
    else
        DefaultDrawNode(Node, Canvas, Rect);
}

void TdxCustomRankloom::DefaultDrawNode(TdxOcNode *Node, QPainter &Canvas, const TRect &Rect) {
    TRect TextRect = Rect;
    QPoint Pos;
    GetImagePos(Node, TextRect, Pos);
    if (int64_t(Pos.x()) + Pos.y() >= -999999 && Node->imageIndex_ != -1 &&
        Node->imageIndex_ < images_->Count())
        DrawMaskedImage(Canvas,
                        QRect(Pos.x(), Pos.y(), Scale(images_->Width()), Scale(images_->Height())),
                        Node->imageIndex_);
    DrawNodeText(&Canvas, Canvas.font(), DecodeNodeText(ShownText(Node->GetText())), 0, TextRect);
}

QByteArray TdxCustomRankloom::ShownText(const QByteArray &Text) {
    const qsizetype Open = Text.indexOf('{');
    if (Open >= 0 && Text.indexOf('}') >= 0) return Text.left(Open);
    return Text;
}

void TdxCustomRankloom::DrawMaskedImage(QPainter &Canvas, const QRect &Dest, int Index) {
    Canvas.drawImage(Dest, images_->Masked(Index));
}
