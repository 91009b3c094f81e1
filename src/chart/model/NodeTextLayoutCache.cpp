#include "chart/model/NodeTextLayoutCache.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>

#include "chart/model/TdxOcTypes.h"

size_t NodeTextLayoutCache::KeyHash::operator()(const Key &K) const {
    return qHashMulti(0, K.Text, K.Font, K.Flags, K.Limit);
}

std::shared_ptr<const NodeTextLayout::Broken> NodeTextLayoutCache::Get(const QFont &Font,
                                                                       const QFontMetrics &Metrics,
                                                                       const QString &Text,
                                                                       uint32_t Flags, int Limit) {
    // Only these flags and, when words are broken, the width change the lines.
    Flags &= DT_WORDBREAK | DT_EXPANDTABS;
    if (!(Flags & DT_WORDBREAK)) Limit = 0;
    if (Text.size() < kMinLength)
        return std::make_shared<const NodeTextLayout::Broken>(
            NodeTextLayout::Break(Metrics, Text, Flags, Limit));
    Key K{Text, Font.key(), Flags, Limit};
    if (auto It = index_.find(K); It != index_.end()) {
        order_.splice(order_.begin(), order_, It->second);
        return It->second->Lines;
    }
    auto Lines = std::make_shared<const NodeTextLayout::Broken>(
        NodeTextLayout::Break(Metrics, Text, Flags, Limit));
    characters_ += Text.size();
    order_.push_front({K, Lines});
    index_.emplace(std::move(K), order_.begin());
    while (characters_ > kMaxCharacters && order_.size() > 1) {
        characters_ -= order_.back().K.Text.size();
        index_.erase(order_.back().K);
        order_.pop_back();
    }
    return Lines;
}

void NodeTextLayoutCache::Clear() {
    index_.clear();
    order_.clear();
    characters_ = 0;
}
