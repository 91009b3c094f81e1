/*
 * Builds an Office Open XML word-processing package from a DocxDocument. Write builds five parts
 * in memory: the content types, the package and document relationships, the styles, and the main
 * part from DocumentXml. It then stores them in a zip archive through libzip. DocumentXml places
 * the shapes as drawing objects anchored to the page, all in one body paragraph; each goes through
 * Anchor, which calls ShapeProperties and, for text boxes, TextContent. Drawing lengths pass
 * through Emu and page lengths through Twips, and every libzip failure throws EWriteError through
 * Fail.
 */
#include "formats/DocxWriter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <QFile>
#include <QXmlStreamWriter>

#include <zip.h>

#include "platform/PlatformErrors.h"

namespace {
// Namespace URIs of the WordprocessingML, drawing placement, DrawingML, Word 2010 shape and
// relationship vocabularies; DocumentXml declares them on the root as w, wp, a, wps and r.
const QString W = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString WP =
    QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing");
const QString A = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");
const QString WPS =
    QStringLiteral("http://schemas.microsoft.com/office/word/2010/wordprocessingShape");
const QString R =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// Lengths in EMU (12,700 to the point), in whole hundredths of a millimetre (360 EMU): a word
// processor that keeps lengths in those turns a line whose ends fall between them on its side.
qint64 Emu(double Points) {
    // Far beyond any page, and far from where the arithmetic would overflow.
    const double Kept = std::isfinite(Points) ? std::clamp(Points, -1e9, 1e9) : 0.0;
    // Rounds to the nearest multiple of 360 EMU: 10 pt is 127,000 EMU, 352.78 units of 360,
    // rounded to 353 and returned as 127,080. Infinite or NaN input gives 0.
    return qint64(std::llround(Kept * 12700 / 360)) * 360;
}
QString Twips(double Points) {
    // Page sizes and margins in twentieths of a point, rounded to the nearest: 612 pt gives
    // "12240".
    return QString::number(std::llround(Points * 20));
}
QString Hex(const QColor &C) {
    // Six upper-case hex digits, red then green then blue, with the alpha dropped: 255, 0, 128
    // gives "FF0080".
    return QStringLiteral("%1%2%3")
        .arg(C.red(), 2, 16, QChar('0'))
        .arg(C.green(), 2, 16, QChar('0'))
        .arg(C.blue(), 2, 16, QChar('0'))
        .toUpper();
}
// Preset geometry name; Rectangle, TextBox and any value outside the enum all reach the final
// return and get "rect".
QString Geometry(DocxShape::Kind K) {
    switch (K) {
    case DocxShape::Line:
        return QStringLiteral("line");
    case DocxShape::RoundRect:
        return QStringLiteral("roundRect");
    case DocxShape::Ellipse:
        return QStringLiteral("ellipse");
    case DocxShape::Diamond:
        return QStringLiteral("diamond");
    case DocxShape::Rectangle:
    case DocxShape::TextBox:
        break;
    }
    return QStringLiteral("rect");
}
QString Compound(int Style) {
    // Styles 2 to 5 pick a compound outline; every other value, 0 and 1 included, gives a single
    // line.
    switch (Style) {
    case 2:
        return QStringLiteral("dbl");
    case 3:
        return QStringLiteral("thinThick");
    case 4:
        return QStringLiteral("thickThin");
    case 5:
        return QStringLiteral("tri");
    default:
        return QStringLiteral("sng");
    }
}
QString Dash(int Style) {
    // Styles 2 to 8 pick a preset dash; any other value draws solid.
    switch (Style) {
    case 2:
        return QStringLiteral("sysDot");
    case 3:
        return QStringLiteral("sysDash");
    case 4:
        return QStringLiteral("dash");
    case 5:
        return QStringLiteral("dashDot");
    case 6:
        return QStringLiteral("lgDashDot");
    case 7:
        return QStringLiteral("lgDashDotDot");
    case 8:
        return QStringLiteral("lgDash");
    default:
        return QStringLiteral("solid");
    }
}
QString Justification(int Alignment) {
    // 1, 2 and 3 give centred, right and justified text; any other value is left aligned.
    switch (Alignment) {
    case 1:
        return QStringLiteral("center");
    case 2:
        return QStringLiteral("right");
    case 3:
        return QStringLiteral("both");
    default:
        return QStringLiteral("left");
    }
}

// Writes an empty element and puts the attributes on it. Keys carry their own prefix ("w:val") and
// are written as plain qualified names. The attributes have to follow writeEmptyElement before
// anything else is written.
void Element(QXmlStreamWriter &X, const QString &Ns, const QString &Name,
             std::initializer_list<std::pair<QString, QString>> Attributes = {}) {
    X.writeEmptyElement(Ns, Name);
    for (const auto &[Key, Value] : Attributes)
        X.writeAttribute(Key, Value);
}

// A solidFill holding a single srgbClr in the Hex form.
void SolidFill(QXmlStreamWriter &X, const QColor &C) {
    X.writeStartElement(A, "solidFill");
    Element(X, A, "srgbClr", {{"val", Hex(C)}});
    X.writeEndElement();
}

void ShapeProperties(QXmlStreamWriter &X, const DocxShape &S) {
    X.writeStartElement(WPS, "spPr");
    // The offset stays at 0,0 because the anchor's position elements place the shape on the page;
    // this transform carries only the size and the flips.
    X.writeStartElement(A, "xfrm");
    if (S.FlipX) X.writeAttribute("flipH", "1");
    if (S.FlipY) X.writeAttribute("flipV", "1");
    Element(X, A, "off", {{"x", "0"}, {"y", "0"}});
    Element(X, A, "ext",
            {{"cx", QString::number(Emu(S.Frame.width()))},
             {"cy", QString::number(Emu(S.Frame.height()))}});
    X.writeEndElement();
    X.writeStartElement(A, "prstGeom");
    X.writeAttribute("prst", Geometry(S.What));
    Element(X, A, "avLst");
    X.writeEndElement();
    // A line gets no fill element at all; every other kind gets its fill colour or noFill.
    if (S.What != DocxShape::Line) {
        if (S.FillVisible)
            SolidFill(X, S.Fill);
        else
            Element(X, A, "noFill");
    }
    X.writeStartElement(A, "ln");
    // A visible outline is always black. Its width in EMU comes from LineWeight, its compound type
    // from LineStyle and its dash from DashStyle.
    if (S.LineVisible) {
        X.writeAttribute("w", QString::number(Emu(S.LineWeight)));
        X.writeAttribute("cmpd", Compound(S.LineStyle));
        SolidFill(X, Qt::black);
        Element(X, A, "prstDash", {{"val", Dash(S.DashStyle)}});
    } else {
        Element(X, A, "noFill");
    }
    X.writeEndElement();
    if (S.Shadow) {
        // The direction is clockwise from the x axis in 60,000ths of a degree.
        const double Distance = std::hypot(S.ShadowX, S.ShadowY);
        // ShadowX 0 and ShadowY -2 give a distance of 2 pt, written as Emu(2) = 25,560. The angle
        // is -90°, moved to 270° and written as 16200000.
        double Degrees = std::atan2(S.ShadowY, S.ShadowX) * 180 / M_PI;
        if (Degrees < 0) Degrees += 360;
        // A hard-edged grey shadow with no blur that does not turn with the shape.
        X.writeStartElement(A, "effectLst");
        X.writeStartElement(A, "outerShdw");
        X.writeAttribute("blurRad", "0");
        X.writeAttribute("dist", QString::number(Emu(Distance)));
        X.writeAttribute("dir", QString::number(std::llround(Degrees * 60000)));
        X.writeAttribute("algn", "tl");
        X.writeAttribute("rotWithShape", "0");
        Element(X, A, "srgbClr", {{"val", "808080"}});
        X.writeEndElement();
        X.writeEndElement();
    }
    X.writeEndElement(); // spPr
}

// Text the XML can carry: control characters other than the tab have no place in it.
QString Printable(const QString &Text) {
    // A CR or LF inside a paragraph is dropped as well, so line breaks have to arrive as separate
    // Paragraphs.
    QString Out;
    Out.reserve(Text.size());
    for (const QChar C : Text)
        if (C.unicode() >= 0x20 || C == '\t') Out += C;
    return Out;
}

void RunProperties(QXmlStreamWriter &X, const DocxShape &S) {
    X.writeStartElement(W, "rPr");
    // The same font name is set for all three script ranges. sz counts half-points, so 10.5 pt
    // gives 21.
    Element(X, W, "rFonts",
            {{"w:ascii", S.FontName}, {"w:hAnsi", S.FontName}, {"w:cs", S.FontName}});
    if (S.Bold) Element(X, W, "b");
    if (S.Italic) Element(X, W, "i");
    if (S.SmallCaps) Element(X, W, "smallCaps");
    if (S.AllCaps) Element(X, W, "caps");
    Element(X, W, "sz", {{"w:val", QString::number(std::llround(S.FontSize * 2))}});
    if (S.Underline) Element(X, W, "u", {{"w:val", "single"}});
    X.writeEndElement();
}

void TextContent(QXmlStreamWriter &X, const DocxShape &S) {
    X.writeStartElement(WPS, "txbx");
    X.writeStartElement(W, "txbxContent");
    // With no paragraphs, one empty paragraph is written, so txbxContent always holds a paragraph.
    const QStringList Paragraphs = S.Paragraphs.isEmpty() ? QStringList{QString()} : S.Paragraphs;
    for (const QString &P : Paragraphs) {
        X.writeStartElement(W, "p");
        X.writeStartElement(W, "pPr");
        Element(X, W, "spacing",
                {{"w:before", "0"}, {"w:after", "0"}, {"w:line", "240"}, {"w:lineRule", "auto"}});
        Element(X, W, "jc", {{"w:val", Justification(S.Alignment)}});
        // Run properties inside pPr format the paragraph mark, giving it the same font and size as
        // the text.
        RunProperties(X, S);
        X.writeEndElement();
        // A tab becomes a w:tab element between pieces. "a\tb" writes t "a", tab, t "b"; a lone
        // "\t" splits into two empty pieces and writes only the tab. xml:space="preserve" keeps
        // leading and trailing spaces.
        const QStringList Pieces = Printable(P).split('\t');
        X.writeStartElement(W, "r");
        RunProperties(X, S);
        for (qsizetype I = 0; I < Pieces.size(); ++I) {
            if (I) Element(X, W, "tab");
            if (Pieces[I].isEmpty()) continue;
            X.writeStartElement(W, "t");
            X.writeAttribute("xml:space", "preserve");
            X.writeCharacters(Pieces[I]);
            X.writeEndElement();
        }
        X.writeEndElement(); // r
        X.writeEndElement(); // p
    }
    X.writeEndElement();
    X.writeEndElement();
}

void Anchor(QXmlStreamWriter &X, const DocxShape &S, int Id) {
    X.writeStartElement(W, "r");
    X.writeStartElement(W, "drawing");
    X.writeStartElement(WP, "anchor");
    for (const char *D : {"distT", "distB", "distL", "distR"})
        X.writeAttribute(D, "0");
    X.writeAttribute("simplePos", "0");
    // 1024 plus Id stacks each shape above those written before it. The same Id becomes the docPr
    // id and the number in the name.
    X.writeAttribute("relativeHeight", QString::number(1024 + Id));
    X.writeAttribute("behindDoc", "0");
    X.writeAttribute("locked", "0");
    X.writeAttribute("layoutInCell", "1");
    X.writeAttribute("allowOverlap", "1");
    Element(X, WP, "simplePos", {{"x", "0"}, {"y", "0"}});
    X.writeStartElement(WP, "positionH");
    // Both offsets are in EMU from the page's top-left corner, so the page margins do not move the
    // shape.
    X.writeAttribute("relativeFrom", "page");
    X.writeTextElement(WP, "posOffset", QString::number(Emu(S.Frame.left())));
    X.writeEndElement();
    X.writeStartElement(WP, "positionV");
    X.writeAttribute("relativeFrom", "page");
    X.writeTextElement(WP, "posOffset", QString::number(Emu(S.Frame.top())));
    X.writeEndElement();
    Element(X, WP, "extent",
            {{"cx", QString::number(Emu(S.Frame.width()))},
             {"cy", QString::number(Emu(S.Frame.height()))}});
    Element(X, WP, "effectExtent", {{"l", "0"}, {"t", "0"}, {"r", "0"}, {"b", "0"}});
    // With wrapNone, body text does not flow around the shape.
    Element(X, WP, "wrapNone");
    const QString Name = (S.What == DocxShape::TextBox ? QStringLiteral("Text Box %1")
                          : S.What == DocxShape::Line  ? QStringLiteral("Line %1")
                                                       : QStringLiteral("Shape %1"))
                             .arg(Id);
    Element(X, WP, "docPr", {{"id", QString::number(Id)}, {"name", Name}});
    Element(X, WP, "cNvGraphicFramePr");
    X.writeStartElement(A, "graphic");
    X.writeStartElement(A, "graphicData");
    X.writeAttribute("uri", WPS);
    X.writeStartElement(WPS, "wsp");
    // Lines are plain shapes, not connectors: a connector would be glued to the boxes near its
    // ends and rerouted by the word processor.
    if (S.What == DocxShape::TextBox)
        Element(X, WPS, "cNvSpPr", {{"txBox", "1"}});
    else
        Element(X, WPS, "cNvSpPr");
    ShapeProperties(X, S);
    // The text box content has to sit between spPr and bodyPr. Every kind gets a bodyPr with the
    // margins as insets, top anchoring and noAutofit, so the frame keeps its size whatever the
    // text.
    if (S.What == DocxShape::TextBox) TextContent(X, S);
    X.writeStartElement(WPS, "bodyPr");
    X.writeAttribute("rot", "0");
    X.writeAttribute("vert", "horz");
    X.writeAttribute("wrap", "square");
    X.writeAttribute("lIns", QString::number(Emu(S.MarginLeft)));
    X.writeAttribute("tIns", QString::number(Emu(S.MarginTop)));
    X.writeAttribute("rIns", QString::number(Emu(S.MarginRight)));
    X.writeAttribute("bIns", QString::number(Emu(S.MarginBottom)));
    X.writeAttribute("anchor", "t");
    X.writeAttribute("anchorCtr", "0");
    Element(X, A, "noAutofit");
    X.writeEndElement(); // bodyPr
    X.writeEndElement(); // wsp
    X.writeEndElement(); // graphicData
    X.writeEndElement(); // graphic
    X.writeEndElement(); // anchor
    X.writeEndElement(); // drawing
    X.writeEndElement(); // r
}

// Parts ending in "rels" or "xml" get a type by extension, and the main and styles parts get
// overrides. Each name listed here has to match a part that Write stores.
QByteArray ContentTypes() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" "
           "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
           "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
           "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
           "<Override PartName=\"/word/styles.xml\" ContentType=\"application/"
           "vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
           "</Types>";
}
// The package relationship that names word/document.xml as the main part.
QByteArray PackageRelations() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<Relationships "
           "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
           "2006/relationships/officeDocument\" Target=\"word/document.xml\"/>"
           "</Relationships>";
}
// Links the main part to styles.xml, relative to the word folder.
QByteArray DocumentRelations() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<Relationships "
           "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
           "2006/relationships/styles\" Target=\"styles.xml\"/>"
           "</Relationships>";
}
// Paragraphs without space around them, so that text boxes hold exactly their lines.
QByteArray Styles() {
    // Times New Roman at 12 pt (24 half-points) is the default for runs that set nothing.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<w:styles "
           "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
           "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Times New Roman\" "
           "w:hAnsi=\"Times New Roman\" w:cs=\"Times New Roman\"/><w:sz w:val=\"24\"/>"
           "</w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:before=\"0\" "
           "w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/></w:pPr></w:pPrDefault>"
           "</w:docDefaults>"
           "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\">"
           "<w:name w:val=\"Normal\"/></w:style>"
           "</w:styles>";
}

struct ZipDiscard {
    // zip_discard closes the archive without writing it, so an archive still open when Fail throws
    // leaves no file behind.
    void operator()(zip_t *Zip) const { zip_discard(Zip); }
};

[[noreturn]] void Fail(const QString &Path, const QString &Why) {
    // EWriteError carries the path and the reason in one sentence.
    throw EWriteError(
        QStringLiteral("The document %1 could not be written: %2.").arg(Path, Why).toStdString());
}
} // namespace

namespace DocxWriter {

QByteArray DocumentXml(const DocxDocument &Document) {
    QByteArray Out;
    QXmlStreamWriter X(&Out);
    // Namespaces declared before the first start element land on w:document and serve the whole
    // part.
    X.writeNamespace(W, "w");
    X.writeNamespace(WP, "wp");
    X.writeNamespace(A, "a");
    X.writeNamespace(WPS, "wps");
    X.writeNamespace(R, "r");
    X.writeStartDocument(QStringLiteral("1.0"), true);
    X.writeStartElement(W, "document");
    X.writeStartElement(W, "body");
    X.writeStartElement(W, "p");
    // Id counts only the shapes that are written, so ids run 1, 2, 3 without gaps even when
    // zero-length lines are dropped.
    int Id = 1;
    for (const DocxShape &S : Document.Shapes) {
        // A line from a point to itself shows nothing where the chart is drawn, but a word
        // processor marks it with a stray dash.
        if (S.What == DocxShape::Line && S.Frame.width() == 0 && S.Frame.height() == 0) continue;
        Anchor(X, S, Id++);
    }
    X.writeEndElement(); // p
    X.writeStartElement(W, "sectPr");
    // Width and height are written as given; Landscape only sets the orientation attribute and
    // does not swap them.
    Element(X, W, "pgSz",
            {{"w:w", Twips(Document.PageWidth)},
             {"w:h", Twips(Document.PageHeight)},
             {"w:orient", Document.Landscape ? "landscape" : "portrait"}});
    // Header, footer and gutter distances are always zero.
    Element(X, W, "pgMar",
            {{"w:top", Twips(Document.TopMargin)},
             {"w:right", Twips(Document.RightMargin)},
             {"w:bottom", Twips(Document.BottomMargin)},
             {"w:left", Twips(Document.LeftMargin)},
             {"w:header", "0"},
             {"w:footer", "0"},
             {"w:gutter", "0"}});
    X.writeEndElement(); // sectPr
    X.writeEndElement(); // body
    X.writeEndElement(); // document
    X.writeEndDocument();
    return Out;
}

void Write(const DocxDocument &Document, const QString &Path) {
    // Parts are added to the archive in this order. zip_source_buffer with freep 0 refers to each
    // buffer without copying it, so Parts has to outlive zip_close, which it does because it lasts
    // until the function returns.
    const std::vector<std::pair<const char *, QByteArray>> Parts{
        {"[Content_Types].xml", ContentTypes()},
        {"_rels/.rels", PackageRelations()},
        {"word/_rels/document.xml.rels", DocumentRelations()},
        {"word/styles.xml", Styles()},
        {"word/document.xml", DocumentXml(Document)},
    };
    int Error = 0;
    // libzip writes a temporary file beside the target and renames it when it closes, so a
    // document that was there survives a failure.
    std::unique_ptr<zip_t, ZipDiscard> Zip(
        zip_open(QFile::encodeName(Path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &Error));
    // On an open failure the libzip error code is turned into its message text before Fail throws.
    if (!Zip) {
        zip_error_t Reason;
        zip_error_init_with_code(&Reason, Error);
        const QString Why = QString::fromLocal8Bit(zip_error_strerror(&Reason));
        zip_error_fini(&Reason);
        Fail(Path, Why);
    }
    for (const auto &[Name, Data] : Parts) {
        zip_source_t *Source = zip_source_buffer(Zip.get(), Data.constData(), Data.size(), 0);
        // zip_file_add does not take the source when it fails, so the source is freed here. Fail
        // then throws, and the deleter discards the archive.
        if (!Source || zip_file_add(Zip.get(), Name, Source, ZIP_FL_ENC_UTF_8) < 0) {
            if (Source) zip_source_free(Source);
            Fail(Path, QString::fromLocal8Bit(zip_strerror(Zip.get())));
        }
    }
    // zip_close writes the package. On failure the handle is still open and the deleter discards
    // it; on success zip_close has freed it, so it is released instead.
    if (zip_close(Zip.get()) < 0) Fail(Path, QString::fromLocal8Bit(zip_strerror(Zip.get())));
    (void)Zip.release(); // closed: nothing left to discard
}

} // namespace DocxWriter
