/*
 * Reads little-endian integers from the bytes ReadView hands out: bytes 34 12 give 0x1234.
 */
#include "platform/ByteReader.h"

uint16_t ByteReader::ReadU16() {
    const auto *P = reinterpret_cast<const uint8_t *>(ReadView(2).data());
    return static_cast<uint16_t>(P[0] | (P[1] << 8));
}

uint32_t ByteReader::ReadU32() {
    const auto *P = reinterpret_cast<const uint8_t *>(ReadView(4).data());
    return static_cast<uint32_t>(P[0]) | (static_cast<uint32_t>(P[1]) << 8) |
           (static_cast<uint32_t>(P[2]) << 16) | (static_cast<uint32_t>(P[3]) << 24);
}
