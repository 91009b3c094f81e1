#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QAbstractScrollArea>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QTimer>

#include "chart/ControlEvents.h"
#include "chart/NodeTextStore.h"
#include "chart/TdxOcNode.h"
#include "chart/TdxOcTypes.h"
#include "platform/TRect.h"

class ByteReader;
class ByteWriter;
class QPainter;
class TdxOcImageList;
class TdxOcInplaceEdit;
class TdxOcOutputTarget;

using TdxOcDrawEvent = std::function<void(TdxCustomRankloom *Sender, TdxOcNode *Node,
                                          QPainter &ACanvas, const TRect &Rect)>;

// Paint-time values of the assistant connectors, shared by painting, placement and the
// owner's expand and collapse handlers. They persist from one paint to the next.
struct TdxOcAssistantState {
    QPoint Anchor;         // connection x and box bottom of the last top-level box painted
    QPoint SpineEnd;       // x of that box; y the lower end of the assistant spine
    QPoint Side;           // attachment point on the side of the last assistant box painted
    int ChildrenRight = 0; // largest connection x among the children of assistant boxes
    bool LinesSuspended = false;
};

// The chart control: a scrollable window that holds a tree of boxes (TdxOcNode) under a
// hidden root, lays them out top-down (or left to right when Rotated), and hit-tests points.
// Its behaviour is split by concern over several source files named Chart*.cpp.
//
// The control raises no errors of its own: operations that cannot apply change nothing.
class TdxCustomRankloom : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TdxCustomRankloom(QWidget *Parent = nullptr);
    ~TdxCustomRankloom() override;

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
    // The control's animation; returns whether the coming change of Node will be animated.
    virtual bool StartAnimation(TdxOcNode *Node);

    // ---- Chart stream: the root's body; loading clears the chart first ----
    void LoadFromStream(ByteReader &Stream);
    void SaveToStream(ByteWriter &Stream);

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
    bool Zoom() const { return zoomOff_ == 0; }
    void SetZoom(bool Value);
    TdxOcImageList *Images() const { return images_; }
    void SetImages(TdxOcImageList *Value);
    TdxOcImageAlign DefaultImageAlign() const { return defaultImageAlign_; }
    void SetDefaultImageAlign(TdxOcImageAlign Value) { defaultImageAlign_ = Value; }
    TColor Color() const { return color_; }
    void SetColor(TColor Value);
    enum TBorderStyle { bsNone, bsSingle };
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle Value);
    int Tag() const { return tag_; }
    void SetTag(int Value) { tag_ = Value; }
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
    // The placement pass over the nodes whose slots meet Rect (logical orientation).
    void PlaceNodes(const TRect &Rect, bool Start);

    // ---- Scrolling ----
    int LeftEdge();
    int TopEdge();
    void SetLeftEdge(int Value) { ScrollTo(Value, topEdge_); }
    void SetTopEdge(int Value) { ScrollTo(leftEdge_, Value); }
    void ScrollTo(int X, int Y);
    void MakeVisible(TdxOcNode *Node);

    // ---- Hit testing (client coordinates) ----
    TdxOcNode *GetNodeAt(int X, int Y);
    TdxOcHitTest GetHitTestInfoAt(int X, int Y);

    // ---- Repainting ----
    void BeginUpdate();
    void EndUpdate();
    void Invalidate();
    void RepaintNode(TdxOcNode *Node);
    void RepaintSelection() { RepaintNode(selected_); }

    // ---- Text ----
    // Lays out (and, with a painter, draws) a node text with Windows text-layout flags. With
    // DT_CALCRECT nothing is drawn and Rect receives the size of the laid-out text.
    void DrawNodeText(QPainter *DC, const QFont &Font, const QString &Text, uint32_t Flags,
                      TRect &Rect);
    // The chart font as a node's text uses it (after OnSetFont).
    QFont NodeFont(TdxOcNode *Node);
    // The part of a node text that is shown: a link suffix "{...}" is hidden.
    static QByteArray ShownText(const QByteArray &Text);

    // ---- Painting ----
    // Paints the whole chart from its top left corner (the copy that exports render).
    void PaintCopy(QPainter &Canvas);
    // Paints the part of the chart inside Clip (client coordinates).
    void Paint(QPainter &Canvas, const TRect &Clip, bool WholeChart);
    // Where the walk repeats its steps while Tag is 3, 4 or 5; not owned.
    void SetOutputTarget(TdxOcOutputTarget *Target) { outputTarget_ = Target; }
    TdxOcOutputTarget *OutputTarget() const { return outputTarget_; }
    virtual void DrawNode(TdxOcNode *Node, QPainter &Canvas, const TRect &Rect);
    void DefaultDrawNode(TdxOcNode *Node, QPainter &Canvas, const TRect &Rect);

    // ---- In-place editing ----
    virtual void ShowEditor();
    void HideEditor(bool Accept);
    bool IsEditing() const;
    // The link part of the text being edited ("{...}" is not shown in the editor).
    const QByteArray &LinkMemory() const { return linkMemory_; }
    TdxOcInplaceEdit *Editor() const { return editor_; }

    // ---- Keyboard and dragging (the window events end here; tests call them directly) ----
    void HandleKey(int Key, Qt::KeyboardModifiers Shift);
    void HandleCharacter(QChar Char);
    // A drag passing over the chart; returns whether a drop would be accepted.
    bool DragOver(QObject *Source, int X, int Y, TDragState State);
    void DragDrop(QObject *Source, int X, int Y);
    void CancelDrag();
    TdxOcNode *FeedbackTarget() const { return feedbackTarget_; }
    QPoint FeedbackAnchor() const { return feedbackAnchor_; }
    bool AutoScrolling() const { return scrollTimer_.isActive(); }
    void AutoScrollTick();
    void MarkChartModified();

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
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TNotifyEvent OnStartDrag;
    TEndDragEvent OnEndDrag;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;

    // The owner's immediate refresh, called after every completed expand or collapse, scroll
    // message, mouse selection and drop.
    std::function<void()> RealRefresh;
    // The owner's modified mark, set by key presses in the editor and by drops.
    std::function<void()> MarkModified;

    // Paint-time values of the assistant connectors, and the owner's chart style.
    TdxOcAssistantState Assistant;
    bool EnhancedStyle = false;

protected:
    virtual TdxOcNode *CreateNode();
    virtual TdxOcNode *InternalAdd(TdxOcNode *Parent, uint32_t Data, int Index);
    virtual void InternalMove(TdxOcNode *Parent, TdxOcNode *Node, int Index);
    virtual void NodeChanged(TdxOcNode * /*Node*/) {}
    virtual void DoChange(TdxOcNode *Node);
    virtual bool DoChanging(TdxOcNode *Node);
    virtual TdxOcInplaceEdit *CreateEditor();

    void paintEvent(QPaintEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void showEvent(QShowEvent *Event) override;
    void scrollContentsBy(int DX, int DY) override;
    void focusInEvent(QFocusEvent *Event) override;
    void focusOutEvent(QFocusEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void keyReleaseEvent(QKeyEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void dragEnterEvent(QDragEnterEvent *Event) override;
    void dragMoveEvent(QDragMoveEvent *Event) override;
    void dragLeaveEvent(QDragLeaveEvent *Event) override;
    void dropEvent(QDropEvent *Event) override;

    // A relayout request marks the geometry stale; applying it recomputes the scroll bars
    // (or the zoom factor).
    void ApplyPendingRelayout();
    void RequestRelayout();
    bool HasWindow() const;
    void CallRealRefresh() {
        if (RealRefresh) RealRefresh();
    }

private:
    friend class TdxOcNode;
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
    int SiblingExtentU(const TdxOcNode *Node) const;
    int LevelExtentU(const TdxOcNode *Node) const;
    int SiblingGapU() const { return rotated_ ? indentY_ : indentX_; }
    int LevelGapU() const { return rotated_ ? indentX_ : indentY_; }
    int ChildrenWidthU(TdxOcNode *Node);
    int ChildrenHeightU(TdxOcNode *Node);
    void ComputeCaches(TdxOcNode *Node, bool Width);
    int SlotWidthU(TdxOcNode *Node);
    int SlotHeightU(TdxOcNode *Node);
    int SlotWidth(TdxOcNode *Node) { return Scale(SlotWidthU(Node)); }
    int ChildrenWidth(TdxOcNode *Node) { return Scale(ChildrenWidthU(Node)); }
    int SiblingExtent(const TdxOcNode *Node) { return Scale(SiblingExtentU(Node)); }
    int LevelExtent(const TdxOcNode *Node) { return Scale(LevelExtentU(Node)); }
    int ChildOffset(TdxOcNode *Node);
    int64_t BoxLeft(TdxOcNode *Node, int64_t SlotLeft, int SlotW);
    int EffectiveWidthU(const TdxOcNode *Node) const {
        return Node->width_ ? Node->width_ : defaultNodeWidth_;
    }
    int EffectiveHeightU(const TdxOcNode *Node) const {
        return Node->height_ ? Node->height_ : defaultNodeHeight_;
    }
    QPoint Origin() const; // logical start of the top-level block
    TRect ToScreen(const TRect &Logical) const { return rotated_ ? Logical.Swapped() : Logical; }
    void UpdateScrollBars();
    void RecomputeZoom();
    struct ZoomOff;

    // Painting (ChartPaint.cpp).
    struct PaintState;
    QPoint ToCanvas(QPoint P) const;
    void MoveTo(QPoint P, int Kind);
    void LineTo(QPoint P, int Kind, bool Suspended = false);
    void SetLinePen();
    void FillBackground();
    void FrameRect(TdxOcNode *N, TRect &R, QPoint &P);
    void PaintTree();
    void PaintLines(TdxOcNode *N, const TRect &R, QPoint P, QPoint Q, int MinX, int MaxX);
    void PaintBox(TdxOcNode *N, TRect R, QPoint P);
    void PaintAssistantConnectors();
    void PaintShape(TdxOcNode *N, const TRect &Box, TColor Brush);
    void PaintButton(int X, int Y, bool Expanded);
    void DrawMaskedImage(QPainter &Canvas, const QRect &Dest, int Index);
    void PlayAnimation();
    void ShowAnimationFrame(int Step);

    // Keyboard, mouse and dragging (ChartInput.cpp, ChartDragDrop.cpp).
    void Navigate(int Key);
    void InsertByKey(bool AsChild);
    void SelectHitNode(TdxOcNode *Node);
    void StartDrag();
    void SetFeedback(TdxOcNode *Target, QPoint Point);
    void PaintFeedback(QPainter &Canvas);
    void AutoScroll(int X, int Y, TDragState State);
    void StopAutoScroll();

    // Hit testing (ChartHitTest.cpp).
    void HitTest(int X, int Y);
    bool InsideShape(const TdxOcNode *Node, int64_t PX, int64_t PY, int64_t W, int64_t H) const;

    std::unique_ptr<TdxOcNode> root_;
    TdxOcNode *selected_ = nullptr;
    int count_ = 0;
    NodeTextStore texts_;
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
    TBorderStyle borderStyle_ = bsSingle;
    TColor color_ = clWindow;
    int tag_ = 0;

    int leftEdge_ = 0;
    int topEdge_ = 0;
    int zoomOff_ = 1;
    int64_t zoomNum_ = 1;
    int64_t zoomDen_ = 1;
    bool relayoutPending_ = true;
    bool repaintPending_ = false;
    int updateCount_ = 0;
    int scrollGuard_ = 0;
    bool destroying_ = false;
    TdxOcNode *animatedNode_ = nullptr; // node whose expand or collapse is being animated
    bool animationSuppressed_ = false;
    bool animationPlaying_ = false; // frames keep the start positions of the placement
    bool animationFrame_ = false;   // the next paint only shows the finished frame
    int animationStep_ = 0;
    QImage animationBitmap_;
    PaintState *paint_ = nullptr; // set while a paint runs
    TdxOcOutputTarget *outputTarget_ = nullptr;

    TdxOcInplaceEdit *editor_ = nullptr; // made on the first edit, a child of the viewport
    QByteArray linkMemory_;
    bool hidingEditor_ = false;
    bool mouseDown_ = false;
    bool dragging_ = false;
    QPoint pressPoint_;
    TdxOcNode *feedbackTarget_ = nullptr;
    QPoint feedbackPoint_;
    QPoint feedbackAnchor_;
    QTimer scrollTimer_;
    QPoint scrollStep_;
    bool scrollStalled_ = false;
    HitCache hit_;
};
