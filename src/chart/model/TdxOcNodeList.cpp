/*
 * Grows and edits the one malloc'd block behind a child list: a header with count and capacity,
 * followed by the pointers. Reserve allocates or reallocates the block, Insert and RemoveAt shift
 * the pointers with memmove, and Release frees it.
 */
#include "chart/model/TdxOcNodeList.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
template <class Header> size_t BlockBytes(uint32_t Capacity) {
    return sizeof(Header) + sizeof(TdxOcNode *) * Capacity;
}
} // namespace

void TdxOcNodeList::Reserve(int Capacity) {
    // A negative capacity counts as 0, so Create() makes a block with no room.
    const auto Wanted = static_cast<uint32_t>(Capacity < 0 ? 0 : Capacity);
    if (block_ && block_->capacity >= Wanted) return;
    auto *Grown = static_cast<Block *>(std::realloc(block_, BlockBytes<Block>(Wanted)));
    if (!Grown) throw std::bad_alloc();
    // realloc of null allocates a new block, so only a new block needs its count set; a grown
    // block keeps its count and pointers.
    if (!block_) Grown->count = 0;
    Grown->capacity = Wanted;
    block_ = Grown;
}

void TdxOcNodeList::Insert(int Index, TdxOcNode *Node) {
    const int N = Count();
    // Grows by one while small, then by half: 2 to 3, 4 to 6, 6 to 9.
    if (!block_ || block_->capacity <= static_cast<uint32_t>(N)) Reserve(N < 4 ? N + 1 : N + N / 2);
    TdxOcNode **List = Items();
    std::memmove(List + Index + 1, List + Index, sizeof(TdxOcNode *) * (N - Index));
    List[Index] = Node;
    ++block_->count;
}

void TdxOcNodeList::RemoveAt(int Index) {
    TdxOcNode **List = Items();
    // Index must be in 0..Count()-1; the block stays allocated even when it becomes empty.
    std::memmove(List + Index, List + Index + 1, sizeof(TdxOcNode *) * (Count() - Index - 1));
    --block_->count;
}

void TdxOcNodeList::Release() {
    std::free(block_);
    block_ = nullptr;
}
