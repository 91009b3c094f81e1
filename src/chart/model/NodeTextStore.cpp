/*
 * Allocates and frees length-prefixed text blocks: bulk texts are packed into shared 1 MiB chunks,
 * or given separate blocks when large, and freed together; other texts get one malloc block each.
 * Free must get the InChunk that Make set.
 */
#include "chart/model/NodeTextStore.h"

#include <cstdlib>
#include <new>

namespace {
void StoreBlock(char *Block, QByteArrayView Text) {
    const auto Length = static_cast<uint32_t>(Text.size());
    std::memcpy(Block, &Length, sizeof Length);
    if (Length) std::memcpy(Block + sizeof Length, Text.data(), Length);
}
} // namespace

const char *NodeTextStore::Make(QByteArrayView Text, bool Bulk, bool &InChunk) {
    InChunk = false;
    if (Text.isEmpty()) return nullptr;
    const size_t Bytes = sizeof(uint32_t) + static_cast<size_t>(Text.size());
    char *Block = nullptr;
    if (Bulk) {
        if (Bytes > kChunkSize / 4) {
            // A huge text gets a block of its own so that it does not waste a shared chunk.
            bigBlocks_.push_back(std::unique_ptr<char[]>(new char[Bytes]));
            Block = bigBlocks_.back().get();
        } else {
            // Because used_ starts at kChunkSize, the first bulk text opens the first chunk; a
            // chunk tail too small for the text stays unused.
            if (used_ + Bytes > kChunkSize) {
                chunks_.push_back(std::unique_ptr<char[]>(new char[kChunkSize]));
                used_ = 0;
            }
            Block = chunks_.back().get() + used_;
            used_ += Bytes;
        }
        ++liveInChunks_;
        InChunk = true;
    } else {
        Block = static_cast<char *>(std::malloc(Bytes));
        if (!Block) throw std::bad_alloc();
    }
    StoreBlock(Block, Text);
    return Block;
}

void NodeTextStore::Free(const char *Block, bool InChunk) {
    if (!Block) return;
    if (!InChunk) {
        std::free(const_cast<char *>(Block));
        return;
    }
    // Chunks and big blocks are released only once every bulk text is freed; resetting used_ makes
    // the next bulk text open a new chunk.
    if (--liveInChunks_ == 0) {
        chunks_.clear();
        bigBlocks_.clear();
        used_ = kChunkSize;
    }
}
