/*
 * Carries chart settings that the node tree has no room for to and from a chart file. Of copies
 * them out of a chart, Block encodes them for writing after the tree, Read decodes the bytes that
 * follow the tree, and ApplyTo sets them on a chart.
 */
#include "formats/ChartExtras.h"

#include <QtEndian>

#include "chart/model/TdxOcChart.h"

namespace {
constexpr char kTag[] = "RKX1";
// The header is the four tag bytes followed by the four length bytes.
constexpr qsizetype kHeader = 8;
} // namespace

ChartExtras ChartExtras::Of(const TdxOcChart &Chart) {
    ChartExtras E;
    E.Compact = Chart.Compact();
    return E;
}

void ChartExtras::ApplyTo(TdxOcChart &Chart) const {
    Chart.SetCompact(Compact);
}

QByteArray ChartExtras::Block() const {
    QByteArray Body;
    if (Compact) Body += "compact=1\n";
    // Leaving the block out when every setting has its default keeps such files identical to files
    // written without extras.
    if (Body.isEmpty()) return {};
    QByteArray Out(kTag, 4);
    char Length[4];
    qToLittleEndian<quint32>(static_cast<quint32>(Body.size()), Length);
    Out.append(Length, 4);
    return Out + Body;
}

ChartExtras ChartExtras::Read(QByteArrayView AfterTree) {
    ChartExtras E;
    // Any trailing bytes that do not start with the full tag leave the defaults.
    if (AfterTree.size() < kHeader || AfterTree.first(4) != QByteArrayView(kTag, 4)) return E;
    const quint32 Length = qFromLittleEndian<quint32>(AfterTree.data() + 4);
    // A length that claims more bytes than remain after the header also leaves the defaults; the
    // comparison is made in 64 bits.
    if (Length > quint64(AfterTree.size() - kHeader)) return E;
    const QByteArrayView Body = AfterTree.sliced(kHeader, Length);
    for (const QByteArrayView Line :
         QByteArray::fromRawData(Body.data(), Body.size()).split('\n')) {
        const qsizetype Eq = Line.indexOf('=');
        if (Eq < 0) continue;
        const QByteArrayView Key = Line.first(Eq), Value = Line.sliced(Eq + 1);
        // Any value other than "1" turns compact off, and when the key repeats the last line wins.
        if (Key == "compact") E.Compact = Value == "1";
    }
    return E;
}
