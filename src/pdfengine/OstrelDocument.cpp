/*
 * Keeps one PDF engine document in memory and turns it into PDF bytes. The caller sets strings,
 * fills next_ through InitializePage and drives Action: begin, then for each page a start, its
 * pictures and an end, then the end of the document, then a size query or a file write. Pages only
 * pile up in pages_ until Build plays them all through one QPdfWriter and appends the information
 * dictionary. Each failure goes through Fail: a type 1 message and a result of 1.
 */
#include "pdfengine/OstrelDocument.h"

#include <cstring>

#include <QBuffer>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QSaveFile>

#include "pdfengine/PdfDocumentInfo.h"

namespace {

// Reads four bytes at Offset as a little-endian signed integer: bytes 10 00 00 00 give 16, bytes
// FF FF FF FF give -1. The record must hold Offset + 4 bytes.
int32_t Int32At(const unsigned char *Record, int Offset) {
    uint32_t V = 0;
    for (int I = 3; I >= 0; --I)
        V = (V << 8) | Record[Offset + I];
    return static_cast<int32_t>(V);
}

// A resolution of zero or below would divide by zero when Build turns pixels into points, so it
// becomes 72.
int OrDefault(int Value) {
    return Value > 0 ? Value : 72;
}

// The properties' ids for the document information.
enum {
    spAuthor = 1,
    spCreated = 2,
    spModified = 3,
    spProducer = 4,
    spTitle = 5,
    spSubject = 6,
    spKeywords = 7
};

} // namespace

OstrelDocument::OstrelDocument(OstrelCallback Callback, void *Component)
    : callback_(Callback), component_(Component) {}

// A null text stores an empty string, which WithDocumentInfo then leaves out of the dictionary.
void OstrelDocument::SetString(int Id, const char *Text) {
    strings_[Id] = Text ? QString::fromUtf8(Text) : QString();
}

QString OstrelDocument::String(int Id) const {
    const auto It = strings_.find(Id);
    return It == strings_.end() ? QString() : It->second;
}

// Only the first 20 bytes are read; a null record keeps the previous set-up. The settings wait in
// next_ until the start-page action copies them.
void OstrelDocument::InitializePage(const unsigned char *Record) {
    if (!Record) return;
    next_ = Page{};
    next_.Width = Int32At(Record, 0);
    next_.Height = Int32At(Record, 4);
    next_.XRes = OrDefault(Int32At(Record, 8));
    next_.YRes = OrDefault(Int32At(Record, 12));
    next_.Rotation = Int32At(Record, 16);
}

int OstrelDocument::Fail(const QString &Message) {
    if (callback_) callback_(component_, 1, 0, Message.toUtf8().constData());
    return 1;
}

int OstrelDocument::Action(int Code, void *Argument, void *Data) {
    switch (Code) {
    case OstrelBeginDocument:
        return Begin(static_cast<const char *>(Data));
    case OstrelEndDocument:
        return Build();
    case OstrelStartPage:
        if (!begun_) return Fail(QStringLiteral("No document was begun."));
        // Each start copies next_ as it stands, so pages without a new InitializePage between them
        // get the same size.
        pages_.push_back(next_);
        pageOpen_ = true;
        return 0;
    case OstrelEndPage:
        pageOpen_ = false;
        return 0;
    case OstrelDocumentSize:
        // A null Argument asks only for the size; the caller then passes a buffer of at least that
        // many bytes. Before Build the size is 0.
        if (Argument && !pdf_.isEmpty())
            std::memcpy(Argument, pdf_.constData(), size_t(pdf_.size()));
        return static_cast<int>(pdf_.size());
    case OstrelWriteFile:
        return Write(static_cast<const char *>(Data));
    case OstrelCloseDocument:
        // Strings and integers survive a close, so the next document keeps the same settings.
        begun_ = pageOpen_ = false;
        pages_.clear();
        pdf_.clear();
        return 0;
    case OstrelDrawMetafile: {
        const auto *Picture = static_cast<const OstrelPicture *>(Argument);
        const auto *Record = static_cast<const unsigned char *>(Data);
        // A zero-size picture with null data is accepted; it is stored empty and skipped in Build
        // as a null picture.
        if (!pageOpen_ || !Picture || !Record || (Picture->Size && !Picture->Data))
            return Fail(QStringLiteral("A page picture arrived outside a page."));
        Page::Picture P;
        P.Data = QByteArray(Picture->Data, Picture->Size);
        P.X = Int32At(Record, 8);
        P.Y = Int32At(Record, 12);
        P.XRes = Int32At(Record, 24);
        P.YRes = Int32At(Record, 28);
        pages_.back().Pictures.push_back(std::move(P));
        return 0;
    }
    default:
        // Input files and text records are not read by this engine.
        return Fail(QStringLiteral("Action %1 is not supported.").arg(Code));
    }
}

int OstrelDocument::Begin(const char *FileName) {
    if (begun_) return Fail(QStringLiteral("A document is already begun."));
    if (FileName) {
        // The file is written at the end; a file that cannot be written is refused now, before
        // the caller draws a single page.
        QFile Probe(QString::fromUtf8(FileName));
        // Opening for read and write creates a missing file, so a file that did not exist is
        // removed again and the probe leaves nothing behind.
        const bool Existed = Probe.exists();
        if (!Probe.open(QIODevice::ReadWrite))
            return Fail(QStringLiteral("Cannot write \"%1\": %2")
                            .arg(Probe.fileName(), Probe.errorString()));
        Probe.close();
        if (!Existed) Probe.remove();
    }
    begun_ = true;
    pages_.clear();
    pdf_.clear();
    return 0;
}

int OstrelDocument::Build() {
    if (!begun_) return Fail(QStringLiteral("No document was begun."));
    QBuffer Buffer(&pdf_);
    Buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter Writer(&Buffer);
        // One resolution for the whole document (it is fixed once painting starts): that of
        // the recorded pictures, so that their texts play back at the size they were laid out
        // in. Each page's pictures are scaled from the page's own resolution.
        const int WriterDpi = QPicture().logicalDpiY();
        Writer.setResolution(WriterDpi);
        Writer.setTitle(String(spTitle));
        Writer.setCreator(String(spProducer));
        QPainter Painter;
        bool First = true;
        for (const Page &P : pages_) {
            // The page's pixels at its own resolution give its size.
            const QSizeF Points(P.Width * 72.0 / P.XRes, P.Height * 72.0 / P.YRes);
            Writer.setPageSize(
                QPageSize(Points, QPageSize::Point, QString(), QPageSize::ExactMatch));
            Writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            // The painter begins only after the first page's size is set; each later page is
            // opened by newPage after its own size.
            if (First) {
                if (!Painter.begin(&Writer)) return Fail(QStringLiteral("Cannot start the PDF."));
                First = false;
            } else {
                Writer.newPage();
            }
            for (const Page::Picture &Pic : P.Pictures) {
                QPicture Picture;
                Picture.setData(Pic.Data.constData(), uint(Pic.Data.size()));
                if (Picture.isNull()) continue;
                Painter.save();
                // Picture coordinates are page pixels; scaling by WriterDpi over the page's
                // resolution maps them to writer units, so a page at 200 pixels per inch under a
                // writer at 100 is drawn at half size.
                Painter.scale(double(WriterDpi) / P.XRes, double(WriterDpi) / P.YRes);
                Painter.drawPicture(QPointF(Pic.X, Pic.Y), Picture);
                Painter.restore();
            }
        }
        // A document without pages still gets one empty page.
        if (First && !Painter.begin(&Writer)) return Fail(QStringLiteral("Cannot start the PDF."));
        Painter.end();
    }
    // Appended to the finished bytes, so the dictionary also carries author, dates, subject and
    // keywords, which the writer is not given.
    pdf_ = WithDocumentInfo(pdf_, {{"Author", String(spAuthor)},
                                   {"CreationDate", String(spCreated)},
                                   {"ModDate", String(spModified)},
                                   {"Producer", String(spProducer)},
                                   {"Title", String(spTitle)},
                                   {"Subject", String(spSubject)},
                                   {"Keywords", String(spKeywords)}});
    return 0;
}

int OstrelDocument::Write(const char *FileName) {
    if (!FileName) return Fail(QStringLiteral("No file name."));
    if (pdf_.isEmpty()) return Fail(QStringLiteral("The document was not finished."));
    QSaveFile File(QString::fromUtf8(FileName));
    // QSaveFile replaces the target only on commit, so an existing file is kept when any step
    // fails.
    if (!File.open(QIODevice::WriteOnly) || File.write(pdf_) != pdf_.size() || !File.commit())
        return Fail(
            QStringLiteral("Cannot write \"%1\": %2").arg(File.fileName(), File.errorString()));
    return 0;
}
