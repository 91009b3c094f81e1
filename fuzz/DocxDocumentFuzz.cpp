// Fuzz target for the main part of a word-processor document as our reader takes it: any
// bytes either parse into drawing objects or are refused with EPlatformError. What parsed is
// written again, and that must parse into the same number of drawing objects.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QByteArray>

#include "formats/DocxReader.h"
#include "formats/DocxWriter.h"
#include "platform/PlatformErrors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
    const QByteArray Xml(reinterpret_cast<const char *>(Data), qsizetype(Size));
    DocxDocument Document;
    try {
        Document = DocxReader::ParseDocumentXml(Xml);
    } catch (const EPlatformError &) {
        return 0;
    }
    size_t Drawn = 0;
    for (const DocxShape &S : Document.Shapes)
        if (S.What != DocxShape::Line || S.Frame.width() != 0 || S.Frame.height() != 0) ++Drawn;
    const DocxDocument Again = DocxReader::ParseDocumentXml(DocxWriter::DocumentXml(Document));
    if (Again.Shapes.size() != Drawn) {
        std::fprintf(stderr, "%zu drawing objects read back as %zu\n", Drawn, Again.Shapes.size());
        std::abort();
    }
    return 0;
}
