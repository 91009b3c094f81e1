// Fuzz target for the HR staff export: arbitrary bytes are read as a file, and every record is
// checked against the one-line field reader; each record the writer accepts must read back the
// same. The records are then imported into a chart, which must hold one box per record and,
// whatever the managers say (cycles, missing ones, repeated keys), save and lay out.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QByteArray>
#include <QGuiApplication>

#include "FuzzGuiApplication.h"
#include "chart/model/TdxOcChart.h"
#include "external/OrgHRCreate.h"
#include "formats/OrgHRText.h"
#include "platform/ByteWriter.h"
#include "platform/PlatformErrors.h"

namespace {

[[noreturn]] void Fail(const char *What, const QByteArray &Detail) {
    std::fprintf(stderr, "%s\n%s\n", What, Detail.toHex(' ').constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int * /*Argc*/, char ***Argv) {
    StartFuzzGuiApplication(Argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
    const QByteArray Bytes(reinterpret_cast<const char *>(Data), static_cast<qsizetype>(Size));
    const OrgHRLines Lines = ReadOrgHRText(Bytes);
    for (const OrgHRRecord &R : Lines.Records) {
        QByteArray Line;
        try {
            Line = WriteOrgHRLine(R);
        } catch (const EWriteError &) {
            continue;
        }
        if (!IsOrgHRLine(Line)) Fail("a written line has no fields", Line);
        const OrgHRLines Back = ReadOrgHRText(Line);
        if (Back.Records.size() != 1 || !(Back.Records[0] == R))
            Fail("a written record reads back differently", Line);
        if (GetOrgHRField(Line, 3) != R.Name) Fail("the field reader disagrees", Line);
    }

    TdxOcChart Chart;
    const OrgHRResult Result = OrgHRCreate(Chart, Lines);
    if (Result.Boxes != static_cast<int>(Lines.Records.size()) || Chart.Count() != Result.Boxes)
        Fail("a person was lost", Bytes);
    if (Chart.Selected() != nullptr) Fail("a box is selected after the import", Bytes);
    QByteArray Stream;
    ByteWriter Writer(Stream);
    try {
        Chart.SaveToStream(Writer);
    } catch (const EPlatformError &) {
        // A text too long for a chart file is refused by the stream, not by the import.
    }
    (void)Chart.ChartWidth();
    (void)Chart.ChartHeight();
    return 0;
}
