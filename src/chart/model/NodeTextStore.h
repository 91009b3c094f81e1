#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <QByteArrayView>

// Storage of node texts. A text is one block: a 32-bit length followed by the bytes; a node
// keeps a single pointer to it (null for the empty text).
//
// Texts read from a chart file go into large shared chunks (no allocator overhead per text,
// which on a million short texts would cost more than the texts); a text assigned later gets
// a block of its own. Chunks are freed when the last text in them is gone.
class NodeTextStore {
public:
    NodeTextStore() = default;
    NodeTextStore(const NodeTextStore &) = delete;
    NodeTextStore &operator=(const NodeTextStore &) = delete;

    // A new text block; InChunk says whether it went into a shared chunk.
    const char *Make(QByteArrayView Text, bool Bulk, bool &InChunk);
    void Free(const char *Block, bool InChunk);

    static QByteArrayView View(const char *Block) {
        if (!Block) return {};
        uint32_t Length;
        std::memcpy(&Length, Block, sizeof Length);
        return QByteArrayView(Block + sizeof Length, Length);
    }

private:
    static constexpr size_t kChunkSize = 1 << 20;

    std::vector<std::unique_ptr<char[]>> chunks_;
    std::vector<std::unique_ptr<char[]>> bigBlocks_;
    size_t used_ = kChunkSize; // bytes used in the last chunk
    size_t liveInChunks_ = 0;  // texts still pointing into the chunks
};
