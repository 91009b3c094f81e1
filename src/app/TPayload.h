#pragma once

#include <functional>

#include <QString>

#include "formats/TFileData.h"

// A file carried inside the program that can write itself to disk, so that the program then
// opens it like any other file.
class TPayload {
public:
    TPayload() = default;
    explicit TPayload(const QByteArray &Bytes) { fileData_.SetData(Bytes); }

    TFileData &FileData() { return fileData_; }
    const TFileData &FileData() const { return fileData_; }
    // Copies the other object's bytes; nullptr empties the payload.
    void SetFileData(const TFileData *Value) { fileData_.Assign(Value); }

    // Writes the file to FileName (replacing it), then raises OnExtract when assigned.
    void Extract(const QString &FileName);

    std::function<void(TPayload &Sender)> OnExtract;

private:
    TFileData fileData_;
};
