/*
 * Reads a .docx package back into a DocxDocument. Read opens the zip with libzip, lists every part
 * name, reads "word/document.xml" whole into memory and hands it to ParseDocumentXml. The parser
 * streams the XML once and uses a few flags for what it is inside: the current anchor (Shape), an
 * outline (InLine), a paragraph (InText) and a position axis. Each anchor element becomes one
 * shape, in document order. Every failure ends as an EPlatformError that names the file.
 */
#include "formats/DocxReader.h"

#include <memory>

#include <QFile>
#include <QXmlStreamReader>

#include <zip.h>

#include "platform/PlatformErrors.h"

namespace {
// A main part larger than this is no document of ours.
constexpr zip_uint64_t kMaxPartBytes = 256u << 20;

struct ZipClose {
    // zip_discard closes the archive without writing anything back.
    void operator()(zip_t *Zip) const { zip_discard(Zip); }
};
struct FileClose {
    void operator()(zip_file_t *File) const { zip_fclose(File); }
};

[[noreturn]] void Fail(const QString &Path, const QString &Why) {
    throw EPlatformError(
        QStringLiteral("The document %1 could not be read: %2.").arg(Path, Why).toStdString());
}

// Converts EMUs to points at 12700 per point, so 914400 EMU gives 72 pt; text that cannot be
// parsed gives 0.
double Points(QStringView Emu) {
    return Emu.toLongLong() / 12700.0;
}
DocxShape::Kind KindOf(QStringView Geometry) {
    if (Geometry == u"line") return DocxShape::Line;
    if (Geometry == u"roundRect") return DocxShape::RoundRect;
    if (Geometry == u"ellipse") return DocxShape::Ellipse;
    if (Geometry == u"diamond") return DocxShape::Diamond;
    // Any preset geometry not listed here, and an empty one, is read as a rectangle.
    return DocxShape::Rectangle;
}
} // namespace

namespace DocxReader {

DocxDocument ParseDocumentXml(const QByteArray &Xml) {
    DocxDocument Doc;
    Doc.Shapes.clear();
    QXmlStreamReader X(Xml);
    DocxShape *Shape = nullptr;
    bool TextBox = false, InLine = false, InText = false;
    enum { None, Horizontal, Vertical } Axis = None;
    QString Paragraph;
    while (!X.atEnd()) {
        const auto Token = X.readNext();
        const QStringView Name = X.name();
        if (Token == QXmlStreamReader::StartElement) {
            const QXmlStreamAttributes At = X.attributes();
            // An anchor starts a new shape; Shape points at the vector's last element and is used
            // only until the anchor ends, before the next emplace_back can move it.
            if (Name == u"anchor") {
                Doc.Shapes.emplace_back();
                Shape = &Doc.Shapes.back();
                TextBox = false;
            } else if (!Shape) {
                if (Name == u"pgSz") {
                    // Page values are in twips, 20 per point, so w:w="12240" gives 612 pt.
                    Doc.PageWidth = At.value("w:w").toDouble() / 20;
                    Doc.PageHeight = At.value("w:h").toDouble() / 20;
                    Doc.Landscape = At.value("w:orient") == u"landscape";
                } else if (Name == u"pgMar") {
                    Doc.TopMargin = At.value("w:top").toDouble() / 20;
                    Doc.BottomMargin = At.value("w:bottom").toDouble() / 20;
                    Doc.LeftMargin = At.value("w:left").toDouble() / 20;
                    Doc.RightMargin = At.value("w:right").toDouble() / 20;
                }
            } else if (Name == u"positionH") {
                Axis = Horizontal;
            } else if (Name == u"positionV") {
                Axis = Vertical;
            } else if (Name == u"posOffset") {
                // posOffset is applied to whichever position element encloses it; outside both,
                // the offset is read but ignored.
                const double V = Points(X.readElementText());
                if (Axis == Horizontal) Shape->Frame.moveLeft(V);
                if (Axis == Vertical) Shape->Frame.moveTop(V);
            } else if (Name == u"extent") {
                Shape->Frame.setWidth(Points(At.value("cx")));
                Shape->Frame.setHeight(Points(At.value("cy")));
            } else if (Name == u"cNvSpPr") {
                // The text-box flag comes before prstGeom in the shape, and only then does
                // prstGeom record TextBox instead of a geometry.
                TextBox = At.value("txBox") == u"1";
            } else if (Name == u"xfrm") {
                Shape->FlipX = At.value("flipH") == u"1";
                Shape->FlipY = At.value("flipV") == u"1";
            } else if (Name == u"prstGeom") {
                Shape->What = TextBox ? DocxShape::TextBox : KindOf(At.value("prst"));
            } else if (Name == u"ln") {
                InLine = true;
                // An outline without a "w" width counts as no visible line.
                Shape->LineVisible = At.hasAttribute("w");
                if (Shape->LineVisible) Shape->LineWeight = Points(At.value("w"));
            } else if (Name == u"noFill" && !InLine) {
                Shape->FillVisible = false;
            } else if (Name == u"srgbClr" && !InLine && !Shape->Shadow) {
                Shape->Fill = QColor(u'#' + At.value("val").toString());
            } else if (Name == u"outerShdw") {
                Shape->Shadow = true;
            } else if (Name == u"bodyPr") {
                Shape->MarginLeft = Points(At.value("lIns"));
                Shape->MarginTop = Points(At.value("tIns"));
                Shape->MarginRight = Points(At.value("rIns"));
                Shape->MarginBottom = Points(At.value("bIns"));
            } else if (Name == u"p") {
                InText = true;
                Paragraph.clear();
            } else if (InText && Name == u"t") {
                Paragraph += X.readElementText();
            } else if (InText && Name == u"tab") {
                Paragraph += '\t';
            } else if (InText && Name == u"rFonts") {
                Shape->FontName = At.value("w:ascii").toString();
            } else if (InText && Name == u"sz") {
                // The size is stored in half-points, so w:val="24" gives 12 pt.
                Shape->FontSize = At.value("w:val").toDouble() / 2;
            } else if (InText && Name == u"b") {
                Shape->Bold = true;
            } else if (InText && Name == u"i") {
                Shape->Italic = true;
            } else if (InText && Name == u"u") {
                Shape->Underline = true;
            } else if (InText && Name == u"jc") {
                const QStringView V = At.value("w:val");
                // "both" is justified text (3); any other or missing value means left (0).
                Shape->Alignment = V == u"center" ? 1 : V == u"right" ? 2 : V == u"both" ? 3 : 0;
            }
        } else if (Token == QXmlStreamReader::EndElement) {
            if (Name == u"anchor") {
                Shape = nullptr;
            } else if (Name == u"ln") {
                InLine = false;
            } else if (Name == u"p" && InText && Shape) {
                // A paragraph is kept only when it closes inside a shape, and text read before the
                // close is appended to it.
                Shape->Paragraphs << Paragraph;
                InText = false;
            } else if (Name == u"positionH" || Name == u"positionV") {
                Axis = None;
            }
        }
    }
    if (X.hasError()) throw EPlatformError(X.errorString().toStdString());
    // A box with one empty paragraph holds no text.
    for (DocxShape &S : Doc.Shapes)
        if (S.What != DocxShape::TextBox) S.Paragraphs.clear();
    return Doc;
}

// Every failure goes through Fail, which throws, so nothing after a failed check runs with a null
// handle.
Contents Read(const QString &Path) {
    int Error = 0;
    std::unique_ptr<zip_t, ZipClose> Zip(
        zip_open(QFile::encodeName(Path).constData(), ZIP_RDONLY, &Error));
    if (!Zip) {
        zip_error_t Reason;
        zip_error_init_with_code(&Reason, Error);
        const QString Why = QString::fromLocal8Bit(zip_error_strerror(&Reason));
        zip_error_fini(&Reason);
        Fail(Path, Why);
    }
    Contents Out;
    // Part names are collected before the main part is looked up, so the name list reflects the
    // whole archive.
    const zip_int64_t Count = zip_get_num_entries(Zip.get(), 0);
    for (zip_int64_t I = 0; I < Count; ++I)
        if (const char *Name = zip_get_name(Zip.get(), zip_uint64_t(I), ZIP_FL_ENC_GUESS))
            Out.Parts << QString::fromUtf8(Name);

    zip_stat_t Stat;
    zip_stat_init(&Stat);
    if (zip_stat(Zip.get(), "word/document.xml", 0, &Stat) < 0)
        Fail(Path, QStringLiteral("it has no main part"));
    // The size must be known and at most kMaxPartBytes (256 MiB) before a buffer of that size is
    // allocated.
    if (!(Stat.valid & ZIP_STAT_SIZE) || Stat.size > kMaxPartBytes)
        Fail(Path, QStringLiteral("its main part is too large"));
    std::unique_ptr<zip_file_t, FileClose> File(zip_fopen(Zip.get(), "word/document.xml", 0));
    if (!File) Fail(Path, QString::fromLocal8Bit(zip_strerror(Zip.get())));
    QByteArray Xml(qsizetype(Stat.size), Qt::Uninitialized);
    const zip_int64_t Got = zip_fread(File.get(), Xml.data(), Stat.size);
    // A short read, or a read error, counts as a damaged part.
    if (Got < 0 || zip_uint64_t(Got) != Stat.size)
        Fail(Path, QStringLiteral("its main part is damaged"));
    try {
        Out.Document = ParseDocumentXml(Xml);
    } catch (const EPlatformError &E) {
        Fail(Path, QString::fromUtf8(E.what()));
    }
    return Out;
}

} // namespace DocxReader
