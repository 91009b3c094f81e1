#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

#include <QFont>
#include <QString>

#include "chart/model/NodeTextLayout.h"

class QFontMetrics;

// Broken node texts kept from one paint to the next, so that a box text is laid out once and
// not again on every repaint or export. An entry is found by everything its lines depend on
// (the text, the font with its pixel size and resolution, hence the zoom, the flags and the
// width), so a change of any of them simply misses. Even a short text is worth keeping: its
// layout asks the font to shape a line or two, many times the cost of the look-up. The kept
// layouts are bounded in their estimated memory, least recently used first out.
//
// A caller that needs only the first MaxLines lines (a paint shows what fits in the box) gets
// at least those; a text broken only that far is broken again when more lines are asked for.
class NodeTextLayoutCache {
public:
    static constexpr qsizetype kMaxBytes = qsizetype(32) << 20;
    // What one entry costs besides its characters: the key, the lines, the list and index
    // nodes.
    static constexpr qsizetype kEntryBytes = 384;

    std::shared_ptr<const NodeTextLayout::Broken> Get(const QFont &Font,
                                                      const QFontMetrics &Metrics,
                                                      const QString &Text, uint32_t Flags,
                                                      int Limit, size_t MaxLines = SIZE_MAX);
    void Clear();

private:
    struct Key {
        QString Text;
        QString Font;
        uint32_t Flags;
        int Limit;
        bool operator==(const Key &) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key &K) const;
    };
    struct Entry {
        Key K;
        std::shared_ptr<const NodeTextLayout::Broken> Lines;
    };
    static qsizetype Bytes(const Key &K) { return kEntryBytes + 4 * K.Text.size(); }
    const QString &FontKey(const QFont &Font, const QFontMetrics &Metrics);

    std::list<Entry> order_; // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
    qsizetype bytes_ = 0;
    // The key of the font last asked for: building one takes longer than the look-up itself.
    QFont lastFont_;
    qreal lastDpi_ = 0;
    QString lastFontKey_;
};
