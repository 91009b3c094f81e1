#include "formats/TFileData.h"

#include <QFile>
#include <QFileInfo>

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/PlatformErrors.h"

namespace {
std::string Quoted(const QString &FileName) {
    return "\"" + FileName.toStdString() + "\"";
}
} // namespace

void TFileData::SetData(int Size, const char *Bytes) {
    Clear();
    if (Size > 0) data_ = QByteArray(Bytes, Size);
}

void TFileData::LoadFromFile(const QString &FileName) {
    Clear();
    fileName_ = QFileInfo(FileName).fileName();
    QFile File(FileName);
    if (!File.exists()) return;
    if (!File.open(QIODevice::ReadOnly))
        throw EPlatformError("Cannot open file " + Quoted(FileName) + ". " +
                             File.errorString().toStdString());
    data_ = File.readAll();
    if (File.error() != QFileDevice::NoError) {
        Clear();
        throw EReadError();
    }
}

void TFileData::SaveToFile(const QString &FileName) const {
    QFile File(FileName);
    if (File.exists() && !File.remove())
        throw EPlatformError("Cannot create file " + Quoted(FileName) + ". " +
                             File.errorString().toStdString());
    if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EPlatformError("Cannot create file " + Quoted(FileName) + ". " +
                             File.errorString().toStdString());
    if (File.write(data_) != data_.size() || !File.flush())
        throw EPlatformError("Cannot write file " + Quoted(FileName) + ". " +
                             File.errorString().toStdString());
}

void TFileData::Assign(const TFileData *Source) {
    if (Source == this) return;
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
    if (!HasData()) return;
    Stream.WriteU32(static_cast<uint32_t>(data_.size()));
    Stream.WriteBuffer(data_);
}
