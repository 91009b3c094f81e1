#include "platform/ByteWriter.h"

void ByteWriter::WriteU16(uint16_t V) {
    const char B[2] = {static_cast<char>(V & 0xFF), static_cast<char>(V >> 8)};
    out_.append(B, 2);
}

void ByteWriter::WriteU32(uint32_t V) {
    const char B[4] = {static_cast<char>(V & 0xFF), static_cast<char>((V >> 8) & 0xFF),
                       static_cast<char>((V >> 16) & 0xFF), static_cast<char>(V >> 24)};
    out_.append(B, 4);
}
