// Construction, properties, selection and text measuring of the chart control.

#include "chart/TdxCustomRankloom.h"

#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>

#include "chart/ChartPaintState.h"
#include "chart/NodeTextLayout.h"
#include "chart/TdxOcImageList.h"
#include "chart/TdxOcInplaceEdit.h"
#include "chart/TdxOcOutputTarget.h"

TdxCustomRankloom::TdxCustomRankloom(QWidget *Parent)
    : QAbstractScrollArea(Parent), root_(std::make_unique<TdxOcNode>(this)) {
    // The hidden root starts expanded, so its children, the top-level boxes, are part of the
    // layout from the start.
    root_->expanded_ = true;
    resize(320, 200);
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Arrow clicks on either bar move the chart by 16 pixels.
    horizontalScrollBar()->setSingleStep(16);
    verticalScrollBar()->setSingleStep(16);
    // Page moves step one client size less 16 pixels, so that a strip stays in view.
    auto PageLess16 = [this](QScrollBar *Bar, const int &Edge, int (QWidget::*Client)() const) {
        // Edge is a reference to leftEdge_ or topEdge_, so the step starts from the edge at the
        // moment of the click. Example: viewport 300 wide, leftEdge_ 100: a page-right click asks
        // for 384, which the bar keeps inside its range before ScrollTo runs.
        connect(Bar, &QAbstractSlider::actionTriggered, this, [this, Bar, &Edge, Client](int A) {
            const int Page = (viewport()->*Client)() - 16;
            if (A == QAbstractSlider::SliderPageStepAdd) Bar->setSliderPosition(Edge + Page);
            if (A == QAbstractSlider::SliderPageStepSub) Bar->setSliderPosition(Edge - Page);
        });
    };
    PageLess16(horizontalScrollBar(), leftEdge_, &QWidget::width);
    PageLess16(verticalScrollBar(), topEdge_, &QWidget::height);
    // While the timer runs, each timeout calls AutoScrollTick.
    connect(&scrollTimer_, &QTimer::timeout, this, &TdxCustomRankloom::AutoScrollTick);
    setAcceptDrops(true);
    viewport()->setAutoFillBackground(false);
    // The paint covers the whole viewport itself, so Qt does not clear it first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

TdxCustomRankloom::~TdxCustomRankloom() {
    // Set first: the image list's removal callback calls SetImages, which returns at once while
    // destroying_ is true.
    destroying_ = true;
    HideEditor(false);
    animatedNode_ = nullptr;
    // Clearing the selection here still raises OnChange with a null node.
    SetSelected(nullptr);
    if (images_) images_->RemoveListener(this);
    images_ = nullptr;
    // The children go before the root, while the root is still valid.
    root_->DeleteChildren();
    root_->freeing_ = true;
    root_.reset();
}

void TdxCustomRankloom::DoChange(TdxOcNode *Node) {
    if (OnChange) OnChange(this, Node);
}

bool TdxCustomRankloom::DoChanging(TdxOcNode *Node) {
    // With no OnChanging handler the change is allowed; a handler can veto it by setting Allow to
    // false.
    bool Allow = true;
    if (OnChanging) OnChanging(this, Node, Allow);
    return Allow;
}

void TdxCustomRankloom::SetSelected(TdxOcNode *Node) {
    // Choosing the current node again returns here, without OnChange.
    if (Node == selected_) return;
    if (Node) {
        // Nodes of another chart, the root and nodes without a parent are ignored; a null Node
        // clears the selection.
        if (Node->owner_ != this || Node == root_.get() || !Node->parent_) return;
        // A node whose subtree is being deleted cannot take the selection.
        for (const TdxOcNode *N = Node; N; N = N->parent_)
            if (N->deleting_) return;
    }
    // An open editor is committed by HideEditor(true) and reopened on the new node below.
    const bool WasEditing = IsEditing();
    HideEditor(true);
    TdxOcNode *Old = selected_;
    // While a full repaint is pending this step is skipped, since that repaint draws both boxes
    // anyway.
    if (Old && HasWindow() && !repaintPending_) {
        RepaintNode(Old);
        // Paint the old look away before the new selection is drawn.
        selected_ = nullptr;
        // The synchronous repaint draws the old box unselected before selected_ takes the new
        // node.
        if (Node && Node->IsVisible()) viewport()->repaint();
    }
    selected_ = Node;
    RepaintNode(Node);
    if (WasEditing)
        ShowEditor();
    else
        HideEditor(false);
    // Raised for a null Node too.
    DoChange(Node);
}

void TdxCustomRankloom::SetLineWidth(uint16_t Value) {
    // Zero becomes 1. The line width affects both extents, so both caches are cleared.
    if (Value == 0) Value = 1;
    if (Value == lineWidth_) return;
    lineWidth_ = Value;
    ClearAllCaches(ckBoth);
    RequestRelayout();
}

void TdxCustomRankloom::SetDefaultNodeWidth(uint16_t Value) {
    // Values below the minimum node width are raised to it.
    Value = static_cast<uint16_t>(std::max<int>(Value, MinNodeWidth()));
    if (Value == defaultNodeWidth_) return;
    defaultNodeWidth_ = Value;
    // In a rotated chart a box's width lies along the levels, so the height cache is the one
    // cleared.
    ClearAllCaches(rotated_ ? ckHeight : ckWidth);
    RequestRelayout();
}

void TdxCustomRankloom::SetDefaultNodeHeight(uint16_t Value) {
    Value = static_cast<uint16_t>(std::max<int>(Value, MinNodeHeight()));
    if (Value == defaultNodeHeight_) return;
    defaultNodeHeight_ = Value;
    ClearAllCaches(rotated_ ? ckWidth : ckHeight);
    RequestRelayout();
}

void TdxCustomRankloom::SetIndentX(uint16_t Value) {
    if (Value == indentX_) return;
    indentX_ = Value;
    // Unrotated, indentX_ is the sibling gap; rotated, it becomes the level gap, hence the swapped
    // cache.
    ClearAllCaches(rotated_ ? ckHeight : ckWidth);
    RequestRelayout();
}

void TdxCustomRankloom::SetIndentY(uint16_t Value) {
    if (Value == indentY_) return;
    indentY_ = Value;
    ClearAllCaches(rotated_ ? ckWidth : ckHeight);
    RequestRelayout();
}

void TdxCustomRankloom::SetEditMode(TdxOcEditMode Value) {
    if (Value == editMode_) return;
    editMode_ = Value;
    if (editor_) editor_->ApplyEditMode();
    // An empty chart needs no repaint.
    if (count_) Invalidate();
}

void TdxCustomRankloom::SetOptions(TdxOcOptions Value) {
    // XOR leaves only the bits that differ. Example: ocSelect|ocButtons to ocSelect gives Changed
    // = ocButtons, so only Invalidate runs.
    const TdxOcOptions Changed = Value ^ options_;
    if (!Changed) return;
    options_ = Value;
    // The 3D frame changes box size, so the layout is recomputed.
    if (Changed & ocRect3D) {
        ClearAllCaches(ckBoth);
        RequestRelayout();
    }
    if (Changed & ocButtons) Invalidate();
    if (Changed & ocSelect) RepaintSelection();
    // The focus look is drawn only while the control has focus.
    if ((Changed & ocFocus) && hasFocus()) RepaintSelection();
}

void TdxCustomRankloom::SetRotated(bool Value) {
    if (Value == rotated_) return;
    rotated_ = Value;
    ClearAllCaches(ckBoth);
    RequestRelayout();
    // The previous scroll position has no meaning in the new orientation.
    ScrollTo(0, 0);
}

void TdxCustomRankloom::SetZoom(bool Value) {
    if (Value == Zoom()) return;
    // zoomOff_ 0 means zoom on.
    zoomOff_ = Value ? 0 : 1;
    RequestRelayout();
    // Turning zoom on applies the relayout at once. Turning it off leaves it pending until
    // LeftEdge, TopEdge or a resize applies it.
    if (Value) {
        ApplyPendingRelayout();
        UpdateScrollBars();
    }
}

void TdxCustomRankloom::SetBorderStyle(TBorderStyle Value) {
    if (Value == borderStyle_) return;
    borderStyle_ = Value;
    setFrameStyle(Value == bsSingle ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
}

void TdxCustomRankloom::SetColor(TColor Value) {
    if (Value == color_) return;
    color_ = Value;
    Invalidate();
}

void TdxCustomRankloom::SetImages(TdxOcImageList *Value) {
    if (Value == images_ || destroying_) return;
    // The bracket turns the repaints below into one.
    BeginUpdate();
    if (images_) images_->RemoveListener(this);
    images_ = Value;
    if (images_) {
        // The first callback repaints the whole control when the list changes; the second detaches
        // the list.
        images_->AddListener({this,
                              [this] {
                                  BeginUpdate();
                                  EndUpdate();
                              },
                              [this] { SetImages(nullptr); }});
        // A newly assigned list shows images at the left top unless an alignment was chosen.
        // Setting a null list shrinks no sizes.
        if (defaultImageAlign_ == iaNone) defaultImageAlign_ = iaLT;
        RaiseNodeSizes();
    }
    EndUpdate();
}

// Raises the default size and every non-zero node size to the minimum node size.
void TdxCustomRankloom::RaiseNodeSizes() {
    const int MinW = MinNodeWidth(), MinH = MinNodeHeight();
    if (defaultNodeWidth_ < MinW) SetDefaultNodeWidth(static_cast<uint16_t>(MinW));
    if (defaultNodeHeight_ < MinH) SetDefaultNodeHeight(static_cast<uint16_t>(MinH));
    for (TdxOcNode *N = root_->GetNext(); N; N = N->GetNext()) {
        // A zero node size means the default size, so it is left alone.
        if (N->width_ && N->width_ < MinW) N->SetWidth(static_cast<uint16_t>(MinW));
        if (N->height_ && N->height_ < MinH) N->SetHeight(static_cast<uint16_t>(MinH));
    }
}

QFont TdxCustomRankloom::NodeFont(TdxOcNode *Node) {
    QFont Font = font();
    if (Node) Node->ApplyFont(Font);
    return Font;
}

void TdxCustomRankloom::GetTextRect(TdxOcNode *Node, TRect &Rect) {
    int A = 0, B = 0;
    switch (Node->shape_) {
    case nsRoundRect:
        // Integer arithmetic: 45 / 20 gives an inset of 2.
        A = B = 15 * 3 / 20;
        break;
    case nsEllipse:
        A = Scale(EffectiveWidthU(Node)) * 3 / 20;
        B = Scale(EffectiveHeightU(Node)) * 3 / 20;
        break;
    case nsDiamond:
        A = Scale(EffectiveWidthU(Node)) / 4;
        B = Scale(EffectiveHeightU(Node)) / 4;
        break;
    default:
        break;
    }
    // Example: an ellipse 64 by 40, unscaled, line width 1: A = 9 + 1 = 10, B = 6 + 1 = 7.
    const int Extra = LineWidth() / 2 + 1;
    A += Extra;
    B += Extra;
    Rect = {Rect.Left + A, Rect.Top + B, Rect.Right - A, Rect.Bottom - B};
    if (rotated_)
        Rect.Left += IndentY();
    else
        Rect.Top += IndentY();
}

void TdxCustomRankloom::GetImagePos(TdxOcNode *Node, TRect &Rect, QPoint &Pos) {
    // The far-off position stands for "no image" and is what is returned when no list, no
    // alignment or image index -1 applies.
    Pos = QPoint(-999999, -999999);
    const int Align = Node->imageAlign_;
    if (!images_ || Align == iaNone || Node->imageIndex_ == -1 || Align > iaBR) return;
    const int W = Scale(images_->Width()), H = Scale(images_->Height());
    // The first switch chooses the side and takes the image's width or height off Rect, leaving
    // the rest for the text. The default covers the bottom alignments.
    switch (Align) {
    case iaLT:
    case iaLC:
    case iaLB:
        Pos.setX(Rect.Left);
        Rect.Left += W;
        break;
    case iaRT:
    case iaRC:
    case iaRB:
        Rect.Right -= W;
        Pos.setX(Rect.Right);
        break;
    case iaTL:
    case iaTC:
    case iaTR:
        Pos.setY(Rect.Top);
        Rect.Top += H;
        break;
    default:
        Rect.Bottom -= H;
        Pos.setY(Rect.Bottom);
        break;
    }
    // The second switch places the image along that side. Example: iaLC with Rect from 0 to 40 and
    // H 16 gives y = 0 + (40 - 16) / 2 = 12.
    switch (Align) {
    case iaLT:
    case iaRT:
        Pos.setY(Rect.Top);
        break;
    case iaLC:
    case iaRC:
        Pos.setY(Rect.Top + (Rect.Height() - H) / 2);
        break;
    case iaLB:
    case iaRB:
        Pos.setY(Rect.Bottom - H);
        break;
    case iaTL:
    case iaBL:
        Pos.setX(Rect.Left);
        break;
    case iaTC:
    case iaBC:
        Pos.setX(Rect.Left + (Rect.Width() - W) / 2);
        break;
    default:
        Pos.setX(Rect.Right - W);
        break;
    }
}

void TdxCustomRankloom::DrawNodeText(QPainter *DC, const QFont &Font, const QString &Text,
                                     uint32_t Flags, TRect &Rect) {
    Flags |= DT_EXPANDTABS;
    if (editMode_ & emCenter) Flags |= DT_CENTER;
    if (editMode_ & emRight) Flags |= DT_RIGHT;
    if (editMode_ & emWrap) Flags |= DT_WORDBREAK;
    const QFontMetrics Metrics(Font);
    // Example: Rect 40 high, text 14 high: Top moves down by 13 and Bottom becomes Top + 14.
    if (editMode_ & emVCenter) {
        const int H = NodeTextLayout::Make(Metrics, Text, Flags | DT_CALCRECT, Rect).Height;
        if (Rect.Height() > H) {
            Rect.Top += (Rect.Height() - H) / 2;
            Rect.Bottom = Rect.Top + H;
        }
    }
    const NodeTextLayout Layout = NodeTextLayout::Make(Metrics, Text, Flags | DT_EDITCONTROL, Rect);
    // A measuring call stops here with the text size in Rect and draws nothing.
    if (Flags & DT_CALCRECT) {
        Rect.Right = Rect.Left + Layout.Width;
        Rect.Bottom = Rect.Top + Layout.Height;
        return;
    }
    if (!DC) return;
    // Only the canvas of the running paint feeds the output target.
    if (paint_ && paint_->Feed && DC == paint_->Canvas) {
        // The measured height goes with the text, also when it was not centred vertically.
        const int H = NodeTextLayout::Make(Metrics, Text, Flags | DT_CALCRECT, Rect).Height;
        outputTarget_->Text(Rect, Flags | DT_EDITCONTROL, Text, H);
    }
    DC->save();
    DC->setFont(Font);
    // drawText takes a baseline, so each line's top is moved down by the ascent.
    const int Ascent = Metrics.ascent();
    for (const auto &Line : Layout.Lines) {
        // Each line is split at tabs and each piece is drawn at its own offset from PieceOffsets.
        const auto Offsets = NodeTextLayout::PieceOffsets(Metrics, Line.Text);
        const auto Pieces = Line.Text.split(u'\t');
        for (qsizetype I = 0; I < Pieces.size(); ++I)
            DC->drawText(Line.X + Offsets[static_cast<size_t>(I)], Line.Y + Ascent, Pieces[I]);
    }
    DC->restore();
}
