#pragma once

#include <cstdint>

class TdxOcNode;

// The ordered children of a node. A node without a list costs one null pointer; a list is a
// single heap block holding its count, capacity and the child pointers, so a chart of a
// million boxes pays little more than a pointer per child.
class TdxOcNodeList {
public:
    TdxOcNodeList() = default;
    TdxOcNodeList(const TdxOcNodeList &) = delete;
    TdxOcNodeList &operator=(const TdxOcNodeList &) = delete;
    ~TdxOcNodeList() { Release(); }

    bool Exists() const { return block_ != nullptr; }
    int Count() const { return block_ ? static_cast<int>(block_->count) : 0; }
    TdxOcNode *At(int I) const { return Items()[I]; }
    TdxOcNode *const *begin() const { return block_ ? Items() : nullptr; }
    TdxOcNode *const *end() const { return block_ ? Items() + block_->count : nullptr; }

    // Creates the list when there is none.
    void Create() { Reserve(0); }
    void Reserve(int Capacity);
    void Insert(int Index, TdxOcNode *Node);
    void RemoveAt(int Index);
    void Clear() {
        if (block_) block_->count = 0;
    }
    void Release();

private:
    // The child pointers follow the header in the same allocation.
    struct alignas(TdxOcNode *) Block {
        uint32_t count;
        uint32_t capacity;
    };
    TdxOcNode **Items() const { return reinterpret_cast<TdxOcNode **>(block_ + 1); }

    Block *block_ = nullptr;
};
