/*
 * Draws the chart's painting walk onto a printer canvas or a PDF page canvas. Every Move, Line,
 * Box and Text call arrives in chart pixels and goes through X and Y (or XTrunc and YTrunc), which
 * scale by PrintMapping's resolution against the screen's and then add the margin and offset. Move
 * stores the mapped pen position in pen_, and each Line draws from it. Boxes may draw a shadow
 * first, then their outline filled with the node's effective colour. Texts are laid out by
 * NodeTextLayout in the font fixed at construction, so PrintMapping must be filled before a
 * PageTarget is built.
 */
#include "output/PageTarget.h"

#include <cmath>

#include <QFontMetrics>
#include <QPainter>

#include "chart/model/NodeTextLayout.h"
#include "chart/model/TdxOcChart.h"
#include "platform/WinColor.h"

namespace {

// The outline of a window-system rectangle (right and bottom edges outside) as QPainter
// draws it with a one-pixel pen.
QRect GdiRect(int L, int T, int R, int B) {
    // Example: L=10 and R=20 give width 9, so the one-pixel outline covers columns 10 to 19 and R
    // stays outside. The max with 0 keeps an inverted rectangle from getting a negative size.
    return QRect(L, T, std::max(0, R - L - 1), std::max(0, B - T - 1));
}

// Bounds a scaled coordinate before the cast to int, since converting a double outside int's range
// is undefined.
int Clamp(double V) {
    return static_cast<int>(std::clamp(V, -1e9, 1e9));
}

// Used as both pen and brush for the shadows of raised boxes.
const QColor kShadow(0x80, 0x80, 0x80);

} // namespace

// The font is computed once, from PrintMapping.ResY; a mapping changed after construction leaves
// font_ at the old size. Antialiasing is off so one-pixel lines fall on whole device pixels.
PageTarget::PageTarget(TDevice Device, TdxOcChart &Chart, QPainter &Canvas, const QPalette &Palette)
    : device_(Device), chart_(Chart), canvas_(Canvas), palette_(Palette) {
    font_ = TextFont();
    canvas_.setPen(QPen(Qt::black, 1));
    canvas_.setRenderHint(QPainter::Antialiasing, false);
}

double PageTarget::Scaled(int V, int Res) const {
    // A PDF page has the screen's resolution: chart pixels are page pixels.
    if (device_ == Pdf) return V;
    // Example: screen 96 dpi and printer 600 dpi turn V=96 into 600. A ScreenDpi of 0 or less
    // falls back to 96.
    const int Screen = chart_.ScreenDpi() > 0 ? chart_.ScreenDpi() : 96;
    return double(V) / Screen * Res;
}

int PageTarget::X(int V) const {
    const TdxOcPrintMapping &M = chart_.PrintMapping;
    // Example at 600 dpi from 96: V=48 gives 300, plus Margin and OffsetX. Y adds only Margin,
    // with no vertical offset.
    return Clamp(std::round(Scaled(V, M.ResX)) + M.Margin + M.OffsetX);
}

int PageTarget::Y(int V) const {
    const TdxOcPrintMapping &M = chart_.PrintMapping;
    return Clamp(std::round(Scaled(V, M.ResY)) + M.Margin);
}

int PageTarget::XTrunc(int V) const {
    const TdxOcPrintMapping &M = chart_.PrintMapping;
    // Truncates toward zero where X rounds, so 300.9 becomes 300 instead of 301.
    return Clamp(std::trunc(Scaled(V, M.ResX)) + M.Margin + M.OffsetX);
}

int PageTarget::YTrunc(int V) const {
    const TdxOcPrintMapping &M = chart_.PrintMapping;
    return Clamp(std::trunc(Scaled(V, M.ResY)) + M.Margin);
}

QFont PageTarget::TextFont() const {
    // With ResY unset, 96 is used.
    const int Res = chart_.PrintMapping.ResY > 0 ? chart_.PrintMapping.ResY : 96;
    // Sizes in page pixels: the canvas may be a recorded picture whose own resolution is not
    // the page's.
    if (device_ == Printer) {
        QFont F(QStringLiteral("Arial"));
        // Example: 8 points at 600 dpi is 8*600/72 = 66.7, so 67 pixels; never below 1.
        F.setPixelSize(std::max(1, int(std::lround(8.0 * Res / 72))));
        return F;
    }
    QFont F = chart_.Font();
    const int Screen = chart_.ScreenDpi() > 0 ? chart_.ScreenDpi() : 96;
    const double Pixels =
        F.pointSizeF() > 0 ? F.pointSizeF() * Res / 72 : double(F.pixelSize()) * Res / Screen;
    F.setPixelSize(std::max(1, int(std::lround(Pixels))));
    return F;
}

void PageTarget::Move(QPoint To, LineKind) {
    pen_ = QPoint(X(To.x()), Y(To.y()));
}

void PageTarget::Line(QPoint To, LineKind Kind, bool) {
    // Suspended lines are printed all the same: a page shows the chart as it stands.
    QPoint End(X(To.x()), Y(To.y()));
    // On a printer an assistant spine ends one page pixel short.
    if (Kind == lkAssistantSpine && device_ == Printer) End.ry() -= 1;
    // A zero-length segment is skipped, but the pen still moves to End.
    if (End != pen_) canvas_.drawLine(pen_, End);
    pen_ = End;
}

// The Brush argument is ignored; the fill comes from EffectiveColor, so a selection highlight
// never reaches the page.
void PageTarget::Box(TdxOcNode *Node, const TRect &Box, TColor) {
    QPainter &C = canvas_;
    const int L = Box.Left, T = Box.Top, R = Box.Right, B = Box.Bottom;
    const int MX = L + (R - L) / 2, MY = T + (B - T) / 2;
    const bool Raised = (chart_.Options() & ocRect3D) != 0;
    const bool Enhanced = chart_.EnhancedStyle;
    const int Level = Node->Level();
    const TdxOcPrintMapping &M = chart_.PrintMapping;
    // On a printer the corner scales like other lengths: 15 at 600 dpi from 96 gives round(93.75)
    // = 94, and drawRoundedRect takes half as its radius.
    const int Corner = device_ == Pdf ? 15 : int(std::lround(Scaled(15, M.ResX)));
    const QColor Fill = ToQColor(chart_.EffectiveColor(Node), palette_);

    // Shadows are drawn before the box, so the box covers their overlap.
    if (Raised) {
        C.setPen(QPen(kShadow, 1));
        C.setBrush(kShadow);
        switch (Node->Shape()) {
        case nsRectangle: {
            // For enhanced nodes of levels 0 and 1, the bottom strip is lowered 5 page pixels;
            // these are the nodes that may get the 8-pixel border below.
            const int Down = Enhanced && Level < 2 ? 5 : 0;
            // A QRect built from two points includes both corners, so the far corner takes -1 and
            // the strip ends just before XTrunc(R + 2).
            C.fillRect(QRect(QPoint(XTrunc(L + 2), YTrunc(B) + Down),
                             QPoint(XTrunc(R + 2) - 1, YTrunc(B + 2) + Down - 1)),
                       kShadow);
            C.fillRect(QRect(QPoint(XTrunc(R), YTrunc(T + 2)),
                             QPoint(XTrunc(R + 2) - 1, YTrunc(B + 2) - 1)),
                       kShadow);
            break;
        }
        case nsRoundRect:
            C.drawRoundedRect(GdiRect(X(L + 2), Y(T + 2), X(R + 1), Y(B + 2)), Corner / 2.0,
                              Corner / 2.0);
            break;
        case nsEllipse:
            C.drawEllipse(GdiRect(X(L + 2), Y(T + 1), X(R), Y(B + 2)));
            break;
        case nsDiamond: {
            const QPoint Shadow[4] = {
                {X(MX), Y(B - 1)}, {X(R - 2), Y(MY)}, {X(R), Y(MY + 2)}, {X(MX + 1), Y(B + 1)}};
            C.drawPolygon(Shadow, 4);
            break;
        }
        default:
            break;
        }
    }

    // Resets the pen and brush that the shadow left on the canvas.
    C.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    C.setBrush(Fill);
    switch (Node->Shape()) {
    case nsRectangle:
        // Enhanced top-level and second-level boxes that are not assistants get an 8-pixel border,
        // then the pen goes back to 1 pixel.
        if (Enhanced && Level < 2 && Node->Align() != naAssistant)
            C.setPen(QPen(Qt::black, 8, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        C.drawRect(GdiRect(X(L), Y(T), X(R), Y(B)));
        C.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        if (Enhanced && Level == 0) {
            // BorderInset is added after mapping, so it is already in page pixels.
            const int I = M.BorderInset;
            C.drawRect(GdiRect(X(L) + I, Y(T) + I, X(R) - I, Y(B) - I));
        }
        break;
    case nsRoundRect:
        C.drawRoundedRect(GdiRect(X(L), Y(T), X(R), Y(B)), Corner / 2.0, Corner / 2.0);
        break;
    case nsEllipse:
        C.drawEllipse(GdiRect(X(L), Y(T), X(R), Y(B)));
        break;
    case nsDiamond: {
        const QPoint Points[4] = {
            {X(L), Y(MY)}, {X(MX), Y(T)}, {X(R - 1), Y(MY)}, {X(MX), Y(B - 1)}};
        C.drawPolygon(Points, 4);
        break;
    }
    default:
        break;
    }
}

void PageTarget::Text(const TRect &Rect, uint32_t Flags, const QString &Text, int) {
    // On PDF the rectangle reaches a little lower, so that the last line is not lost to a
    // font slightly taller than the screen's.
    const TRect Mapped(X(Rect.Left), Y(Rect.Top), X(Rect.Right),
                       Y(Rect.Bottom) + (device_ == Pdf ? 4 : 0));
    const QFontMetrics Metrics(font_);
    // MeasuredHeight is not used; the layout is measured again here.
    const NodeTextLayout Layout = NodeTextLayout::Make(Metrics, Text, Flags, Mapped);
    QPainter &C = canvas_;
    // save and restore hand the walk's pen and font back unchanged.
    C.save();
    C.setFont(font_);
    C.setPen(Qt::black);
    const int Ascent = Metrics.ascent();
    for (const NodeTextLayout::Line &L : Layout.Lines) {
        const auto Offsets = NodeTextLayout::PieceOffsets(Metrics, L.Text);
        const auto Pieces = L.Text.split(u'\t');
        // Offsets must hold one entry for each tab-separated piece, since it is indexed by the
        // piece number.
        for (qsizetype I = 0; I < Pieces.size(); ++I)
            C.drawText(L.X + Offsets[static_cast<size_t>(I)], L.Y + Ascent, Pieces[I]);
    }
    C.restore();
}
