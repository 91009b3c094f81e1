// Construction, properties, selection and text measuring of the chart.

#include "chart/model/TdxOcChart.h"

#include <QFontMetrics>
#include <QPainter>

#include "chart/model/NodeTextLayout.h"
#include "chart/model/NodeTextLayoutCache.h"
#include "chart/model/TdxOcImageList.h"

// The hidden root is never a box of its own but starts expanded, so that the top-level boxes under
// it count as shown from the first layout.
TdxOcChart::TdxOcChart()
    : root_(std::make_unique<TdxOcNode>(this)),
      textLayouts_(std::make_unique<NodeTextLayoutCache>()) {
    root_->expanded_ = true;
}

// Teardown order matters: the flag goes up first so that SetImages, also when reached through the
// image list's Gone callback, does nothing, and the selection is cleared while the nodes still
// exist, so DoChange sees a null node and not a freed one. Virtual calls made here reach this
// class's own hooks, because any derived part is already destroyed.
TdxOcChart::~TdxOcChart() {
    destroying_ = true;
    animatedNode_ = nullptr;
    SetSelected(nullptr);
    // The listener is removed before the pointer is dropped, so the list no longer calls back into
    // a chart that is going away.
    if (images_) images_->RemoveListener(this);
    images_ = nullptr;
    root_->DeleteChildren();
    root_->freeing_ = true;
    root_.reset();
}

void TdxOcChart::DoChange(TdxOcNode *Node) {
    if (OnChange) OnChange(this, Node);
}

// A change is allowed unless an OnChanging handler sets Allow to false; without a handler every
// change is allowed.
bool TdxOcChart::DoChanging(TdxOcNode *Node) {
    bool Allow = true;
    if (OnChanging) OnChanging(this, Node, Allow);
    return Allow;
}

void TdxOcChart::SetSelected(TdxOcNode *Node) {
    // Choosing the current node again fires no event. Null clears the selection; a non-null node
    // must belong to this chart, must not be the hidden root and must have a parent, otherwise
    // nothing changes.
    if (Node == selected_) return;
    if (Node) {
        if (Node->owner_ != this || Node == root_.get() || !Node->parent_) return;
        // A node whose subtree is being deleted cannot take the selection.
        for (const TdxOcNode *N = Node; N; N = N->parent_)
            if (N->deleting_) return;
    }
    // Taken before HideEditor(true) closes and accepts the edit, so that an open editor is
    // reopened on the new selection further down.
    const bool WasEditing = IsEditing();
    HideEditor(true);
    TdxOcNode *Old = selected_;
    // With a window and no paint already pending, the old node is repainted while selected_ is
    // null, so it is drawn without the selection look before the new node takes it.
    if (Old && HasWindow() && !repaintPending_) {
        RepaintNode(Old);
        // Paint the old look away before the new selection is drawn.
        selected_ = nullptr;
        if (Node && Node->IsVisible()) RepaintViewNow();
    }
    selected_ = Node;
    RepaintNode(Node);
    if (WasEditing)
        ShowEditor();
    else
        HideEditor(false);
    // Fires for every actual change, also when the selection is cleared.
    DoChange(Node);
}

void TdxOcChart::SetLineWidth(uint16_t Value) {
    // A width of 0 is stored as 1, so a line is always drawn at least one pixel wide.
    if (Value == 0) Value = 1;
    if (Value == lineWidth_) return;
    lineWidth_ = Value;
    ClearAllCaches(ckBoth);
    RequestRelayout();
}

void TdxOcChart::SetDefaultNodeWidth(uint16_t Value) {
    // Never below MinNodeWidth. A node's width lies along the siblings, but when rotated it lies
    // down the levels, so a rotated chart clears the height caches instead.
    Value = static_cast<uint16_t>(std::max<int>(Value, MinNodeWidth()));
    if (Value == defaultNodeWidth_) return;
    defaultNodeWidth_ = Value;
    ClearAllCaches(rotated_ ? ckHeight : ckWidth);
    RequestRelayout();
}

void TdxOcChart::SetDefaultNodeHeight(uint16_t Value) {
    Value = static_cast<uint16_t>(std::max<int>(Value, MinNodeHeight()));
    if (Value == defaultNodeHeight_) return;
    defaultNodeHeight_ = Value;
    ClearAllCaches(rotated_ ? ckWidth : ckHeight);
    RequestRelayout();
}

// IndentX is the sibling gap unrotated and the level gap when rotated, so the cache kind swaps
// with rotated_, as for the node sizes.
void TdxOcChart::SetIndentX(uint16_t Value) {
    if (Value == indentX_) return;
    indentX_ = Value;
    ClearAllCaches(rotated_ ? ckHeight : ckWidth);
    RequestRelayout();
}

void TdxOcChart::SetIndentY(uint16_t Value) {
    if (Value == indentY_) return;
    indentY_ = Value;
    ClearAllCaches(rotated_ ? ckWidth : ckHeight);
    RequestRelayout();
}

void TdxOcChart::SetEditMode(TdxOcEditMode Value) {
    if (Value == editMode_) return;
    editMode_ = Value;
    EditModeChanged();
    // Repainting is skipped while the chart has no node.
    if (count_) Invalidate();
}

void TdxOcChart::SetOptions(TdxOcOptions Value) {
    // XOR keeps only the flags that changed. For example, options_ = ocSelect|ocFocus and Value =
    // ocFocus gives Changed = ocSelect, so only the selection is repainted. Only ocRect3D changes
    // sizes and needs a relayout.
    const TdxOcOptions Changed = Value ^ options_;
    if (!Changed) return;
    options_ = Value;
    if (Changed & ocRect3D) {
        ClearAllCaches(ckBoth);
        RequestRelayout();
    }
    if (Changed & ocButtons) Invalidate();
    if (Changed & ocSelect) RepaintSelection();
    if ((Changed & ocFocus) && HasFocus()) RepaintSelection();
}

void TdxOcChart::SetCompact(bool Value) {
    if (Value == compact_) return;
    compact_ = Value;
    ClearAllCaches(ckBoth);
    RequestRelayout();
}

void TdxOcChart::SetCompactAspect(double Value) {
    // Only values strictly between 0.01 and 100 are taken; NaN fails the comparison and is refused
    // too.
    if (!(Value > 0.01 && Value < 100) || Value == compactAspect_) return;
    compactAspect_ = Value;
    // The value is kept while the layout is not compact, but it needs no relayout until compact is
    // turned on.
    if (!compact_) return;
    ClearAllCaches(ckBoth);
    RequestRelayout();
}

void TdxOcChart::SetRotated(bool Value) {
    if (Value == rotated_) return;
    rotated_ = Value;
    ClearAllCaches(ckBoth);
    RequestRelayout();
    // The old scroll position was measured along the other axis, so the view goes back to the top
    // left.
    ScrollTo(0, 0);
}

void TdxOcChart::SetZoom(bool Value) {
    if (Value == Zoom()) return;
    // zoomOff_ 0 means zoom on. Turning zoom on applies the relayout at once to get the zoom
    // factor and scroll range; turning it off only requests the relayout.
    zoomOff_ = Value ? 0 : 1;
    RequestRelayout();
    if (Value) {
        ApplyPendingRelayout();
        UpdateScrollRange();
    }
}

void TdxOcChart::SetColor(TColor Value) {
    if (Value == color_) return;
    color_ = Value;
    Invalidate();
}

void TdxOcChart::SetImages(TdxOcImageList *Value) {
    if (Value == images_ || destroying_) return;
    // The update bracket gathers the size changes RaiseNodeSizes may make into one update.
    BeginUpdate();
    if (images_) images_->RemoveListener(this);
    images_ = Value;
    if (images_) {
        // On each change of the list, an empty BeginUpdate/EndUpdate pair lets EndUpdate do its
        // work. When the list is destroyed it detaches itself through SetImages(nullptr).
        images_->AddListener({this,
                              [this] {
                                  BeginUpdate();
                                  EndUpdate();
                              },
                              [this] { SetImages(nullptr); }});
        // A chart that gets images and has no default alignment puts them at iaLT.
        if (defaultImageAlign_ == iaNone) defaultImageAlign_ = iaLT;
        // The minimum node sizes are read again once the list is set, and every size below them is
        // raised.
        RaiseNodeSizes();
    }
    EndUpdate();
}

// Raises the default size and every non-zero node size to the minimum node size.
void TdxOcChart::RaiseNodeSizes() {
    const int MinW = MinNodeWidth(), MinH = MinNodeHeight();
    if (defaultNodeWidth_ < MinW) SetDefaultNodeWidth(static_cast<uint16_t>(MinW));
    if (defaultNodeHeight_ < MinH) SetDefaultNodeHeight(static_cast<uint16_t>(MinH));
    for (TdxOcNode *N = root_->GetNext(); N; N = N->GetNext()) {
        // A size of 0 means the node uses the default, which was already raised above, so it is
        // left at 0.
        if (N->width_ && N->width_ < MinW) N->SetWidth(static_cast<uint16_t>(MinW));
        if (N->height_ && N->height_ < MinH) N->SetHeight(static_cast<uint16_t>(MinH));
    }
}

void TdxOcChart::SetFont(const QFont &Value) {
    if (Value == font_) return;
    font_ = Value;
    if (count_) Invalidate();
}

void TdxOcChart::SetScreenDpi(int Value) {
    // A resolution of zero or below is ignored.
    if (Value <= 0 || Value == screenDpi_) return;
    screenDpi_ = Value;
    if (count_) Invalidate();
}

QFont TdxOcChart::NodeFont(TdxOcNode *Node) {
    QFont Font = font_;
    if (Node) Node->ApplyFont(Font);
    return Font;
}

QFont TdxOcChart::PaintFont() {
    QFont Font = font_;
    const int Pixels =
        Font.pixelSize() > 0 ? Font.pixelSize() : qRound(Font.pointSizeF() * screenDpi_ / 72.0);
    Font.setPixelSize(std::max(1, Scale(Pixels)));
    return Font;
}

// The inset depends on the shape. A round rect takes 15 * 3 / 20 = 2 in integers. An ellipse takes
// 3/20 of each scaled side, so 64 gives 9. A diamond takes a quarter, so 64 by 40 gives 16 and 10.
// Every shape then adds half the line width plus 1.
void TdxOcChart::GetTextRect(TdxOcNode *Node, TRect &Rect) {
    int A = 0, B = 0;
    switch (Node->shape_) {
    case nsRoundRect:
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
    const int Extra = LineWidth() / 2 + 1;
    A += Extra;
    B += Extra;
    Rect = {Rect.Left + A, Rect.Top + B, Rect.Right - A, Rect.Bottom - B};
    // IndentY(), the level gap in effect, comes off the top, or off the left when rotated.
    if (rotated_)
        Rect.Left += IndentY();
    else
        Rect.Top += IndentY();
}

void TdxOcChart::GetImagePos(TdxOcNode *Node, TRect &Rect, QPoint &Pos) {
    // This far-off point means there is no image to draw; it stays when there is no list, no
    // alignment, no image index, or an alignment past iaBR.
    Pos = QPoint(-999999, -999999);
    const int Align = Node->imageAlign_;
    if (!images_ || Align == iaNone || Node->imageIndex_ == -1 || Align > iaBR) return;
    const int W = Scale(images_->Width()), H = Scale(images_->Height());
    // The first switch picks the edge the image sits on and takes its size out of Rect; the
    // default branch is the bottom group. The second switch places the image along that edge
    // within what is left. For example, iaRC with Rect 0..100 by 0..40 and a 16-pixel image gives
    // Right 84, X 84 and Y = (40 - 16) / 2 = 12.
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

uint32_t TdxOcChart::NodeTextFlags(uint32_t Flags) const {
    // Tabs are always expanded; the edit mode adds centring, right alignment and word breaking.
    Flags |= DT_EXPANDTABS;
    if (editMode_ & emCenter) Flags |= DT_CENTER;
    if (editMode_ & emRight) Flags |= DT_RIGHT;
    if (editMode_ & emWrap) Flags |= DT_WORDBREAK;
    return Flags;
}

NodeTextLayout TdxOcChart::LayOutNodeText(const QFont &Font, const QString &Text, uint32_t Flags,
                                          TRect &Rect, int *MeasuredHeight, size_t MaxLines) {
    Flags = NodeTextFlags(Flags);
    const QFontMetrics Metrics(Font);
    // Drawing shows only the lines that fit in Rect, and centring needs to know only whether
    // the text fits: beyond one line more than fit, a long text need not be broken at all.
    // Measuring needs every line.
    if (!(Flags & DT_CALCRECT) && !MeasuredHeight)
        MaxLines = std::min(
            MaxLines,
            static_cast<size_t>(std::max(0, Rect.Height()) / std::max(1, Metrics.height())) + 1);
    // The lines depend on the width only: measuring, centring and drawing share one breaking.
    const auto Lines = textLayouts_->Get(Font, Metrics, Text, Flags, Rect.Width(), MaxLines);
    if (editMode_ & emVCenter) {
        const int H = Lines->Height();
        // A text as tall as the rect or taller keeps the rect. A rect 40 high with a text 30 high
        // moves Top down by 5 and sets Bottom to Top + 30.
        if (Rect.Height() > H) {
            Rect.Top += (Rect.Height() - H) / 2;
            Rect.Bottom = Rect.Top + H;
        }
    }
    // The measured height goes with the text, also when it was not centred vertically.
    if (MeasuredHeight) *MeasuredHeight = Lines->Height();
    if (Flags & DT_CALCRECT) {
        // Measuring needs the size only; the lines themselves are not wanted.
        NodeTextLayout Size;
        Size.LineHeight = Lines->LineHeight;
        Size.Width = Lines->Width;
        Size.Height = Lines->Height();
        return Size;
    }
    return NodeTextLayout::Place(*Lines, Flags | DT_EDITCONTROL, Rect);
}

void TdxOcChart::DrawNodeText(QPainter *DC, const QFont &Font, const QString &Text, uint32_t Flags,
                              TRect &Rect) {
    const NodeTextLayout Layout = LayOutNodeText(Font, Text, Flags, Rect);
    // The measured size is put from Rect's top left, which vertical centring may already have
    // moved.
    if (Flags & DT_CALCRECT) {
        Rect.Right = Rect.Left + Layout.Width;
        Rect.Bottom = Rect.Top + Layout.Height;
        return;
    }
    // Without a painter the text is laid out but not drawn.
    if (DC) Layout.Draw(*DC, Font);
}
