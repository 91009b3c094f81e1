/*
 * Keeps one file's bytes in data_ and its name part in fileName_, filled from a buffer, a file,
 * another object or a stream.
 */
#include "formats/TFileData.h"

#include <QFile>
#include <QFileInfo>

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/FileBytes.h"

void TFileData::SetData(int Size, const char *Bytes) {
    Clear();
    if (Size > 0) data_ = QByteArray(Bytes, Size);
}

void TFileData::LoadFromFile(const QString &FileName) {
    Clear();
    // The name is set before the existence check, so a missing file keeps its name but has no
    // bytes.
    fileName_ = QFileInfo(FileName).fileName();
    if (!QFile::exists(FileName)) return;
    data_ = ReadFileBytes(FileName);
}

void TFileData::SaveToFile(const QString &FileName) const {
    WriteFileBytes(FileName, data_);
}

void TFileData::Assign(const TFileData *Source) {
    if (Source == this) return;
    // Only the bytes are copied; fileName_ is left as it was.
    if (Source)
        data_ = Source->data_;
    else
        Clear();
}

void TFileData::ReadData(ByteReader &Stream) {
    Clear();
    const auto Size = static_cast<int32_t>(Stream.ReadU32());
    if (Size > 0) data_ = Stream.ReadView(Size).toByteArray();
}

void TFileData::WriteData(ByteWriter &Stream) const {
    // An empty object writes nothing, not even a zero size.
    if (!HasData()) return;
    Stream.WriteU32(static_cast<uint32_t>(data_.size()));
    Stream.WriteBuffer(data_);
}
