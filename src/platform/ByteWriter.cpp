/*
 * Writes little-endian values into the target array. Each value is split into bytes, low byte
 * first, and copied in through Append, which grows the array and copies at the old end; for
 * example, 0x1234 is written as 0x34 then 0x12.
 */
#include "platform/ByteWriter.h"

#include <cstring>

void ByteWriter::Append(const void *Bytes, qsizetype Count) {
    // A count of zero or less adds nothing, so the resize never shrinks the array.
    if (Count <= 0) return;
    const qsizetype Old = out_.size();
    out_.resize(Old + Count);
    std::memcpy(out_.data() + Old, Bytes, static_cast<size_t>(Count));
}

void ByteWriter::WriteU16(uint16_t V) {
    const char B[2] = {static_cast<char>(V & 0xFF), static_cast<char>(V >> 8)};
    Append(B, 2);
}

void ByteWriter::WriteU32(uint32_t V) {
    const char B[4] = {static_cast<char>(V & 0xFF), static_cast<char>((V >> 8) & 0xFF),
                       static_cast<char>((V >> 16) & 0xFF), static_cast<char>(V >> 24)};
    Append(B, 4);
}
