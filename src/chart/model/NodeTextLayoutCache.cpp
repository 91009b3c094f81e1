#include "chart/model/NodeTextLayoutCache.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>

#include "chart/model/TdxOcTypes.h"

size_t NodeTextLayoutCache::KeyHash::operator()(const Key &K) const {
    // Seeded per process: texts from a chart file cannot be chosen to share one bucket.
    return qHashMulti(QHashSeed::globalSeed(), K.Text, K.Font, K.Flags, K.Limit);
}

std::shared_ptr<const NodeTextLayout::Broken>
NodeTextLayoutCache::Get(const QFont &Font, const QFontMetrics &Metrics, const QString &Text,
                         uint32_t Flags, int Limit, size_t MaxLines) {
    // Only these flags and, when words are broken, the width change the lines.
    Flags &= DT_WORDBREAK | DT_EXPANDTABS;
    if (!(Flags & DT_WORDBREAK)) Limit = 0;
    auto Break = [&] {
        return std::make_shared<const NodeTextLayout::Broken>(
            NodeTextLayout::Break(Metrics, Text, Flags, Limit, MaxLines));
    };
    Key K{Text, FontKey(Font, Metrics), Flags, Limit};
    if (auto It = index_.find(K); It != index_.end()) {
        order_.splice(order_.begin(), order_, It->second);
        auto &Kept = It->second->Lines;
        if (!Kept->Complete && Kept->Lines.size() < MaxLines) Kept = Break();
        return Kept;
    }
    auto Lines = Break();
    bytes_ += Bytes(K);
    order_.push_front({K, Lines});
    index_.emplace(std::move(K), order_.begin());
    while (bytes_ > kMaxBytes && order_.size() > 1) {
        bytes_ -= Bytes(order_.back().K);
        index_.erase(order_.back().K);
        order_.pop_back();
    }
    return Lines;
}

void NodeTextLayoutCache::Clear() {
    index_.clear();
    order_.clear();
    bytes_ = 0;
}

const QString &NodeTextLayoutCache::FontKey(const QFont &Font, const QFontMetrics &Metrics) {
    // The same font on a device of another resolution measures differently.
    const qreal Dpi = Metrics.fontDpi();
    if (lastFontKey_.isEmpty() || Dpi != lastDpi_ || Font != lastFont_) {
        lastFont_ = Font;
        lastDpi_ = Dpi;
        lastFontKey_ = Font.key() + u'@' + QString::number(Dpi);
    }
    return lastFontKey_;
}
