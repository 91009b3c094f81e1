#include "output/WordOutputTarget.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QFontMetricsF>
#include <QRegularExpression>

#include "chart/model/NodeDisplayText.h"
#include "chart/model/TdxOcChart.h"
#include "output/WordCalls.h"

using WordCalls::Points;

namespace {
// The word processor's autoshape types for the four box shapes.
int ShapeType(TdxOcNodeShape Shape) {
    switch (Shape) {
    case nsRoundRect:
        return 5;
    case nsEllipse:
        return 9;
    case nsDiamond:
        return 4;
    case nsRectangle:
    default:
        return 1;
    }
}
// The text's size at full scale, and the smallest the word processor takes.
constexpr double kTextPoints = 8;
constexpr double kSmallestPoints = 1;
// The width of Text's widest word in the word processor's font, in ems (font sizes).
double WidestWordEms(const QString &Text) {
    QFont Font(QStringLiteral("Arial"));
    Font.setPixelSize(100);
    const QFontMetricsF Metrics(Font);
    double Widest = 0;
    static const QRegularExpression Blanks(QStringLiteral("\\s+"));
    for (const QString &Word : Text.split(Blanks, Qt::SkipEmptyParts))
        Widest = std::max(Widest, Metrics.horizontalAdvance(Word) / 100);
    return Widest;
}
AutomationRef Shapes(const AutomationRef &Word) {
    return Word->Object("ActiveDocument")->Object("Shapes");
}
} // namespace

WordOutputTarget::WordOutputTarget(TdxOcChart &Chart, AutomationRef Word, double Scale)
    : chart_(Chart), word_(std::move(Word)), scale_(Scale) {}

QVariant WordOutputTarget::Length(int Pixels) const {
    if (scale_ == 1) return Points(Pixels);
    return Pixels * scale_ * 72 / 96;
}

QVariant WordOutputTarget::X(int Pixels) const {
    if (scale_ == 1) return Points(Pixels + kOffsetX);
    return (Pixels * scale_ + kOffsetX) * 72 / 96;
}

QVariant WordOutputTarget::Y(int Pixels) const {
    if (scale_ == 1) return Points(Pixels + kOffsetY);
    return (Pixels * scale_ + kOffsetY) * 72 / 96;
}

void WordOutputTarget::Move(QPoint To, LineKind) {
    pen_ = To;
}

void WordOutputTarget::Line(QPoint To, LineKind Kind, bool) {
    const QPoint From = pen_;
    pen_ = To;
    switch (Kind) {
    case lkConnector:
        // The connector reaches one pixel into the box, so that no gap shows between the
        // drawn line and the shape's outline.
        if (chart_.Rotated())
            To.rx() += 1;
        else
            To.ry() += 1;
        break;
    default:
        break;
    }
    AddLine(From, To);
}

void WordOutputTarget::AddLine(QPoint From, QPoint To) {
    Shapes(word_)
        ->CallObject("AddLine", {X(From.x()), Y(From.y()), X(To.x()), Y(To.y())})
        ->Call("Select");
    WordCalls::SelectedShapes(word_)->Object("Line")->Put("Visible", true);
}

void WordOutputTarget::Box(TdxOcNode *Node, const TRect &Box, TColor Brush) {
    const QVariant Width = Length(chart_.Scale(chart_.EffectiveWidthU(Node)));
    const QVariant Height = Length(chart_.Scale(chart_.EffectiveHeightU(Node)));
    Shapes(word_)
        ->CallObject("AddShape", {ShapeType(Node->Shape()), X(Box.Left), Y(Box.Top), Width, Height})
        ->Call("Select");
    const AutomationRef Sel = WordCalls::SelectedShapes(word_);
    Sel->Object("Line")->Put("Visible", true);
    if (Node->Shape() == nsRectangle && chart_.EnhancedStyle) {
        const int Level = Node->Level();
        if (Level == 0) {
            Sel->Object("Line")->Put("Weight", 3);
            Sel->Object("Line")->Put("Style", 4);
        } else if (Level == 1 && Node->Align() != naAssistant) {
            Sel->Object("Line")->Put("Weight", 2);
        }
    }
    if (chart_.Options() & ocRect3D) {
        Sel->Object("Shadow")->Put("Type", 6);
        Sel->Object("Shadow")->Call("IncrementOffsetY", {-4});
        Sel->Object("Shadow")->Call("IncrementOffsetX", {-4});
    }
    // The brush goes as it is: a focused selection is filled with the highlight, which is a
    // system colour.
    Sel->Object("Fill")->Put("ForeColor", int(Brush));
    Sel->Object("Fill")->Put("Visible", true);
    Sel->Object("Fill")->Call("Solid");
}

void WordOutputTarget::Text(const TRect &Rect, uint32_t, const QString &Text, int MeasuredHeight) {
    // Half points are the finest font size the word processor keeps.
    const double FontPoints = std::max(kSmallestPoints, std::round(kTextPoints * scale_ * 2) / 2);
    QVariant Left = X(Rect.Left), Width = Length(Rect.Width());
    if (scale_ != 1) {
        // A word wider than its text box is not shown at all by LibreOffice: a box drawn
        // smaller keeps at least its widest word's width, around the same middle.
        const double Needed = WidestWordEms(Text) * FontPoints * 1.1;
        if (Needed > Width.toDouble()) {
            Left = Left.toDouble() - (Needed - Width.toDouble()) / 2;
            Width = Needed;
        }
    }
    Shapes(word_)
        ->CallObject("AddTextBox", {1, Left, Y(Rect.Top), Width, Length(MeasuredHeight)})
        ->Call("Select");
    word_->Put("ScreenUpdating", false);
    const AutomationRef Sel = WordCalls::SelectedShapes(word_);
    WordCalls::PutWhenDiffers(Sel->Object("Fill"), "Visible", false);
    WordCalls::PutWhenDiffers(Sel->Object("Line"), "Visible", false);
    const AutomationRef Frame = Sel->Object("TextFrame");
    for (const char *Margin : {"MarginLeft", "MarginRight", "MarginTop", "MarginBottom"})
        WordCalls::PutWhenDiffers(Frame, Margin, 0);
    const AutomationRef Selection = word_->Object("Selection");
    WordCalls::SetArialFont(Selection, FontPoints, 0);
    WordCalls::PutWhenDiffers(Selection->Object("ParagraphFormat"), "Alignment", 1);
    Sel->Call("SetShapesDefaultProperties");
    // The document holds the text as the box shows it, not its stored form.
    Selection->Call("TypeText", {NodeTextAsShown(Text)});
    Selection->Call("WholeStory");
    Selection->Object("ParagraphFormat")->Put("Alignment", 1);
    word_->Put("ScreenUpdating", true);
}
