#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include <QByteArray>
#include <QByteArrayView>

#include "platform/PlatformErrors.h"

// A read stream over bytes held in memory. Files are read whole and then parsed from memory:
// per-byte calls into an I/O device would cost more than the parsing itself on large charts.
// Reading past the end raises EReadError and leaves the position unchanged.
class ByteReader {
public:
    explicit ByteReader(QByteArrayView Bytes) : data_(Bytes.data()), size_(Bytes.size()) {}

    qsizetype Position() const { return pos_; }
    qsizetype Size() const { return size_; }
    qsizetype Remaining() const { return size_ - pos_; }

    void ReadBuffer(void *Dest, qsizetype Count) {
        Require(Count);
        if (Count > 0) std::memcpy(Dest, data_ + pos_, static_cast<size_t>(Count));
        pos_ += Count;
    }

    // A view of the next Count bytes; valid as long as the underlying bytes live.
    QByteArrayView ReadView(qsizetype Count) {
        Require(Count);
        QByteArrayView View(data_ + pos_, Count);
        pos_ += Count;
        return View;
    }

    uint8_t ReadU8() { return static_cast<uint8_t>(*ReadView(1).data()); }
    uint16_t ReadU16();
    int16_t ReadI16() { return static_cast<int16_t>(ReadU16()); }
    uint32_t ReadU32();

private:
    void Require(qsizetype Count) const {
        if (Count < 0 || Count > size_ - pos_) throw EReadError();
    }

    const char *data_;
    qsizetype size_;
    qsizetype pos_ = 0;
};
