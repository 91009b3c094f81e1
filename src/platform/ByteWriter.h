#pragma once

#include <cstdint>

#include <QByteArray>
#include <QByteArrayView>

// A write stream that appends little-endian values to a byte array in memory. Callers write a
// whole document here and hand the bytes to a file only when it is complete, so that a failure
// half-way never leaves a partial file behind.
class ByteWriter {
public:
    explicit ByteWriter(QByteArray &Target) : out_(Target) {}

    qsizetype Size() const { return out_.size(); }
    // Drops everything written after the given size (used to undo a failed write).
    void Truncate(qsizetype Size) { out_.truncate(Size); }

    void WriteBuffer(QByteArrayView Bytes) { Append(Bytes.data(), Bytes.size()); }
    void WriteU8(uint8_t V) { Append(&V, 1); }
    void WriteU16(uint16_t V);
    void WriteI16(int16_t V) { WriteU16(static_cast<uint16_t>(V)); }
    void WriteU32(uint32_t V);

private:
    // Grows the array (geometrically) and copies the bytes in. A chart file is written in
    // millions of small pieces, for which QByteArray::append's general insertion path costs
    // several times the copy itself.
    void Append(const void *Bytes, qsizetype Count);

    QByteArray &out_;
};
