/*
 * Implements one chart box: walking the tree through parent_, index_ and the children list,
 * setters that store a value and then report to the owning chart, text storage, and the 13-byte
 * record a box is saved as. Most setters return early on an unchanged value, and only a node with
 * a parent (one inserted in a tree) makes the chart repaint, invalidate layout or report the
 * change. Text goes to the chart's OnGetText/OnSetText handlers when they are set; otherwise it
 * lives in the chart's text store, and the node frees its block when the text is replaced and when
 * the node is destroyed. Parent() hides the chart's root, so walks that climb with it stop at the
 * top level.
 */
#include "chart/model/TdxOcNode.h"

#include <vector>

#include <QFont>

#include "chart/model/TdxOcChart.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/PlatformErrors.h"

// A node made without an owner keeps the default iaNone image alignment.
TdxOcNode::TdxOcNode(TdxOcChart *AOwner) : owner_(AOwner) {
    if (owner_) imageAlign_ = owner_->DefaultImageAlign();
}

TdxOcNode::~TdxOcNode() {
    // The chart frees nodes itself (freeing_ set); anyone else deleting a node object gets
    // the chart's Delete, which frees it through the same path.
    if (!freeing_ && owner_ && parent_) {
        // Set before the call, so that this branch cannot run a second time for the same node.
        freeing_ = true;
        owner_->Delete(this);
    }
    FreeText();
}

void TdxOcNode::ApplyFont(QFont &Font) {
    if (owner_ && owner_->OnSetFont) owner_->OnSetFont(owner_, this, Font);
}

// A handler's result wins; it starts from an empty array, so a handler that sets nothing yields
// empty text.
QByteArray TdxOcNode::GetText() {
    if (owner_ && owner_->OnGetText) {
        QByteArray Result;
        owner_->OnGetText(owner_, this, Result);
        return Result;
    }
    return StoredText().toByteArray();
}

// With an OnSetText handler the text is passed on and nothing is stored in the node.
void TdxOcNode::SetText(QByteArrayView S) {
    if (owner_ && owner_->OnSetText) {
        owner_->OnSetText(owner_, this, S.toByteArray());
        return;
    }
    StoreText(S);
}

QByteArrayView TdxOcNode::StoredText() const {
    return NodeTextStore::View(text_);
}

void TdxOcNode::StoreText(QByteArrayView S) {
    // Without an owner there is no store, and the text is dropped.
    if (!owner_) return;
    bool InChunk = false;
    // The new block is made before the old one is freed, so S may still view this node's current
    // text; InChunk reports how the store allocated the block, which Free needs back later.
    const char *Block = owner_->texts_.Make(S, owner_->loading_ > 0, InChunk);
    FreeText();
    text_ = Block;
    textInChunk_ = InChunk;
}

// Both fields are cleared even without an owner, so a second call frees nothing.
void TdxOcNode::FreeText() {
    if (text_ && owner_) owner_->texts_.Free(text_, textInChunk_);
    text_ = nullptr;
    textInChunk_ = false;
}

TdxOcNode *TdxOcNode::Items(int Index) const {
    // Unlike children_.At, this checks its bounds: an index outside 0..Count()-1 throws
    // EListError.
    if (Index < 0 || Index >= Count()) throw EListError(Index);
    return children_.At(Index);
}

TdxOcNode *TdxOcNode::Parent() const {
    // A top-level node and the root itself both report no parent.
    return (parent_ && parent_ != owner_->Root()) ? parent_ : nullptr;
}

int TdxOcNode::Level() const {
    // kDeepLevel is a marker, not a depth: the chart then looks the depth up.
    if (level_ != kDeepLevel) return level_;
    return owner_->DeepLevel(this);
}

bool TdxOcNode::IsVisible() const {
    // A node outside any tree counts as visible only when it is the root. Top-level nodes have the
    // root as parent_, so the root's own expanded_ flag counts too.
    if (!parent_) return this == owner_->Root();
    // Climb while every parent is expanded; a collapsed ancestor hides the node.
    for (const TdxOcNode *N = this; N->parent_; N = N->parent_)
        if (!N->parent_->expanded_) return false;
    return true;
}

bool TdxOcNode::Selected() const {
    return owner_->Selected() == this;
}

bool TdxOcNode::Focused() const {
    return Selected() && owner_->HasFocus();
}

bool TdxOcNode::HasAsParent(const TdxOcNode *P) const {
    // A null P counts as every node's ancestor; the node itself never counts, since the climb
    // starts at parent_.
    if (!P) return true;
    for (const TdxOcNode *N = parent_; N; N = N->parent_)
        if (N == P) return true;
    return false;
}

TdxOcNode *TdxOcNode::GetNextSibling() const {
    // Relies on index_ being the node's position in its parent's list.
    if (!parent_ || index_ + 1 >= parent_->Count()) return nullptr;
    return parent_->children_.At(index_ + 1);
}

TdxOcNode *TdxOcNode::GetPrevSibling() const {
    if (!parent_ || index_ == 0) return nullptr;
    return parent_->children_.At(index_ - 1);
}

// Pre-order successor: the first child, else the nearest next sibling of the node or of an
// ancestor. E.g. A with children B and C: after B comes C, and after C comes A's next sibling.
// After the last top-level subtree the result is null.
TdxOcNode *TdxOcNode::GetNext() const {
    if (TdxOcNode *C = GetFirstChild()) return C;
    for (const TdxOcNode *N = this; N && N->parent_; N = N->Parent())
        if (TdxOcNode *S = N->GetNextSibling()) return S;
    return nullptr;
}

// Pre-order predecessor: the deepest last descendant of the previous sibling, else the parent
// (null for a top-level node).
TdxOcNode *TdxOcNode::GetPrev() const {
    TdxOcNode *N = GetPrevSibling();
    if (!N) return Parent();
    while (TdxOcNode *Last = N->GetLastChild())
        N = Last;
    return N;
}

// The node itself when it is visible, else its nearest visible ancestor; found in one pass
// down from the top, so that a node hidden deep in a long chain costs its depth only once.
const TdxOcNode *TdxOcNode::VisibleAncestorOrSelf() const {
    std::vector<const TdxOcNode *> Path;
    for (const TdxOcNode *N = this; N && N->parent_; N = N->parent_)
        Path.push_back(N);
    if (Path.empty()) return this;
    const TdxOcNode *Visible = Path.back(); // a top-level node
    // Steps down the path only while the current node is expanded; the root's flag is not
    // consulted. E.g. top node T (expanded), then A (collapsed), then this node: Visible becomes A
    // and stops there.
    for (auto It = Path.rbegin() + 1; It != Path.rend() && Visible->expanded_; ++It)
        Visible = *It;
    return Visible;
}

TdxOcNode *TdxOcNode::GetNextVisible() const {
    const TdxOcNode *N = VisibleAncestorOrSelf();
    if (N->expanded_ && N->Count()) return N->children_.At(0);
    for (; N && N->parent_; N = N->Parent())
        if (TdxOcNode *S = N->GetNextSibling()) return S;
    return nullptr;
}

TdxOcNode *TdxOcNode::GetPrevVisible() const {
    // The predecessor may lie inside a collapsed subtree, in which case its visible ancestor is
    // the box shown just before.
    const TdxOcNode *N = GetPrev();
    return N ? const_cast<TdxOcNode *>(N->VisibleAncestorOrSelf()) : nullptr;
}

void TdxOcNode::AssignText(QByteArrayView S) {
    // Without an OnGetText handler the stored text is what GetText would return; comparing
    // it in place spares a copy of every text a chart file loads.
    const bool Same = (owner_ && owner_->OnGetText) ? GetText() == S : StoredText() == S;
    if (Same) return;
    SetText(S);
    if (!owner_) return;
    const TdxOcEditMode Mode = owner_->EditMode();
    // The box is refitted unless emWrap is set without emGrow: emWrap|emGrow refits, while emWrap
    // alone does not.
    if (!((Mode & emWrap) && !(Mode & emGrow))) owner_->FitToText(this);
    if (parent_) {
        owner_->RepaintNode(this);
        owner_->NodeChanged(this);
    }
}

void TdxOcNode::SetWidth(uint16_t Value) {
    // Zero passes unclamped; any other value below the minimum is raised to it. E.g. with a
    // minimum of 20, 5 becomes 20 but 0 stays 0.
    if (Value && Value < owner_->MinNodeWidth())
        Value = static_cast<uint16_t>(owner_->MinNodeWidth());
    if (Value == width_) return;
    width_ = Value;
    if (parent_) {
        // Invalidated from the parent, since the slot's size changes the siblings' block; on a
        // rotated chart the width lies along the chart's height axis.
        owner_->InvalidateLayoutFrom(parent_, owner_->Rotated() ? TdxOcChart::ckHeight
                                                                : TdxOcChart::ckWidth);
        owner_->NodeChanged(this);
    }
}

void TdxOcNode::SetHeight(uint16_t Value) {
    if (Value && Value < owner_->MinNodeHeight())
        Value = static_cast<uint16_t>(owner_->MinNodeHeight());
    if (Value == height_) return;
    height_ = Value;
    if (parent_) {
        owner_->InvalidateLayoutFrom(parent_, owner_->Rotated() ? TdxOcChart::ckWidth
                                                                : TdxOcChart::ckHeight);
        owner_->NodeChanged(this);
    }
}

void TdxOcNode::SetColor(TColor Value) {
    if (Value == color_) return;
    color_ = Value;
    if (parent_) {
        owner_->RepaintNode(this);
        owner_->NodeChanged(this);
    }
}

void TdxOcNode::SetImageIndex(int16_t Value) {
    if (Value == imageIndex_) return;
    imageIndex_ = Value;
    if (parent_) {
        // Only a chart with an image list repaints; the change is reported either way.
        if (owner_->Images()) owner_->RepaintNode(this);
        owner_->NodeChanged(this);
    }
}

void TdxOcNode::SetImageAlign(TdxOcImageAlign Value) {
    if (Value == imageAlign_) return;
    imageAlign_ = Value;
    if (parent_) {
        if (owner_->Images()) owner_->RepaintNode(this);
        owner_->NodeChanged(this);
    }
}

void TdxOcNode::SetShape(TdxOcNodeShape Value) {
    if (Value == shape_) return;
    shape_ = Value;
    if (!parent_) return;
    owner_->HideEditor(true);
    owner_->RepaintNode(this);
    auto &Hit = owner_->hit_;
    // A cached hit inside this box may no longer match the new outline.
    if (Hit.Valid && Hit.Node == this && (Hit.Flags & hitInBox)) Hit.Valid = false;
    owner_->NodeChanged(this);
}

void TdxOcNode::SetAlign(TdxOcNodeAlign Value) {
    if (Value == align_) return;
    // Computed before align_ changes, so moving either to or from naAssistant counts.
    const bool Assistant = Value == naAssistant || align_ == naAssistant;
    align_ = Value;
    if (!parent_) return;
    owner_->NodeChanged(this);
    if (Assistant) {
        // An assistant hangs in its manager's band, and its own children are arranged apart
        // from it: both blocks change.
        childrenWidth_ = childrenHeight_ = 0;
        owner_->InvalidateLayoutFrom(parent_, TdxOcChart::ckBoth);
    }
    // The box moves within its slot and its children block may move too: the parent's
    // area and the node's own area change.
    if (parent_ != owner_->Root()) owner_->InvalidateAlignArea(parent_);
    if (IsVisible()) {
        owner_->HideEditor(true);
        // Unlike in SetShape, any cached hit on this node is dropped, whatever its flags.
        if (owner_->hit_.Node == this) owner_->hit_.Valid = false;
        owner_->InvalidateAlignArea(this);
    }
}

void TdxOcNode::SetExpanded(bool Value) {
    // Expanding works for any node, but collapsing is ignored for an assistant.
    if (Value)
        Expand(false);
    else if (align_ != naAssistant)
        Collapse(false);
}

// Deselecting clears the chart's selection only when this node holds it.
void TdxOcNode::SetSelected(bool Value) {
    if (Value)
        owner_->SetSelected(this);
    else if (Selected())
        owner_->SetSelected(nullptr);
}

void TdxOcNode::Expand(bool Recurse) {
    // A childless node is left as it is, in both directions.
    if (!Count()) return;
    if (Recurse)
        owner_->ExpandRecursive(this);
    else
        owner_->ExpandNode(this);
}

void TdxOcNode::Collapse(bool Recurse) {
    if (!Count()) return;
    if (Recurse)
        owner_->CollapseRecursive(this);
    else
        owner_->CollapseNode(this);
}

void TdxOcNode::DeleteChildren() {
    if (!Count()) return;
    owner_->DeleteChildrenOf(this);
}

void TdxOcNode::MakeVisible() {
    owner_->MakeVisible(this);
}

void TdxOcNode::LoadFromStream(ByteReader &Stream) {
    owner_->LoadNode(this, Stream);
}

void TdxOcNode::SaveToStream(ByteWriter &Stream) {
    owner_->SaveNode(this, Stream);
}

// Reads WriteData's record, least significant byte first: width (2 bytes), height (2), colour (4),
// align, shape, image index (2) and image align. The values go through the setters, so a width
// below the minimum is raised, and an inserted node is repainted.
void TdxOcNode::ReadData(ByteReader &Stream) {
    uint8_t R[13];
    Stream.ReadBuffer(R, sizeof R);
    SetWidth(static_cast<uint16_t>(R[0] | (R[1] << 8)));
    SetHeight(static_cast<uint16_t>(R[2] | (R[3] << 8)));
    SetColor(static_cast<TColor>(R[4]) | (static_cast<TColor>(R[5]) << 8) |
             (static_cast<TColor>(R[6]) << 16) | (static_cast<TColor>(R[7]) << 24));
    SetAlign(static_cast<TdxOcNodeAlign>(R[8]));
    SetShape(static_cast<TdxOcNodeShape>(R[9]));
    // The 16 bits are cast to int16_t, so FF FF reads back as -1.
    SetImageIndex(static_cast<int16_t>(R[10] | (R[11] << 8)));
    SetImageAlign(static_cast<TdxOcImageAlign>(R[12]));
}

void TdxOcNode::WriteData(ByteWriter &Stream) const {
    // The record goes out in one piece: saving writes one per box.
    uint8_t R[13];
    // Stores the low Bytes bytes of Value, least significant first. E.g. width 300 (0x012C) gives
    // R[0] = 0x2C and R[1] = 0x01.
    auto Put = [&R](int At, uint32_t Value, int Bytes) {
        for (int I = 0; I < Bytes; ++I)
            R[At + I] = static_cast<uint8_t>(Value >> (8 * I));
    };
    Put(0, width_, 2);
    Put(2, height_, 2);
    Put(4, color_, 4);
    R[8] = align_;
    R[9] = shape_;
    // The cast keeps a negative index in its 16-bit form: -1 is written as FF FF.
    Put(10, static_cast<uint16_t>(imageIndex_), 2);
    R[12] = imageAlign_;
    Stream.WriteBuffer(QByteArrayView(R, sizeof R));
}
