// Fuzz target for the suite's data files: any bytes are read as a file of records. Reading
// never fails; every value must be text of the line it came from, so a record written back and
// read again gives the same values whenever no value holds a marker or a line break.

#include <cstdint>
#include <cstdlib>

#include <QByteArray>

#include "formats/SuiteDataFile.h"

namespace {
bool Plain(const SuiteDataFile::Record &R) {
    for (const QString &V : R)
        if (V.contains(QChar(28)) || V.contains(QChar('\n')) || V.contains(QChar('\r')))
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
    const QByteArray Bytes(reinterpret_cast<const char *>(Data), static_cast<qsizetype>(Size));
    const QList<SuiteDataFile::Record> Records = SuiteDataFile::Parse(Bytes);
    if (Records.size() > Bytes.size()) std::abort(); // at most one record a line
    for (const SuiteDataFile::Record &R : Records) {
        if (!Plain(R)) continue;
        const QList<SuiteDataFile::Record> Again = SuiteDataFile::Parse(SuiteDataFile::Write({R}));
        if (Again.size() != 1 || Again[0] != R) std::abort();
    }
    return 0;
}
