/*
 * Turns the chart tree into bytes and back through the chart's own stream saving and loading.
 */
#include "chart/widget/TdxRankloom.h"

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

QByteArray TdxRankloom::GetItems() {
    QByteArray Bytes;
    // An empty chart gives empty bytes.
    if (Count() == 0) return Bytes;
    ByteWriter Writer(Bytes);
    SaveToStream(Writer);
    return Bytes;
}

void TdxRankloom::SetItems(const QByteArray &Stream) {
    ByteReader Reader(Stream);
    LoadFromStream(Reader);
}
