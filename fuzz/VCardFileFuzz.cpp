// Fuzz target for vCard files: any bytes are read as a contacts file. Reading never fails;
// what was read, written out and read again, gives the same cards (a card without a version
// comes back as 4.0, the version the writer puts on it).

#include <cstdint>
#include <cstdlib>

#include <QByteArray>

#include "formats/VCardFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
    const QByteArray Bytes(reinterpret_cast<const char *>(Data), static_cast<qsizetype>(Size));
    QList<VCardFile::Card> Cards = VCardFile::Parse(Bytes);
    for (VCardFile::Card &C : Cards)
        if (C.Version.isEmpty()) C.Version = QStringLiteral("4.0");
    if (VCardFile::Parse(VCardFile::Write(Cards)) != Cards) std::abort();
    for (const VCardFile::Card &C : Cards)
        for (const VCardFile::Property &P : C.Properties) {
            VCardFile::Components(P.Value);
            VCardFile::HasType(P, QStringLiteral("work"));
        }
    return 0;
}
