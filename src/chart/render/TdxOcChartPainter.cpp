// The painting walk. Coordinates in the walk are chart coordinates (x along the siblings);
// every move, line and rectangle is swapped on its way to the canvas when the chart is rotated.

#include "chart/render/TdxOcChartPainter.h"

#include <algorithm>
#include <vector>

#include <QPainter>

#include "chart/model/NodeLink.h"
#include "chart/model/NodeTextLayout.h"
#include "chart/model/TdxOcChart.h"
#include "chart/model/TdxOcImageList.h"
#include "chart/render/TdxOcOutputTarget.h"
#include "platform/NodeTextCodec.h"
#include "platform/ScopeGuard.h"

namespace {
using Kind = TdxOcOutputTarget::LineKind;

QRect GdiRect(const TRect &R) {
    // A window-system rectangle covers Left..Right-1; QPainter's outline of QRect(x, y, w, h)
    // covers x..x+w, so one pixel less on each axis draws the same pixels.
    return QRect(R.Left, R.Top, std::max(0, R.Width() - 1), std::max(0, R.Height() - 1));
}
} // namespace

QPoint TdxOcChartPainter::ToCanvas(QPoint P) const {
    return rotated_ ? QPoint(P.y(), P.x()) : P;
}

void TdxOcChartPainter::MoveTo(QPoint P, int K) {
    pen_ = ToCanvas(P);
    if (feed_) chart_.OutputTarget()->Move(pen_, static_cast<Kind>(K));
}

void TdxOcChartPainter::LineTo(QPoint P, int K, bool Suspended) {
    const QPoint To = ToCanvas(P);
    // A line ends before its end point, so a line to where the pen stands draws nothing.
    if (!Suspended && To != pen_) canvas_.drawLine(pen_, To);
    pen_ = To;
    if (feed_) chart_.OutputTarget()->Line(To, static_cast<Kind>(K), Suspended);
}

// A document output (SVG, PDF) writes out the painter's whole state at every change, so the
// walk changes pen and brush only where they differ: QPainter skips an equal pen, but takes
// every new brush as a change.
void TdxOcChartPainter::SetLinePen(const QColor &Colour) {
    QPainter &C = canvas_;
    C.setPen(QPen(Colour, lw_, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    if (C.brush().style() != Qt::SolidPattern) C.setBrush(C.brush().color());
}

void TdxOcChartPainter::SetFill(const QColor &Colour) {
    QPainter &C = canvas_;
    if (C.brush().style() != Qt::SolidPattern || C.brush().color() != Colour) C.setBrush(Colour);
}

TdxOcChartPainter::TdxOcChartPainter(TdxOcChart &Chart, QPainter &Canvas,
                                     const TdxOcPaintContext &Context)
    : chart_(Chart), canvas_(Canvas), palette_(Context.Palette), step_(Context.Step),
      rotated_(Chart.Rotated()) {}

void TdxOcChartPainter::Paint(TdxOcChart &Chart, QPainter &Canvas,
                              const TdxOcPaintContext &Context) {
    // Whatever happens below, the repaint that was asked for counts as done.
    const ScopeGuard Finally([&Chart] { Chart.RepaintDone(); });
    Chart.ApplyPendingRelayout();
    // The whole chart is painted from its top left corner, whatever is scrolled into view.
    const ValueScope<int> Left(Chart.leftEdge_, Context.WholeChart ? 0 : Chart.leftEdge_);
    const ValueScope<int> Top(Chart.topEdge_, Context.WholeChart ? 0 : Chart.topEdge_);
    const TRect Clip =
        Context.WholeChart ? TRect(0, 0, Chart.ChartWidth(), Chart.ChartHeight()) : Context.Clip;

    TdxOcChartPainter Painter(Chart, Canvas, Context);
    Painter.visible_ = Painter.rotated_ ? Clip.Swapped() : Clip;
    const TRect &V = Painter.visible_;
    if (V.Left >= V.Right && V.Top > V.Bottom) return;
    Painter.lw_ = Chart.LineWidth();
    Painter.h_ = Painter.lw_ / 2;
    Painter.iy_ = Chart.IndentY();
    const int Tag = Chart.Tag();
    Painter.feed_ = Chart.OutputTarget() && (Tag == tagWord || Tag == tagPrinter || Tag == tagPdf);
    Painter.font_ = Chart.PaintFont();
    if (Context.WholeChart) Painter.step_ = 0;

    Chart.PlaceNodes(V, !Chart.animationPlaying_);
    Canvas.save();
    const ScopeGuard Restore([&Canvas] { Canvas.restore(); });
    Canvas.setRenderHint(QPainter::Antialiasing, false);
    Painter.FillBackground();
    Painter.PaintTree();
}

void TdxOcChartPainter::FillBackground() {
    const TRect V = visible_;
    canvas_.fillRect((rotated_ ? V.Swapped() : V).ToQRect(), Colour(chart_.Color()));
}

// The node's rectangle in the current animation frame, and its connection point: the middle
// of the level gap above the box.
void TdxOcChartPainter::FrameRect(TdxOcNode *N, TRect &R, QPoint &P) {
    const int S = step_;
    const int64_t L = N->animX_ + int64_t(S) * (int64_t(N->animX0_) - N->animX_) / 16;
    const int64_t T = N->animY_ + int64_t(S) * (int64_t(N->animY0_) - N->animY_) / 16;
    const bool IsRoot = N == chart_.Root();
    R = TRect::Clamped(L, T, L + chart_.SiblingExtent(N) + lw_,
                       IsRoot ? T : T + chart_.BandHeight(N));
    P = QPoint(R.Left + R.Width() / 2, R.Top + iy_ / 2);
}

// Children are painted before their parent, so that the parent's lines can start at the
// children's connection points. The walk keeps its own stack: a deep chart must not
// exhaust the call stack when it is exported whole.
void TdxOcChartPainter::PaintTree() {
    const TRect &V = visible_;
    std::vector<Frame> Stack;
    // Opens a node; false when it is not drawn (its connection point still counts).
    auto Enter = [&](TdxOcNode *N, QPoint &Connection) {
        Frame F;
        F.Node = N;
        FrameRect(N, F.R, F.P);
        Connection = F.P;
        if (!N->drawFlag_) return false;
        if (chart_.CutsSubtree(N)) {
            PaintSpeck(N, F.R);
            return false;
        }
        F.Children =
            V.Bottom > F.R.Bottom && (N->expanded_ || N == chart_.AnimatedNode()) && N->Count();
        F.Arrange = chart_.ArrangeOf(N);
        F.Q = F.P;
        Stack.push_back(F);
        return true;
    };
    QPoint Ignored;
    Enter(chart_.Root(), Ignored);
    while (!Stack.empty()) {
        Frame &F = Stack.back();
        if (F.Children && F.Next < F.Node->Count()) {
            TdxOcNode *Child = F.Node->children_.At(F.Next++);
            QPoint Q;
            if (!Enter(Child, Q)) Record(Stack.back(), Child, Q);
            continue;
        }
        const Frame Done = F;
        Stack.pop_back();
        if (!Stack.empty() && chart_.InBand(Done.Node)) {
            // The children of an assistant stand in its manager's row: the manager draws the
            // line over them.
            if (Done.HasRow) MergeRow(Stack.back(), Done);
        } else if (Done.Children) {
            PaintLines(Done);
        }
        if (Done.Node != chart_.Root()) {
            TRect Test = Done.R;
            if (chart_.HasButton(Done.Node)) Test.Bottom += chart_.ButtonReach();
            if (Test.MeetsInclusive(V)) PaintBox(Done.Node, Done.R, Done.P);
        }
        if (!Stack.empty()) Record(Stack.back(), Done.Node, Done.P);
    }
}

// Notes a child's connection point Q in its parent's frame: a point of the row line, or, for a
// box hanging from the parent's spine, how far down the spine reaches. The row line starts at
// the last child left of the visible area; a row's children beyond its right edge are not
// entered.
void TdxOcChartPainter::Record(Frame &Parent, TdxOcNode *Child, QPoint Q) {
    if (chart_.HangsFromSpine(Child)) {
        Parent.SpineEnd = std::max(Parent.SpineEnd, BranchY(Child));
        return;
    }
    if (!Parent.HasRow || visible_.Left > Q.x()) Parent.MinX = Q.x();
    Parent.MaxX = Q.x();
    Parent.Q = Q;
    Parent.HasRow = true;
    if (Parent.Arrange == TdxOcChart::arRow && Q.x() >= visible_.Right)
        Parent.Next = Parent.Node->Count();
}

void TdxOcChartPainter::MergeRow(Frame &Owner, const Frame &Part) {
    if (!Owner.HasRow || visible_.Left > Part.MinX) Owner.MinX = Part.MinX;
    Owner.MaxX = Part.MaxX;
    Owner.Q = Part.Q;
    Owner.HasRow = true;
}

// The box of a node in the current frame as it is drawn: the shadow's room taken off a raised
// rectangle, and half the line width off every side.
TRect TdxOcChartPainter::DrawnBox(const TdxOcNode *N, TRect R) const {
    if (N->shape_ == nsRectangle && (chart_.Options() & ocRect3D)) {
        R.Right -= lw_;
        R.Bottom -= lw_;
    }
    return {R.Left + h_, R.Top + h_, R.Right - h_, R.Bottom - h_};
}

// The height at which the branch from a spine meets a hanging box: the middle of its side.
int TdxOcChartPainter::BranchY(TdxOcNode *N) {
    TRect R;
    QPoint P;
    FrameRect(N, R, P);
    R = DrawnBox(N, R);
    const int BoxTop = R.Top + iy_;
    return BoxTop + (R.Bottom - BoxTop) / 2;
}

// The lines a node draws for its children, once they are painted: the line over a row and the
// line down to it from the node, or the spine its assistants and stacked columns hang from.
void TdxOcChartPainter::PaintLines(const Frame &F) {
    SetLinePen();
    TdxOcNode *N = F.Node;
    QPoint P = F.P;
    const bool IsRoot = N == chart_.Root();
    if (IsRoot && N->Count() <= 1) return;
    if (feed_) chart_.OutputTarget()->BeginNode(N);
    if (F.Arrange == TdxOcChart::arStack) {
        MoveTo({P.x(), F.R.Bottom - lw_}, Kind::lkVertical);
        LineTo({P.x(), F.SpineEnd}, Kind::lkVertical);
        return;
    }
    if (F.Arrange == TdxOcChart::arBand || F.Arrange == TdxOcChart::arComb) {
        const bool Off = F.Arrange == TdxOcChart::arBand && chart_.Assistant.LinesSuspended;
        const Kind Spine =
            F.Arrange == TdxOcChart::arBand ? Kind::lkAssistantSpine : Kind::lkVertical;
        int End = F.SpineEnd;
        if (F.HasRow) {
            MoveTo({std::min(F.MinX, P.x()), F.Q.y()}, Kind::lkChildren);
            LineTo({std::max(F.MaxX, P.x()), F.Q.y()}, Kind::lkChildren, Off);
            End = std::max(End, F.Q.y());
        }
        MoveTo({P.x(), DrawnBox(N, F.R).Bottom}, Spine);
        LineTo({P.x(), End}, Spine, Off);
        return;
    }
    if (!F.HasRow) return;
    if (IsRoot) P.setX(F.MaxX);
    MoveTo({std::min(F.MinX, P.x()), F.Q.y()}, Kind::lkChildren);
    LineTo({std::max(F.MaxX, P.x()), F.Q.y()}, Kind::lkChildren);
    if (!IsRoot && F.Q.y() > F.R.Bottom) {
        MoveTo({P.x(), F.R.Bottom - lw_}, Kind::lkVertical);
        LineTo({P.x(), F.Q.y()}, Kind::lkVertical);
    }
}

void TdxOcChartPainter::PaintBox(TdxOcNode *N, TRect R, QPoint P) {
    QPainter &C = canvas_;
    if (feed_) chart_.OutputTarget()->BeginNode(N);
    R = DrawnBox(N, R);
    TColor Brush = chart_.EffectiveColor(N);
    TColor Text = clWindowText;
    if ((chart_.Options() & ocSelect) && N->Focused()) {
        Brush = clHighlight;
        Text = clHighlightText;
    }
    SetFill(Colour(Brush));
    SetLinePen();
    const bool Assist = N->align_ == naAssistant;
    MoveTo(P, Kind::lkConnector);
    const int BoxTop = R.Top + iy_;
    TdxOcNode *Parent = N->Parent();
    const bool Band = chart_.InBand(N);
    if (Parent && chart_.HangsFromSpine(N)) {
        // A box hanging from its manager's spine: a branch from its near side across to it.
        TRect ParentRect;
        QPoint Spine;
        FrameRect(Parent, ParentRect, Spine);
        const bool Right = P.x() > Spine.x();
        const QPoint Side(Right ? R.Left : R.Right - 1, BoxTop + (R.Bottom - BoxTop) / 2);
        const Kind Branch = Band ? Kind::lkAssistantBranch : Kind::lkBranch;
        MoveTo(Side, Branch);
        LineTo({Spine.x(), Side.y()}, Branch, Band && chart_.Assistant.LinesSuspended);
    } else if (Parent || chart_.Root()->Count() > 1) {
        LineTo({P.x(), BoxTop}, Kind::lkConnector);
    }
    const TRect Box(R.Left, BoxTop, R.Right, R.Bottom);
    // A box a few pixels small shows as a mark: its outline, fill and text would be a blot
    // of the same size, at many times the cost.
    const bool Speck = chart_.Tag() < tagWord && chart_.ZoomInEffect() &&
                       (Box.Width() < TdxOcChart::kSpeck || Box.Height() < TdxOcChart::kSpeck);
    if (Speck)
        PaintMark(Box);
    else
        PaintShape(N, rotated_ ? Box.Swapped() : Box, Brush);

    TRect TextRect = rotated_ ? R.Swapped() : R;
    chart_.GetTextRect(N, TextRect);
    if (!Speck && (rotated_ ? TextRect.Swapped() : TextRect).MeetsInclusive(visible_)) {
        QFont Font = font_;
        N->ApplyFont(Font);
        if (C.font() != Font) C.setFont(Font);
        // Text takes only the pen's colour: the line pen in the text's colour is then the pen
        // already set for most boxes. A handler of the chart's own gets the plain pen.
        if (chart_.OnDrawNode)
            C.setPen(Colour(Text));
        else
            SetLinePen(Colour(Text));
        DrawNode(chart_, N, C, TextRect);
        SetLinePen();
        if ((chart_.Options() & ocFocus) && N->Selected() && chart_.Tag() == tagScreen) {
            C.save();
            C.setPen(QPen(QColor(Qt::black), 1, Qt::DotLine));
            C.setBrush(Qt::NoBrush);
            C.drawRect(GdiRect(TextRect));
            C.restore();
        }
    }
    if (!Speck && !Assist && chart_.HasButton(N)) PaintButton(P.x(), R.Bottom, N->expanded_);
}

// A subtree too narrow to show its boxes: one mark from the top of the node's band down to
// the bottom of its deepest child's.
void TdxOcChartPainter::PaintSpeck(TdxOcNode *N, const TRect &R) {
    const int64_t Height = N->expanded_ ? chart_.Scale(chart_.SlotHeightU(N)) : R.Height();
    const TRect Area = TRect::Clamped(R.Left, R.Top, R.Right, int64_t(R.Top) + Height);
    if (Area.MeetsInclusive(visible_)) PaintMark(Area);
}

void TdxOcChartPainter::PaintMark(const TRect &Area) {
    const TRect A = rotated_ ? Area.Swapped() : Area;
    canvas_.fillRect(QRect(A.Left, A.Top, std::max(1, A.Width()), std::max(1, A.Height())),
                     QColor(Qt::black));
}

// The outline of a box (canvas coordinates) with its raised-look shadow.
void TdxOcChartPainter::PaintShape(TdxOcNode *N, const TRect &Box, TColor Brush) {
    QPainter &C = canvas_;
    const int L = Box.Left, T = Box.Top, R = Box.Right, B = Box.Bottom;
    const int LW = lw_, H = h_;
    const bool Raised = (chart_.Options() & ocRect3D) != 0;
    const QColor Grey = Colour(clGray);
    auto PenWidth = [&](const QColor &Colour, int Width) {
        C.setPen(QPen(Colour, Width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    };
    auto Line = [&](int X1, int Y1, int X2, int Y2) { C.drawLine(X1, Y1, X2, Y2); };
    const int MX = L + (R - L) / 2, MY = T + (B - T) / 2;
    switch (N->shape_) {
    case nsRectangle: {
        const int Level = N->Level();
        if (chart_.EnhancedStyle && Level < 2 && N->align_ != naAssistant) PenWidth(Qt::black, 2);
        C.drawRect(GdiRect(Box));
        if (chart_.EnhancedStyle) {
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
    if (feed_) chart_.OutputTarget()->Box(N, Box, Brush);
}

// The expand button: an 11 by 11 box centred on the bottom edge of the node's box, with a
// minus, or a plus when the node is collapsed. Only the screen shows buttons.
void TdxOcChartPainter::PaintButton(int X, int Y, bool Expanded) {
    if (rotated_) {
        std::swap(X, Y);
        Y += 1;
        X -= 1;
    }
    if (chart_.Tag() != tagScreen) return;
    QPainter &C = canvas_;
    C.setPen(QPen(QColor(Qt::black), 1));
    SetFill(Colour(chart_.Color()));
    C.drawRect(GdiRect(TRect(X - 5, Y - 6, X + 6, Y + 5)));
    C.drawLine(X - 2, Y - 1, X + 2, Y - 1);
    if (!Expanded) C.drawLine(X, Y - 3, X, Y + 1);
}

void TdxOcChartPainter::DrawNode(TdxOcChart &Chart, TdxOcNode *Node, QPainter &Canvas,
                                 const TRect &Rect) {
    if (Chart.OnDrawNode)
        Chart.OnDrawNode(&Chart, Node, Canvas, Rect);
    else
        DefaultDrawNode(Chart, Node, Canvas, Rect);
}

void TdxOcChartPainter::DefaultDrawNode(TdxOcChart &Chart, TdxOcNode *Node, QPainter &Canvas,
                                        const TRect &Rect) {
    TRect TextRect = Rect;
    QPoint Pos;
    Chart.GetImagePos(Node, TextRect, Pos);
    const TdxOcImageList *Images = Chart.Images();
    // Any negative index means no picture: a chart file may hold any 16-bit value there.
    if (int64_t(Pos.x()) + Pos.y() >= -999999 && Node->ImageIndex() >= 0 &&
        Node->ImageIndex() < Images->Count())
        Canvas.drawImage(
            QRect(Pos.x(), Pos.y(), Chart.Scale(Images->Width()), Chart.Scale(Images->Height())),
            Images->Masked(Node->ImageIndex()));
    const QString Text = DecodeNodeText(NodeLink::ShownText(Node->GetText()));
    const int Tag = Chart.Tag();
    const bool Feed =
        Chart.OutputTarget() && (Tag == tagWord || Tag == tagPrinter || Tag == tagPdf);
    int Measured = 0;
    const NodeTextLayout Layout =
        Chart.LayOutNodeText(Canvas.font(), Text, 0, TextRect, Feed ? &Measured : nullptr);
    if (Feed)
        Chart.OutputTarget()->Text(TextRect, Chart.NodeTextFlags(0) | DT_EDITCONTROL, Text,
                                   Measured);
    Layout.Draw(Canvas, Canvas.font());
}
