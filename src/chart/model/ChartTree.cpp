// Tree operations of the chart: adding, moving, deleting, expanding and collapsing nodes,
// with the events they raise and the layout caches they invalidate.
//
// Walks over whole subtrees are iterative (explicit stacks), so that a deep chain of boxes
// cannot overflow the call stack.

#include <vector>

#include "chart/model/TdxOcChart.h"

#include "chart/model/SubtreeWalk.h"

TdxOcNode *TdxOcChart::CreateNode() {
    auto *Node = new TdxOcNode(this);
    if (OnCreateNode) OnCreateNode(this, Node);
    return Node;
}

bool TdxOcChart::CanParent(const TdxOcNode *Parent) const {
    if (!Parent || Parent == root_.get()) return true;
    // Inserted nodes always hang from the root (subtrees are never detached), so an owned node
    // with a parent is in the tree; a node whose subtree is being deleted takes no children.
    return Parent->owner_ == this && Parent->parent_ && !Parent->deleting_;
}

TdxOcNode *TdxOcChart::InternalAdd(TdxOcNode *Parent, uint32_t Data, int Index) {
    if (!CanParent(Parent)) return nullptr;
    TdxOcNode *Node = CreateNode();
    if (!Node) return nullptr;
    Node->data_ = Data;
    TdxOcNode *P = Parent ? Parent : root_.get();
    if (Index < 0 || Index > P->Count()) Index = P->Count();
    Node->parent_ = P;
    SetLevel(Node, P == root_.get() ? 0 : P->Level() + 1);
    P->children_.Insert(Index, Node);
    for (int I = Index; I < P->Count(); ++I)
        P->children_.At(I)->index_ = I;
    InvalidateLayoutFrom(P, ckBoth);
    if (count_++ == 0) SetSelected(Node);
    return Node;
}

TdxOcNode *TdxOcChart::Add(TdxOcNode *Node, uint32_t Data) {
    if (Node && Node->owner_ != this) return nullptr;
    return InternalAdd(Node ? Node->parent_ : nullptr, Data, -1);
}

TdxOcNode *TdxOcChart::AddChild(TdxOcNode *Node, uint32_t Data) {
    return InternalAdd(Node, Data, -1);
}

TdxOcNode *TdxOcChart::Insert(TdxOcNode *Node, uint32_t Data) {
    if (!Node || Node->owner_ != this || !Node->parent_) return nullptr;
    return InternalAdd(Node->parent_, Data, Node->index_);
}

void TdxOcNode::MoveTo(TdxOcNode *Destination, TdxOcNodeAttachMode Mode) {
    owner_->MoveNode(this, Destination, Mode);
}

void TdxOcChart::MoveNode(TdxOcNode *Node, TdxOcNode *Destination, TdxOcNodeAttachMode Mode) {
    if (!Node->parent_ || Node->deleting_) return;
    TdxOcNode *P = nullptr;
    int I = -1;
    if (!Destination) {
        switch (Mode) {
        case namAdd:
        case namAddChild:
            break;
        case namAddFirst:
        case namAddChildFirst:
            I = 0;
            break;
        case namInsert:
            return;
        }
    } else {
        if (Destination == Node || Destination->owner_ != this || !Destination->parent_ ||
            Destination->HasAsParent(Node))
            return;
        switch (Mode) {
        case namAdd:
            P = Destination->Parent();
            break;
        case namAddFirst:
            P = Destination->Parent();
            I = 0;
            break;
        case namAddChild:
            P = Destination;
            break;
        case namAddChildFirst:
            P = Destination;
            I = 0;
            break;
        case namInsert:
            P = Destination->Parent();
            I = Destination->index_;
            break;
        }
    }
    if ((P ? P : root_.get()) == Node->parent_) {
        if (I >= 0 && Node->index_ < I) --I;
        if (I == Node->index_) return;
        if (I < 0 && Node->index_ == Node->parent_->Count() - 1) return;
    }
    InternalMove(P, Node, I);
}

void TdxOcChart::InternalMove(TdxOcNode *Parent, TdxOcNode *Node, int Index) {
    TdxOcNode *Old = Node->parent_;
    TdxOcNode *P = Parent ? Parent : root_.get();
    Old->children_.RemoveAt(Node->index_);
    for (int I = Node->index_; I < Old->Count(); ++I)
        Old->children_.At(I)->index_ = I;
    if (P != Old) InvalidateLayoutFrom(Old, ckBoth);
    if (Old->Count() == 0 && Old != root_.get()) Old->expanded_ = false;
    if (Index < 0 || Index > P->Count()) Index = P->Count();
    Node->parent_ = P;
    // Whether the node hangs in a band, and so how its children are arranged, depends on
    // where it stands.
    Node->childrenWidth_ = Node->childrenHeight_ = 0;
    RelevelSubtree(Node);
    P->children_.Insert(Index, Node);
    for (int I = Index; I < P->Count(); ++I)
        P->children_.At(I)->index_ = I;
    InvalidateLayoutFrom(P, ckBoth);
}

int TdxOcChart::DeepLevel(const TdxOcNode *Node) const {
    const auto It = deepLevels_.find(Node);
    return It == deepLevels_.end() ? 0 : It->second;
}

void TdxOcChart::SetLevel(TdxOcNode *Node, int Level) {
    if (Level < TdxOcNode::kDeepLevel) {
        if (Node->level_ == TdxOcNode::kDeepLevel) deepLevels_.erase(Node);
        Node->level_ = static_cast<uint16_t>(Level);
    } else {
        Node->level_ = TdxOcNode::kDeepLevel;
        deepLevels_[Node] = Level;
    }
}

// A moved node takes its new level, and its subtree with it; nothing to do when the level
// stays (a move among siblings).
void TdxOcChart::RelevelSubtree(TdxOcNode *Node) {
    const int Level = Node->parent_ == root_.get() ? 0 : Node->parent_->Level() + 1;
    if (Level == Node->Level()) return;
    SetLevel(Node, Level);
    WalkSubtree(
        Node,
        [this](TdxOcNode *Child) {
            SetLevel(Child, Child->parent_->Level() + 1);
            return true;
        },
        [](TdxOcNode *) {});
}

void TdxOcChart::Delete(TdxOcNode *Node) {
    if (!Node || Node->owner_ != this || !Node->parent_ || Node == root_.get()) return;
    // A node already on its way out (itself or through an ancestor) is left to that deletion.
    for (const TdxOcNode *N = Node; N; N = N->parent_)
        if (N->deleting_ && !(N == Node && N->freeing_)) return;
    if (selected_ && (selected_ == Node || selected_->HasAsParent(Node))) {
        SetSelected(Node->GetNextSibling());
        if (!selected_) SetSelected(Node->GetPrevSibling());
        if (!selected_) SetSelected(Node->Parent());
    }
    DeleteSubtree(Node);
}

void TdxOcChart::DeleteChildrenOf(TdxOcNode *Node) {
    if (selected_ && selected_->HasAsParent(Node))
        SetSelected(Node == root_.get() ? nullptr : Node);
    Node->deleting_ = true;
    // Each child is deleted in list order with its whole subtree. The list is walked by
    // position, so that a handler adding nodes further on cannot derail it.
    for (int I = 0; I < Node->Count(); ++I) {
        DeleteSubtree(Node->children_.At(I));
    }
    Node->deleting_ = false;
    Node->children_.Release();
    if (!(Node->parent_ && Node->parent_->deleting_)) InvalidateLayoutFrom(Node, ckBoth);
    if (Node != root_.get()) Node->expanded_ = false;
}

// Deletes Node and everything under it: OnDeletion for each node in pre-order, then each
// node's SetData(0) and release after its children.
void TdxOcChart::DeleteSubtree(TdxOcNode *Node) {
    auto Doomed = [this](TdxOcNode *N) {
        if (OnDeletion) OnDeletion(this, N);
        N->deleting_ = true;
        return true;
    };
    Doomed(Node);
    WalkSubtree(Node, Doomed, [this, Node](TdxOcNode *Done) {
        Done->children_.Release();
        Done->SetData(0);
        if (Done == Node) {
            TdxOcNode *P = Node->parent_;
            if (!P->deleting_) {
                P->children_.RemoveAt(Node->index_);
                for (int I = Node->index_; I < P->Count(); ++I)
                    P->children_.At(I)->index_ = I;
                InvalidateLayoutFrom(P, ckBoth);
                if (P->Count() == 0 && P != root_.get()) P->expanded_ = false;
            }
        }
        FreeNode(Done);
    });
}

void TdxOcChart::FreeNode(TdxOcNode *Node) {
    if (hit_.Node == Node) hit_ = HitCache();
    --count_;
    if (Node->level_ == TdxOcNode::kDeepLevel) deepLevels_.erase(Node);
    Node->parent_ = nullptr;
    if (!Node->freeing_) {
        Node->freeing_ = true;
        delete Node;
    }
}

void TdxOcChart::Clear() {
    SetSelected(nullptr);
    root_->DeleteChildren();
}

// Clears the chosen caches of Node and its ancestors. The climb stops at a node whose caches
// are already clear: a node's cache is only ever computed together with those of its expanded
// children, so above a clear cache either everything is clear already or the clear node is
// collapsed and its subtree does not reach the ancestors' sizes.
void TdxOcChart::InvalidateLayoutFrom(TdxOcNode *Node, CacheKind Kind) {
    // A compact layout chooses its columns by both sizes of every part.
    if (compact_) Kind = ckBoth;
    for (TdxOcNode *N = Node; N; N = N->parent_) {
        const bool W = Kind != ckHeight && N->childrenWidth_;
        const bool H = Kind != ckWidth && N->childrenHeight_;
        if (!W && !H) break;
        if (Kind != ckHeight) N->childrenWidth_ = 0;
        if (Kind != ckWidth) N->childrenHeight_ = 0;
    }
    hit_.Valid = false;
    // The cheap tests first: the visibility climb is only paid when something is to be done.
    if (Node->expanded_ ? relayoutPending_
                        : (Node->Count() >= 2 || !HasWindow() || repaintPending_))
        return;
    if (!Node->IsVisible()) return;
    if (Node->expanded_)
        RequestRelayout();
    else
        RepaintNode(Node);
}

void TdxOcChart::ClearAllCaches(CacheKind Kind) {
    if (compact_) Kind = ckBoth;
    for (TdxOcNode *N = root_.get(); N; N = N->GetNext()) {
        if (Kind != ckHeight) N->childrenWidth_ = 0;
        if (Kind != ckWidth) N->childrenHeight_ = 0;
    }
}

void TdxOcChart::ExpandNode(TdxOcNode *Node) {
    if (!Node->expanded_) ChangeExpanded(Node, true);
}

void TdxOcChart::CollapseNode(TdxOcNode *Node) {
    if (Node->expanded_ && Node != root_.get()) ChangeExpanded(Node, false);
}

// One expand or collapse: the owner may veto it; it is animated when the chart says so.
void TdxOcChart::ChangeExpanded(TdxOcNode *Node, bool Expand) {
    bool Allow = true;
    const TdxOcAllowEvent &Asking = Expand ? OnExpansion : OnCollapsing;
    if (Asking) Asking(this, Node, Allow);
    if (!Allow) return;
    const bool Animated = StartAnimation(Node);
    Node->expanded_ = Expand;
    if (Node->parent_) InvalidateLayoutFrom(Node->parent_, ckBoth);
    if (Animated) PlayAnimation();
    const TdxOcEvent &Done = Expand ? OnExpanded : OnCollapsed;
    if (Done) Done(this, Node);
    CallRealRefresh();
}

// Expand(true): every child recursively in order, then the node itself, then the refresh.
void TdxOcChart::ExpandRecursive(TdxOcNode *Node) {
    WalkSubtree(
        Node, [](TdxOcNode *Child) { return Child->Count() > 0; },
        [this](TdxOcNode *Done) {
            ExpandNode(Done);
            CallRealRefresh();
        });
}

// Collapse(true): the node itself first, then every child recursively, then the refresh.
void TdxOcChart::CollapseRecursive(TdxOcNode *Node) {
    CollapseNode(Node);
    WalkSubtree(
        Node,
        [this](TdxOcNode *Child) {
            if (!Child->Count()) return false;
            CollapseNode(Child);
            return true;
        },
        [this](TdxOcNode *) { CallRealRefresh(); });
}
