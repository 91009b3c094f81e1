#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

#include <QString>

#include "chart/model/NodeTextLayout.h"

class QFont;
class QFontMetrics;

// Broken node texts kept from one paint to the next, so that a long box text is laid out once
// and not again on every repaint. An entry is found by everything its lines depend on (the
// text, the font with its pixel size, hence the zoom, the flags and the width), so a change of
// any of them simply misses. Short texts cost less to lay out than to look up and are not
// kept; the kept texts are bounded in total length, least recently used first out.
//
// A caller that needs only the first MaxLines lines (a paint shows what fits in the box) gets
// at least those; a text broken only that far is broken again when more lines are asked for.
class NodeTextLayoutCache {
public:
    static constexpr qsizetype kMinLength = 256;
    static constexpr qsizetype kMaxCharacters = qsizetype(8) << 20;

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
    std::list<Entry> order_; // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
    qsizetype characters_ = 0;
};
