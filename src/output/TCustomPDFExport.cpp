/*
 * Drives a PDF engine loaded from a shared library at run time. BeginDoc loads the library once,
 * creates an engine document with Callback as its message hook and sends every setting. StartPage
 * hands the engine a page record, each page is drawn into a QPicture through Canvas(), and EndPage
 * passes the picture's bytes with a resolution record. EndDoc ends, stores or writes the document
 * and then finalizes it. Scope guards close the canvas and the engine document on failure paths as
 * well.
 */
#include "output/TCustomPDFExport.h"

#include <QDesktopServices>
#include <QPainter>
#include <QPicture>
#include <QUrl>

#include "platform/PlatformErrors.h"
#include "platform/ScopeGuard.h"

namespace {

// Writes Value little-endian into the four bytes at Offset: 0x01020304 becomes 04 03 02 01, and a
// negative value goes in as its two's-complement bytes.
void PutInt32(unsigned char *Record, int Offset, int32_t Value) {
    const auto V = static_cast<uint32_t>(Value);
    for (int I = 0; I < 4; ++I)
        Record[Offset + I] = static_cast<unsigned char>(V >> (8 * I));
}

[[noreturn]] void Fail(const QString &Text) {
    throw EPlatformError(Text.toStdString());
}

// Only the date part is used: month 3 and day 5 become "03" and "05" after "D:" and the year, and
// the time of day is dropped.
QByteArray DateText(const QDateTime &Time) {
    const QDate D = Time.date();
    return QStringLiteral("D:%1%2%3")
        .arg(D.year())
        .arg(D.month(), 2, 10, QLatin1Char('0'))
        .arg(D.day(), 2, 10, QLatin1Char('0'))
        .toUtf8();
}

} // namespace

TCustomPDFExport::TCustomPDFExport(const QString &LibraryName) : library_(LibraryName) {}

// The painter is destroyed before the picture it records into, and a document that is still open
// is finalized.
TCustomPDFExport::~TCustomPDFExport() {
    canvas_.reset();
    picture_.reset();
    if (loaded_ && document_) engine_.Finalize(document_);
    // The library stays mapped: pictures and fonts of this process may still refer to it.
}

QString TCustomPDFExport::LibraryFileName() const {
    return QStringLiteral("lib%1.so").arg(library_.fileName());
}

// The values are written as 32-bit little-endian fields at offsets 0 to 20, and the thumbnail flag
// goes in byte 32; every other byte stays zero from R{}.
TCustomPDFExport::PageRecord TCustomPDFExport::MakePageRecord(int Width, int Height, int XRes,
                                                              int YRes, int Rotation,
                                                              bool Thumbnails, uint32_t Colour) {
    PageRecord R{};
    PutInt32(R.data(), 0, Width);
    PutInt32(R.data(), 4, Height);
    PutInt32(R.data(), 8, XRes);
    PutInt32(R.data(), 12, YRes);
    PutInt32(R.data(), 16, Rotation);
    PutInt32(R.data(), 20, static_cast<int32_t>(Colour));
    R[32] = Thumbnails ? 1 : 0;
    return R;
}

// Only the two resolutions, at offsets 24 and 28, are set; the rest of the record stays zero.
TCustomPDFExport::MetafileRecord TCustomPDFExport::MakeMetafileRecord(int XRes, int YRes) {
    MetafileRecord R{};
    PutInt32(R.data(), 24, XRes);
    PutInt32(R.data(), 28, YRes);
    return R;
}

void TCustomPDFExport::LoadEngine() {
    // Loading happens once per object; after a failure loaded_ stays false, so the next BeginDoc
    // tries again.
    if (loaded_) return;
    const QString Name = LibraryFileName();
    if (!library_.load())
        Fail(QStringLiteral("DLL \"%1\" was not found. PDF Export is not possible.").arg(Name));
    Engine E;
    E.Initialize = reinterpret_cast<OstrelInitializeFn>(library_.resolve("Ostrel_Initialize"));
    E.Finalize = reinterpret_cast<OstrelFinalizeFn>(library_.resolve("Ostrel_Finalize"));
    E.SetIProp = reinterpret_cast<OstrelSetIPropFn>(library_.resolve("Ostrel_SetIProp"));
    E.SetSProp = reinterpret_cast<OstrelSetSPropFn>(library_.resolve("Ostrel_SetSProp"));
    E.Action = reinterpret_cast<OstrelActionFn>(library_.resolve("Ostrel_Action"));
    E.InitializePage =
        reinterpret_cast<OstrelInitializePageFn>(library_.resolve("Ostrel_InitializePage"));
    E.ProcessPDF = reinterpret_cast<void *>(library_.resolve("Ostrel_ProcessPDF"));
    // The library must also export this symbol; of the entries looked up, only ProcessPDF may be
    // missing.
    const bool Marked = library_.resolve("_Ostrel_Quorvex") != nullptr;
    if (!E.Initialize || !E.Finalize || !E.SetIProp || !E.SetSProp || !E.Action ||
        !E.InitializePage || !Marked) {
        library_.unload();
        Fail(QStringLiteral("DLL \"%1\" is not compatible. PDF Export is not possible.").arg(Name));
    }
    engine_ = E;
    loaded_ = true;
}

int TCustomPDFExport::Action(int Code, void *Argument, void *Data) {
    return engine_.Action(document_, Code, Argument, Data);
}

// Called by the engine from inside its own frames: nothing may be thrown from here.
int TCustomPDFExport::Callback(void *Component, int Type, int Value, const char *Text) {
    // Component is the this pointer that BeginDoc handed to Initialize; when it is null, the
    // callback answers 0.
    auto *Self = static_cast<TCustomPDFExport *>(Component);
    if (!Self) return 0;
    try {
        const QString Message = Text ? QString::fromUtf8(Text) : QString();
        switch (Type) {
        // Type 1 keeps the engine's message in lastMessage_, which EndPage and EndDoc raise when
        // an action fails.
        case 1:
            Self->lastMessage_ = Message;
            if (Self->OnError) Self->OnError(Message);
            return 0;
        case 2:
            Self->inputPages_ = Value;
            return 0;
        case 3:
            // Type 3 asks whether to stop: any read mode is refused with 1, and otherwise Aborted
            // decides.
            if (Self->PDFReadMode != 0) {
                Self->lastMessage_ = QStringLiteral("PDF Import is not supported");
                if (Self->OnError) Self->OnError(Self->lastMessage_);
                return 1;
            }
            return Self->Aborted ? 1 : 0;
        case 4: {
            // Type 4 lets OnMergeText change the text in place and sends the result back to the
            // engine as string property 15.
            QString Merged = Message;
            if (Self->OnMergeText) Self->OnMergeText(Merged);
            Self->engine_.SetSProp(Self->document_, 15, Merged.toUtf8().constData());
            return 0;
        }
        default:
            return 0;
        }
    } catch (...) {
        // Any exception thrown by a handler becomes 1 here instead of unwinding through the
        // engine's frames.
        return 1;
    }
}

bool TCustomPDFExport::PageSetup(int, PageRecord &, int, int) {
    return false;
}

void TCustomPDFExport::BeginDoc() {
    xRes_ = yRes_ = 72;
    // A target is required unless the engine only reads: a file name, memory mode, or both.
    if (Filename.isEmpty() && !InMemoryMode && PDFReadMode == 0)
        Fail(QStringLiteral("No filename or InMemoryMode was specified!"));
    if (!inDocument_) {
        LoadEngine();
        // A document left from an earlier run is finalized first, so each object holds at most
        // one.
        if (document_) {
            engine_.Finalize(document_);
            document_ = nullptr;
        }
        // this is passed as the component pointer and comes back as Component in Callback.
        document_ = engine_.Initialize(0, 0, 0, 1, &TCustomPDFExport::Callback, this);
        if (!document_) Fail(QStringLiteral("Initialization of PDF Engine failed"));
    }
    pageCount_ = 0;
    if (OnUpdateGauge) OnUpdateGauge(0);
    if (BeforeBeginDoc) BeforeBeginDoc();

    // Every setting is sent on each BeginDoc, changed or not; in read mode property 8 is forced to
    // 2, and only the lowest bit of ExtraMessages is passed.
    const std::pair<int, int> Integers[] = {{1, EncodeStreamMethod},
                                            {2, CompressStreamMethod},
                                            {3, PageMode},
                                            {14, ZoomMode},
                                            {4, FontMode},
                                            {6, ConvertJPEGData},
                                            {7, Encryption},
                                            {15, Security},
                                            {12, JPEGQuality},
                                            {25, CreateThumbnails ? 1 : 0},
                                            {26, Modes},
                                            {27, Options},
                                            {9, PDFReadMode},
                                            {8, PDFReadMode != 0 ? 2 : InputfileMode},
                                            {21, ExtraMessages & 1}};
    for (const auto &[Id, Value] : Integers)
        engine_.SetIProp(document_, Id, Value);
    const std::pair<int, QByteArray> Strings[] = {
        {1, Info.Author.toUtf8()},   {2, DateText(Info.Date)},
        {3, DateText(Info.ModDate)}, {4, Info.Producer.toUtf8()},
        {5, Info.Title.toUtf8()},    {6, Info.Subject.toUtf8()},
        {7, Info.Keywords.toUtf8()}, {9, ExcludedFonts.join(u'\n').toUtf8()},
        {11, UserPassword.toUtf8()}, {10, OwnerPassword.toUtf8()},
        {12, InputFile.toUtf8()},    {14, MergeStart.toUtf8()}};
    for (const auto &[Id, Value] : Strings)
        engine_.SetSProp(document_, Id, Value.constData());
    engine_.SetIProp(document_, 10, 200);

    // Action takes a non-const pointer, hence the local copy; in memory mode no file name goes
    // with BeginDocument.
    QByteArray File = Filename.toUtf8();
    if (Action(OstrelBeginDocument, nullptr, InMemoryMode ? nullptr : File.data()) != 0)
        Fail(QStringLiteral("Error in BeginDoc!"));
    PageRecord Record{};
    // The resolutions go as yRes_ then xRes_ to match PageSetup's YRes, XRes order; both are 72 at
    // this point.
    const bool NeedsSetup = PageSetup(-1, Record, yRes_, xRes_);
    inDocument_ = true;
    // The page canvas records pictures in page pixels; no reference device is needed for it.
    if (AfterBeginDoc) AfterBeginDoc();
    if (NeedsSetup) engine_.InitializePage(document_, 0, Record.data());
}

void TCustomPDFExport::StartPage(int Width, int Height, int XRes, int YRes, int Rotation) {
    if (!inDocument_) Fail(QStringLiteral("StartPage is only allowed within StartDoc and EndDoc!"));
    xRes_ = XRes ? XRes : 72;
    yRes_ = YRes ? YRes : 72;
    pageWidth_ = Width;
    pageHeight_ = Height;
    pageRecord_ = MakePageRecord(Width, Height, xRes_, yRes_, Rotation, CreateThumbnails);
    engine_.InitializePage(document_, 0, pageRecord_.data());
    ++pageCount_;
    Action(OstrelStartPage);
    // A canvas left from an earlier page is dropped, so Canvas() makes a new picture sized to this
    // page.
    ClosePageCanvas();
}

QPainter &TCustomPDFExport::Canvas() {
    if (!canvas_) {
        picture_ = std::make_unique<QPicture>();
        picture_->setBoundingRect(QRect(0, 0, pageWidth_, pageHeight_));
        canvas_ = std::make_unique<QPainter>(picture_.get());
        canvas_->setBrush(Qt::NoBrush);
    }
    return *canvas_;
}

void TCustomPDFExport::ClosePageCanvas() {
    canvas_.reset();
    picture_.reset();
}

void TCustomPDFExport::EndPage() {
    // The guard closes the canvas and ends the page in the engine even when nothing was drawn or a
    // step below throws.
    const ScopeGuard Finally([this] {
        ClosePageCanvas();
        Action(OstrelEndPage);
    });
    if (!canvas_) return;
    // The painter is ended before the data is read, so the picture holds every recorded command.
    canvas_->end();
    const QByteArray Data(picture_->data(), picture_->size());
    OstrelPicture Picture{static_cast<uint32_t>(Data.size()), Data.constData()};
    MetafileRecord Record = MakeMetafileRecord(xRes_, yRes_);
    if (Action(OstrelDrawMetafile, &Picture, Record.data()) != 0)
        Fail(lastMessage_.isEmpty() ? QStringLiteral("Error in EndPage!") : lastMessage_);
}

void TCustomPDFExport::EndDoc() {
    // Outside a document, including after a BeginDoc that failed, EndDoc does nothing.
    if (!inDocument_ || !document_) return;
    if (BeforeEndDoc) BeforeEndDoc();
    // A document that could not be finished or written is reported, not passed off as done.
    auto Check = [this](int Result) {
        if (Result != 0)
            Fail(lastMessage_.isEmpty() ? QStringLiteral("Error in EndDoc!") : lastMessage_);
    };
    bool Written = false;
    {
        // Whether or not the checks below throw, the document is closed and finalized and the
        // resolutions go back to 72, ready for another BeginDoc.
        const ScopeGuard Close([this] {
            Action(OstrelCloseDocument);
            inDocument_ = false;
            ClosePageCanvas();
            engine_.Finalize(document_);
            document_ = nullptr;
            xRes_ = yRes_ = 72;
        });
        Check(Action(OstrelEndDocument));
        if (InMemoryMode) {
            // The first call returns the size, and the second, given the buffer, fills it; a size
            // of 0 or less leaves MemoryStream empty.
            const int Size = Action(OstrelDocumentSize);
            MemoryStream = QByteArray(std::max(0, Size), '\0');
            if (Size > 0) Action(OstrelDocumentSize, MemoryStream.data());
        }
        // Memory mode and a file name may both be set; the document is then written to the file as
        // well.
        if (!Filename.isEmpty()) {
            QByteArray File = Filename.toUtf8();
            Check(Action(OstrelWriteFile, nullptr, File.data()));
            Written = true;
        }
    }
    // AfterEndDoc and the launch run only when no check threw, and the file is opened only when it
    // was written.
    if (AfterEndDoc) AfterEndDoc();
    if (AutoLaunch && Written) {
        if (OpenDocument)
            OpenDocument(Filename);
        else
            QDesktopServices::openUrl(QUrl::fromLocalFile(Filename));
    }
}
