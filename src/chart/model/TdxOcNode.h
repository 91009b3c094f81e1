#pragma once

#include <cstdint>

#include <QByteArray>
#include <QByteArrayView>
#include <QPoint>

#include "chart/model/TdxOcNodeList.h"
#include "chart/model/TdxOcTypes.h"

class ByteReader;
class ByteWriter;
class QFont;

// One box of the chart. Nodes are made and owned by their chart (TdxOcChart) and live
// from insertion until they, an ancestor, or the chart are deleted. The fields are packed
// tightly: a chart may hold a million of them.
class TdxOcNode {
public:
    explicit TdxOcNode(TdxOcChart *AOwner);
    TdxOcNode(const TdxOcNode &) = delete;
    TdxOcNode &operator=(const TdxOcNode &) = delete;
    // Destroying a node directly deletes it from its chart, as TdxOcChart::Delete does.
    virtual ~TdxOcNode();

    // Overridable behaviour, in the order a derived node class would see it.
    virtual void SetData(uint32_t Value) { data_ = Value; }
    virtual void ApplyFont(QFont &Font);
    virtual void ReadData(ByteReader &Stream);
    virtual void WriteData(ByteWriter &Stream) const;
    virtual QByteArray GetText();
    virtual void SetText(QByteArrayView S);

    TdxOcChart *Owner() const { return owner_; }

    // Tree, read-only.
    int Count() const { return children_.Count(); }
    TdxOcNode *Items(int Index) const;
    bool HasChildren() const { return children_.Exists(); }
    TdxOcNode *Parent() const;
    int Index() const { return index_; }
    // Kept in the node (maintained by adding and moving), so that per-node steps of a walk
    // over a deep chart cost no climb to the top.
    int Level() const;
    bool IsVisible() const;
    bool Selected() const;
    bool Focused() const;
    bool HasAsParent(const TdxOcNode *P) const;
    TdxOcNode *GetFirstChild() const { return Count() ? children_.At(0) : nullptr; }
    TdxOcNode *GetLastChild() const { return Count() ? children_.At(Count() - 1) : nullptr; }
    TdxOcNode *GetNextSibling() const;
    TdxOcNode *GetPrevSibling() const;
    TdxOcNode *GetNext() const;
    TdxOcNode *GetPrev() const;
    TdxOcNode *GetNextVisible() const;
    TdxOcNode *GetPrevVisible() const;

    // Attributes. Setters do nothing when the value is unchanged; see the .cpp for what each
    // invalidates.
    uint32_t Data() const { return data_; }
    QByteArray Text() { return GetText(); }
    void AssignText(QByteArrayView S);
    uint16_t Width() const { return width_; }
    void SetWidth(uint16_t Value);
    uint16_t Height() const { return height_; }
    void SetHeight(uint16_t Value);
    TColor Color() const { return color_; }
    void SetColor(TColor Value);
    TdxOcNodeAlign Align() const { return static_cast<TdxOcNodeAlign>(align_); }
    void SetAlign(TdxOcNodeAlign Value);
    TdxOcNodeShape Shape() const { return static_cast<TdxOcNodeShape>(shape_); }
    void SetShape(TdxOcNodeShape Value);
    int16_t ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int16_t Value);
    TdxOcImageAlign ImageAlign() const { return static_cast<TdxOcImageAlign>(imageAlign_); }
    void SetImageAlign(TdxOcImageAlign Value);
    bool Expanded() const { return expanded_; }
    void SetExpanded(bool Value);
    void SetSelected(bool Value);

    void Expand(bool Recurse);
    void Collapse(bool Recurse);
    void DeleteChildren();
    void MoveTo(TdxOcNode *Destination, TdxOcNodeAttachMode Mode);
    void MakeVisible();

    // The chart file form of this node's body and subtree.
    void LoadFromStream(ByteReader &Stream);
    void SaveToStream(ByteWriter &Stream);

    // The stored text, without consulting OnGetText.
    QByteArrayView StoredText() const;

    // Where the box stands during the current expand or collapse animation, and where it
    // stood when the animation started.
    QPoint AnimationPos() const { return {animX_, animY_}; }
    QPoint AnimationStartPos() const { return {animX0_, animY0_}; }
    bool DrawFlag() const { return drawFlag_; }

private:
    friend class TdxOcChart;
    friend class TdxOcChartPainter;
    friend class TdxCustomRankloom;

    const TdxOcNode *VisibleAncestorOrSelf() const;
    void StoreText(QByteArrayView S);
    void FreeText();

    TdxOcChart *owner_;
    TdxOcNode *parent_ = nullptr;
    TdxOcNodeList children_;
    const char *text_ = nullptr;
    int32_t index_ = 0;
    uint32_t data_ = 0;
    // Unscaled sum of the children's slot widths and largest child slot height; 0 = unknown.
    int32_t childrenWidth_ = 0;
    int32_t childrenHeight_ = 0;
    // How the children are arranged (TdxOcChart::Arrangement), computed with the two sizes
    // above and valid while they are: the height of the band of assistants above the other
    // children, and where the stacked columns of a compact layout meet the spine (or how far
    // the row of a node with assistants is set in from the left of its block).
    int32_t blockBand_ = 0;
    int32_t blockSpine_ = 0;
    int32_t blockSplit_ = 0; // stacked children in the left column
    TColor color_ = clNoColor;
    int32_t animX_ = 0, animY_ = 0, animX0_ = 0, animY0_ = 0;
    uint16_t width_ = 0;
    uint16_t height_ = 0;
    int16_t imageIndex_ = -1;
    // Depth below the top level; kDeepLevel means the chart's side table holds it (a chain
    // that deep is rare, and the node stays the size it was).
    static constexpr uint16_t kDeepLevel = 0xFFFF;
    uint16_t level_ = 0;
    uint8_t align_ = naCenter;
    uint8_t shape_ = nsRectangle;
    uint8_t imageAlign_ = iaNone;
    uint8_t arrange_ = 0;
    bool expanded_ : 1 = false;
    bool deleting_ : 1 = false;
    bool drawFlag_ : 1 = false;
    bool textInChunk_ : 1 = false;
    bool freeing_ : 1 = false;
    // The last placement that recorded start positions did not go below this node (its
    // subtree was a speck), so the boxes under it have no start of their own to slide from.
    bool unplaced_ : 1 = false;
};
