#pragma once

#include <QByteArray>
#include <QString>

class ByteReader;
class ByteWriter;

// The whole contents of one file carried inside the program, with the name part of the file it
// was last loaded from. Its stored form ("Data") is the size as a 32-bit little-endian integer
// followed by exactly that many bytes, and is written only when the object holds data.
class TFileData {
public:
    void Clear() { data_.clear(); }
    // Copies Size bytes; a Size of 0 or less leaves the object empty.
    void SetData(int Size, const char *Bytes);
    void SetData(const QByteArray &Bytes) { data_ = Bytes; }
    bool IsEmpty() const { return data_.isEmpty(); }
    bool HasData() const { return !data_.isEmpty(); }
    int Size() const { return static_cast<int>(data_.size()); }
    const QByteArray &Data() const { return data_; }
    const QString &FileName() const { return fileName_; }

    // Empties the object and reads the file when it exists; the name part of FileName is kept
    // even when the file does not exist.
    void LoadFromFile(const QString &FileName);
    // Replaces FileName with exactly the held bytes, through a temporary file: a failure raises
    // EPlatformError and leaves the previous file as it was.
    void SaveToFile(const QString &FileName) const;
    // Copies the other object's bytes; nullptr empties this one.
    void Assign(const TFileData *Source);

    // Whether the "Data" property is stored at all.
    bool ShouldStoreData() const { return HasData(); }
    void ReadData(ByteReader &Stream);
    void WriteData(ByteWriter &Stream) const;

private:
    QByteArray data_;
    QString fileName_;
};
