#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "chart/model/NodeTextStore.h"
#include "chart/model/TdxOcNode.h"
#include "chart/model/TdxOcPrintMapping.h"
#include "chart/model/TdxOcTypes.h"
#include "platform/TRect.h"

class ByteReader;
class ByteWriter;
class QPainter;
class TdxOcImageList;
class NodeTextLayoutCache;
class TdxOcOutputTarget;
struct NodeTextLayout;

// The assistant connectors as the owner wants them: its expand and collapse handlers leave
// them out of the screen while the boxes move. Where they run comes from the layout alone.
struct TdxOcAssistantState {
    bool LinesSuspended = false;
};

// The chart without a window: the tree of boxes (TdxOcNode) under a hidden root, their texts,
// every chart-wide setting, the chart stream, the layout top-down (or left to right when
// Rotated) and hit testing. It needs Qt Gui only, so printing, export, the command-line
// renderer and tests use it as it is. The control (TdxCustomRankloom) is this chart with a
// window: it overrides the view hooks at the end of the class to scroll, repaint, edit and
// animate.
//
// "Client coordinates" are relative to the top left corner of the part of the chart in view
// (LeftEdge, TopEdge); a chart without a window has a view of ClientSize at (0, 0).
//
// The chart raises no errors of its own: operations that cannot apply change nothing.
class TdxOcChart {
public:
    TdxOcChart();
    virtual ~TdxOcChart();
    TdxOcChart(const TdxOcChart &) = delete;
    TdxOcChart &operator=(const TdxOcChart &) = delete;

    // ---- Tree ----
    TdxOcNode *Root() const { return root_.get(); }
    int Count() const { return count_; }
    TdxOcNode *Items(int Index) const { return root_->Items(Index); }
    TdxOcNode *GetFirstNode() const { return root_->GetFirstChild(); }
    TdxOcNode *Add(TdxOcNode *Node, uint32_t Data = 0);
    TdxOcNode *AddChild(TdxOcNode *Node, uint32_t Data = 0);
    TdxOcNode *Insert(TdxOcNode *Node, uint32_t Data = 0);
    virtual void Delete(TdxOcNode *Node);
    void Clear();
    void FullExpand() { root_->Expand(true); }
    void FullCollapse() { root_->Collapse(true); }

    // ---- Chart stream: the root's body; loading clears the chart first ----
    void LoadFromStream(ByteReader &Stream);
    void SaveToStream(ByteWriter &Stream);
    // The Items property: the root's stream, empty when the chart has no node (nothing is
    // stored then); setting it clears the chart and loads the stream.
    QByteArray GetItems();
    void SetItems(const QByteArray &Stream);
    // Reads through a chart stream as loading does, making nothing, and raises EReadError
    // where loading would: a damaged stream can be refused before a chart is touched.
    static void CheckStream(ByteReader &Stream);

    // ---- Selection ----
    TdxOcNode *Selected() const { return selected_; }
    void SetSelected(TdxOcNode *Node);
    bool CanChange(TdxOcNode *Node) { return DoChanging(Node); }

    // ---- Properties ----
    int LineWidth();
    void SetLineWidth(uint16_t Value);
    uint16_t DefaultNodeWidth() const { return defaultNodeWidth_; }
    void SetDefaultNodeWidth(uint16_t Value);
    uint16_t DefaultNodeHeight() const { return defaultNodeHeight_; }
    void SetDefaultNodeHeight(uint16_t Value);
    int IndentX(); // sibling gap in effect, scaled
    void SetIndentX(uint16_t Value);
    int IndentY(); // level gap in effect, scaled
    void SetIndentY(uint16_t Value);
    TdxOcEditMode EditMode() const { return editMode_; }
    void SetEditMode(TdxOcEditMode Value);
    TdxOcOptions Options() const { return options_; }
    void SetOptions(TdxOcOptions Value);
    bool Rotated() const { return rotated_; }
    void SetRotated(bool Value);
    // The compact layout: each manager's reports stand in a row or hang in one or two columns
    // from the manager's spine, whichever brings its part of the chart nearest the target
    // shape (width to height on screen, 4 : 3 unless set).
    bool Compact() const { return compact_; }
    void SetCompact(bool Value);
    double CompactAspect() const { return compactAspect_; }
    void SetCompactAspect(double Value);
    bool Zoom() const { return zoomOff_ == 0; }
    void SetZoom(bool Value);
    TdxOcImageList *Images() const { return images_; }
    void SetImages(TdxOcImageList *Value);
    TdxOcImageAlign DefaultImageAlign() const { return defaultImageAlign_; }
    void SetDefaultImageAlign(TdxOcImageAlign Value) { defaultImageAlign_ = Value; }
    TColor Color() const { return color_; }
    void SetColor(TColor Value);
    // The chart font (the control's font); its point size is turned into pixels at
    // ScreenDpi, the resolution the chart's pixel sizes are given in.
    const QFont &Font() const { return font_; }
    void SetFont(const QFont &Value);
    int ScreenDpi() const { return screenDpi_; }
    void SetScreenDpi(int Value);
    // The output target of the paint in progress (0 screen, 1 bitmap, 3 word processor,
    // 4 printer, 5 PDF). Set and put back by TdxOcOutputScope.
    int Tag() const { return tag_; }
    void SetTag(int Value) { tag_ = Value; }
    // Where the walk repeats its steps while Tag is 3, 4 or 5; not owned.
    void SetOutputTarget(TdxOcOutputTarget *Target) { outputTarget_ = Target; }
    TdxOcOutputTarget *OutputTarget() const { return outputTarget_; }
    int MinNodeWidth() const;
    int MinNodeHeight() const;

    // ---- Geometry (unrotated "logical" coordinates: x along siblings, y down the levels) ----
    int ChartWidth();
    int ChartHeight();
    TRect SlotRect(TdxOcNode *Node); // logical, one band high
    TRect BoxRect(TdxOcNode *Node);  // logical, the whole band
    TRect NodeRect(TdxOcNode *Node); // client coordinates; empty when not visible
    void GetTextRect(TdxOcNode *Node, TRect &Rect);
    void GetImagePos(TdxOcNode *Node, TRect &Rect, QPoint &Pos);
    TColor EffectiveColor(const TdxOcNode *Node) const;
    bool HasButton(const TdxOcNode *Node);
    bool ZoomInEffect() const { return zoomOff_ == 0 && zoomNum_ < zoomDen_; }
    int Scale(int Value);
    // Unscaled box size: the node's own, or the default when it has none.
    int EffectiveWidthU(const TdxOcNode *Node) const {
        return Node->width_ ? Node->width_ : defaultNodeWidth_;
    }
    int EffectiveHeightU(const TdxOcNode *Node) const {
        return Node->height_ ? Node->height_ : defaultNodeHeight_;
    }
    // Unscaled box extents along the siblings and down the levels.
    int SiblingExtentU(const TdxOcNode *Node) const;
    int LevelExtentU(const TdxOcNode *Node) const;
    int SiblingExtent(const TdxOcNode *Node) { return Scale(SiblingExtentU(Node)); }
    int LevelExtent(const TdxOcNode *Node) { return Scale(LevelExtentU(Node)); }
    // A box's band: the level gap above it, the box and its line width.
    int BandHeight(const TdxOcNode *Node);
    // An expand button reaches this far below the bottom of its box (11 pixels high, centred
    // on the bottom edge); ButtonReach is what of it lies below the box's outline.
    static constexpr int kButtonReach = 6;
    int ButtonReach();
    // The placement pass over the nodes whose slots meet Rect (logical orientation).
    void PlaceNodes(const TRect &Rect, bool Start);
    // A subtree whose slot is narrower than kSpeck pixels when zoomed (and one whose boxes have
    // no start positions while an animation plays) is placed and painted as one mark, not box
    // by box, so that a paint costs what the screen can show, whatever the number of boxes.
    // Exports to an output target (Tag 3 to 5) keep every box.
    static constexpr int kSpeck = 3;
    bool CutsSubtree(TdxOcNode *Node);
    // The node whose expand or collapse is being animated, if any.
    TdxOcNode *AnimatedNode() const { return animatedNode_; }

    // ---- The view: what is scrolled into sight, in chart pixels ----
    int LeftEdge();
    int TopEdge();
    void SetLeftEdge(int Value) { ScrollTo(Value, topEdge_); }
    void SetTopEdge(int Value) { ScrollTo(leftEdge_, Value); }
    void ScrollTo(int X, int Y);
    void MakeVisible(TdxOcNode *Node);
    // The size of the view; a chart with a window answers its window's client size.
    virtual QSize ClientSize() const { return clientSize_; }
    void SetClientSize(QSize Value);
    // Whether the chart has the keyboard focus (a focused selection shows highlighted).
    virtual bool HasFocus() const { return focused_; }
    void SetFocused(bool Value) { focused_ = Value; }

    // ---- Hit testing (client coordinates) ----
    TdxOcNode *GetNodeAt(int X, int Y);
    TdxOcHitTest GetHitTestInfoAt(int X, int Y);

    // ---- Repainting ----
    void BeginUpdate();
    void EndUpdate();
    void Invalidate();
    void RepaintNode(TdxOcNode *Node);
    void RepaintSelection() { RepaintNode(selected_); }
    // Applies a pending relayout (scroll range or zoom factor) now.
    void ApplyPendingRelayout();
    // Marks the paint that was asked for as done (the painting walk calls it at its end).
    void RepaintDone() { repaintPending_ = false; }

    // ---- Text ----
    // The layout flags a node text is drawn with under the chart's edit mode.
    uint32_t NodeTextFlags(uint32_t Flags) const;
    // Lays out a node text with Windows text-layout flags (the edit mode's are added). With
    // emVCenter, Rect is first narrowed to the text's height. MeasuredHeight, when given,
    // receives the height of the laid-out text. Lines after the first MaxLines are left out
    // (a measured size is then that of those lines).
    NodeTextLayout LayOutNodeText(const QFont &Font, const QString &Text, uint32_t Flags,
                                  TRect &Rect, int *MeasuredHeight = nullptr,
                                  size_t MaxLines = SIZE_MAX);
    // Lays out (and, with a painter, draws) a node text. With DT_CALCRECT nothing is drawn and
    // Rect receives the size of the laid-out text.
    void DrawNodeText(QPainter *DC, const QFont &Font, const QString &Text, uint32_t Flags,
                      TRect &Rect);
    // The chart font as a node's text uses it (after OnSetFont), in pixels.
    QFont NodeFont(TdxOcNode *Node);
    // The chart font with its size in pixels, scaled when the chart is zoomed.
    QFont PaintFont();

    // ---- In-place editing and animation: the window's; a chart without one has neither ----
    virtual void ShowEditor() {}
    virtual void HideEditor(bool /*Accept*/) {}
    virtual bool IsEditing() const { return false; }
    // Returns whether the coming change of Node will be animated.
    virtual bool StartAnimation(TdxOcNode * /*Node*/) { return false; }

    // ---- Events ----
    TdxOcEvent OnCreateNode;
    TdxOcEvent OnChange;
    TdxOcAllowEvent OnChanging;
    TdxOcAllowEvent OnCollapsing;
    TdxOcEvent OnCollapsed;
    TdxOcAllowEvent OnExpansion;
    TdxOcEvent OnExpanded;
    TdxOcEvent OnDeletion;
    TdxOcAllowEvent OnEditing;
    TdxOcGetTextEvent OnEdited;
    TdxOcFontEvent OnSetFont;
    TdxOcGetTextEvent OnGetText;
    TdxOcSetTextEvent OnSetText;
    TdxOcDrawEvent OnDrawNode;

    // The owner's hook for a node whose text, size, colour, shape or alignment was changed by
    // any code (a window that shows a node follows it).
    TdxOcEvent NodeEdited;

    // The owner's immediate refresh, called after every completed expand or collapse, scroll
    // message, mouse selection and drop.
    std::function<void()> RealRefresh;

    // Paint-time values of the assistant connectors, and the owner's chart style.
    TdxOcAssistantState Assistant;
    bool EnhancedStyle = false;
    // Where printed and PDF output puts the chart on its page.
    TdxOcPrintMapping PrintMapping;

protected:
    virtual TdxOcNode *CreateNode();
    virtual TdxOcNode *InternalAdd(TdxOcNode *Parent, uint32_t Data, int Index);
    virtual void InternalMove(TdxOcNode *Parent, TdxOcNode *Node, int Index);
    virtual void NodeChanged(TdxOcNode *Node) {
        if (NodeEdited) NodeEdited(this, Node);
    }
    virtual void DoChange(TdxOcNode *Node);
    virtual bool DoChanging(TdxOcNode *Node);

    // ---- View hooks: a chart with a window repaints, scrolls and animates there ----
    virtual bool HasWindow() const { return false; }
    // Schedule a repaint of the whole view, or of a part of it (client coordinates).
    virtual void UpdateView() {}
    virtual void UpdateViewRect(const QRect & /*Area*/) {}
    // Paint what is scheduled now.
    virtual void RepaintViewNow() {}
    virtual void SetViewUpdatesEnabled(bool /*Enabled*/) {}
    // The view moved by DX, DY pixels; the scroll range or position may have changed.
    virtual void ViewScrolled(int /*DX*/, int /*DY*/) {}
    virtual void ViewRangeChanged() {}
    virtual void EditModeChanged() {}
    virtual void PlayAnimation() {}

    void RequestRelayout();
    // Keeps the scroll position inside the chart and tells the window the new range.
    void UpdateScrollRange();
    // The view changed its size: new scroll range or zoom factor.
    void ViewResized();
    void CallRealRefresh() {
        if (RealRefresh) RealRefresh();
    }
    void ClearAnimatedNode() { animatedNode_ = nullptr; }
    void SetAnimatedNode(TdxOcNode *Node) { animatedNode_ = Node; }
    bool AnimationSuppressed() const { return animationSuppressed_; }
    void InvalidateHitCache() { hit_.Valid = false; }
    // Frames of a running animation keep the start positions of the placement.
    bool animationPlaying_ = false;
    bool destroying_ = false;

private:
    friend class TdxOcNode;
    friend class TdxOcChartPainter;
    struct HitCache {
        bool Valid = false;
        QPoint Point;
        TdxOcNode *Node = nullptr;
        TdxOcHitTest Flags;
    };
    enum CacheKind { ckWidth = 0, ckHeight = 1, ckBoth = 2 };

    // Tree internals (ChartTree.cpp).
    bool CanParent(const TdxOcNode *Parent) const;
    void MoveNode(TdxOcNode *Node, TdxOcNode *Destination, TdxOcNodeAttachMode Mode);
    void DeleteSubtree(TdxOcNode *Node);
    void FreeNode(TdxOcNode *Node);
    // Levels: each node keeps its own; those beyond 16 bits live in deepLevels_.
    int DeepLevel(const TdxOcNode *Node) const;
    void SetLevel(TdxOcNode *Node, int Level);
    void RelevelSubtree(TdxOcNode *Node);
    void InvalidateLayoutFrom(TdxOcNode *Node, CacheKind Kind);
    void ClearAllCaches(CacheKind Kind);
    void ExpandNode(TdxOcNode *Node);
    void CollapseNode(TdxOcNode *Node);
    void ChangeExpanded(TdxOcNode *Node, bool Expand);
    void ExpandRecursive(TdxOcNode *Node);
    void CollapseRecursive(TdxOcNode *Node);
    void DeleteChildrenOf(TdxOcNode *Node);
    void FitToText(TdxOcNode *Node);
    void RaiseNodeSizes();
    void InvalidateAlignArea(TdxOcNode *Node);

    // Stream internals (ChartStream.cpp).
    void LoadNode(TdxOcNode *Node, ByteReader &Stream);
    void SaveNode(TdxOcNode *Node, ByteWriter &Stream);

    // Layout internals (ChartLayout.cpp); U-prefixed values are unscaled.
    int SiblingGapU() const { return rotated_ ? indentY_ : indentX_; }
    int LevelGapU() const { return rotated_ ? indentX_ : indentY_; }
    int ChildrenWidthU(TdxOcNode *Node);
    int ChildrenHeightU(TdxOcNode *Node);
    void ComputeCaches(TdxOcNode *Node);
    int SlotWidthU(TdxOcNode *Node);
    int SlotHeightU(TdxOcNode *Node);
    int SlotWidth(TdxOcNode *Node) { return Scale(SlotWidthU(Node)); }
    int ChildrenWidth(TdxOcNode *Node) { return Scale(ChildrenWidthU(Node)); }
    int ChildOffset(TdxOcNode *Node);
    int64_t BoxLeft(TdxOcNode *Node, int64_t SlotLeft, int SlotW);

    // Arrangement of a node's children (ChartArrangement.cpp). A row is the classic layout.
    // A band holds a manager's assistants, beside its spine, above the row of its other
    // children and of the assistants' own children. A stack hangs the children in one or two
    // columns from the spine (compact layout only).
    // A comb (compact layout too) hangs only the children without children of their own in
    // two columns, above a row of the others.
    enum Arrangement : uint8_t { arRow = 0, arBand = 1, arStack = 2, arComb = 3 };
    // An assistant that hangs in its manager's band (not one at the top, nor one of an
    // assistant: those stand in the row like any box).
    bool InBand(const TdxOcNode *Node) const;
    Arrangement ArrangeOf(TdxOcNode *Node) {
        if (Node == root_.get() || !Node->expanded_ || !Node->Count()) return arRow;
        // The arrangement is chosen with the sizes.
        if (!Node->childrenWidth_ || !Node->childrenHeight_) ComputeCaches(Node);
        return static_cast<Arrangement>(Node->arrange_);
    }
    // A box hanging from its manager's spine by a branch, not standing in a row.
    bool HangsFromSpine(TdxOcNode *Node);
    static bool IsLeaf(const TdxOcNode *Node) { return !Node->expanded_ || !Node->Count(); }
    void ComputeBlock(TdxOcNode *Node);
    void ChooseCompact(TdxOcNode *Node, int64_t RowW, int64_t RowH);
    struct Member {
        int W, H;
        bool Leaf;
    };
    std::vector<Member> members_; // scratch of ChooseCompact, kept to spare allocations
    // Where one child stands (logical, scaled): its slot, the top of its band, its box, and
    // where its own children start. An assistant in a band has its box there and its slot,
    // for its children, in the row.
    struct Place {
        int64_t SlotX = 0, Top = 0, BoxX = 0, ChildX = 0, ChildY = 0;
        int SlotW = 0;
        bool InBand = false;
    };
    // Walks the children of one node in order, giving each its place.
    struct ChildCursor {
        TdxOcNode *Parent = nullptr;
        Arrangement Arrange = arRow;
        int64_t X = 0, Y = 0; // the next row slot; the row's top
        int64_t BandY = 0;    // top of the current pair of assistants
        int PairHeight = 0;   // tallest band of that pair so far
        int Assistants = 0;   // assistants placed so far
        int64_t Spine = 0;    // the parent's connection x
        int64_t ColumnY[2]{}; // the next free y of each stacked column
        int Index = 0;        // children placed so far
        int Hanging = 0;      // of them hanging from the spine
    };
    ChildCursor CursorOver(TdxOcNode *Parent, const Place &At);
    Place NextPlace(ChildCursor &Cursor, TdxOcNode *Child);
    Place RootPlace();
    // The place of a visible node, found down the path from the top.
    Place Locate(TdxOcNode *Node);
    int BoxWidth(const TdxOcNode *Node) { return SiblingExtent(Node) + LineWidth(); }
    QPoint Origin() const; // logical start of the top-level block
    TRect ToScreen(const TRect &Logical) const { return rotated_ ? Logical.Swapped() : Logical; }
    void RecomputeZoom();

    // Hit testing (ChartHitTest.cpp).
    void HitTest(int X, int Y);
    bool InsideShape(const TdxOcNode *Node, int64_t PX, int64_t PY, int64_t W, int64_t H) const;

    std::unique_ptr<TdxOcNode> root_;
    TdxOcNode *selected_ = nullptr;
    int count_ = 0;
    std::unordered_map<const TdxOcNode *, int> deepLevels_;
    NodeTextStore texts_;
    std::unique_ptr<NodeTextLayoutCache> textLayouts_;
    int loading_ = 0; // texts read from a stream go to the shared text chunks

    uint16_t defaultNodeWidth_ = 64;
    uint16_t defaultNodeHeight_ = 40;
    uint16_t indentX_ = 16;
    uint16_t indentY_ = 16;
    uint16_t lineWidth_ = 1;
    TdxOcEditMode editMode_ = emWrap;
    TdxOcOptions options_ =
        ocSelect | ocFocus | ocButtons | ocDblClick | ocEdit | ocCanDrag | ocShowDrag;
    TdxOcImageAlign defaultImageAlign_ = iaNone;
    TdxOcImageList *images_ = nullptr;
    bool rotated_ = false;
    bool compact_ = false;
    double compactAspect_ = 4.0 / 3.0;
    TColor color_ = clWindow;
    QFont font_;
    int screenDpi_ = 96;
    int tag_ = 0;
    TdxOcOutputTarget *outputTarget_ = nullptr;

    int leftEdge_ = 0;
    int topEdge_ = 0;
    QSize clientSize_{320, 200};
    bool focused_ = false;
    int zoomOff_ = 1;
    int64_t zoomNum_ = 1;
    int64_t zoomDen_ = 1;
    bool relayoutPending_ = true;
    bool repaintPending_ = false;
    int updateCount_ = 0;
    TdxOcNode *animatedNode_ = nullptr; // node whose expand or collapse is being animated
    bool animationSuppressed_ = false;
    HitCache hit_;
};
