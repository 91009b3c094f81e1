/*
 * Decodes stored node text by trying ASCII, then strict UTF-8, then Windows-1252 with one
 * character per byte. Encoding always produces UTF-8.
 */
#include "platform/NodeTextCodec.h"

#include <QStringDecoder>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; unassigned codes map to themselves.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsAscii(QByteArrayView Bytes) {
    for (char C : Bytes)
        if (static_cast<unsigned char>(C) >= 0x80) return false;
    return true;
}

} // namespace

QString DecodeNodeText(QByteArrayView Bytes) {
    // Bytes below 0x80 read the same in all three encodings, so the UTF-8 decoder is skipped.
    if (IsAscii(Bytes)) return QString::fromLatin1(Bytes);
    QStringDecoder Utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString Text = Utf8.decode(Bytes);
    // Any decoding error, including a sequence cut off at the end, sends all the bytes to the
    // single-byte path below.
    if (!Utf8.hasError()) return Text;
    // Each byte becomes one character, so the text has exactly as many characters as there are
    // bytes.
    Text.resize(Bytes.size());
    for (qsizetype I = 0; I < Bytes.size(); ++I) {
        const auto B = static_cast<unsigned char>(Bytes[I]);
        // Bytes 0x80..0x9F are looked up in the table at index B - 0x80; every other byte keeps
        // its own value as the code point.
        Text[I] = (B >= 0x80 && B < 0xA0) ? QChar(kCp1252High[B - 0x80]) : QChar(B);
    }
    return Text;
}

QByteArray EncodeNodeText(const QString &Text) {
    return Text.toUtf8();
}
