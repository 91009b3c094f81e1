#pragma once

#include <QByteArray>
#include <QByteArrayView>

class TdxOcChart;

// What a chart file keeps beyond the tree: the chart's own settings that the tree has no
// place for (today the compact layout). They stand in one tagged block after the tree, where
// a reader of the tree alone stops, so that such a file still opens there; a chart that uses
// none of them is written without the block, byte for byte as before.
//
// The block: the four bytes "RKX1", a 32-bit little-endian length, then that many bytes of
// "key=value" lines in UTF-8. Keys this program does not know are skipped.
struct ChartExtras {
    bool Compact = false;

    static ChartExtras Of(const TdxOcChart &Chart);
    void ApplyTo(TdxOcChart &Chart) const;

    // The block, empty when every setting has its default.
    QByteArray Block() const;
    // Reads the bytes after the tree. Anything that is not a whole block, or a block that
    // cannot be read, leaves the defaults: the tree is what the file is for.
    static ChartExtras Read(QByteArrayView AfterTree);
};
