// The PDF engine library through its C entry points, loaded by name as the program loads it,
// and the component that drives it. Documents are read back with poppler and qpdf.

#include <cstring>

#include <QFile>
#include <QLibrary>
#include <QPainter>
#include <QPicture>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "output/TPDFPrinter.h"
#include "pdfengine/OstrelApi.h"
#include "platform/PlatformErrors.h"
#include "support/PdfTools.h"

namespace {

// Texts passed to Collect with type 1; the list outlives each test, so tests clear it before they
// count messages.
std::vector<std::string> Messages;

// Callback handed to Ostrel_Initialize. The user data and the third argument are ignored, only
// type 1 is kept, a null text is stored as empty, and 0 is returned to the engine.
int Collect(void *, int Type, int, const char *Text) {
    if (Type == 1) Messages.push_back(Text ? Text : "");
    return 0;
}

// A page picture with one word on it, at an inch from the top left corner at Res.
QByteArray PagePicture(const QString &Word, int Res) {
    QPicture Picture;
    QPainter P(&Picture);
    QFont F("Arial");
    // A sixth of an inch at any resolution: 16 pixels at 96, 12 at 72.
    F.setPixelSize(Res / 6);
    P.setFont(F);
    P.drawText(Res, Res, Word);
    // The box sits a quarter inch under the baseline, one inch wide and half an inch tall.
    P.drawRect(Res, Res + Res / 4, Res, Res / 2);
    P.end();
    // Raw QPicture bytes, the form handed to OstrelDrawMetafile.
    return QByteArray(Picture.data(), Picture.size());
}

// The five entry points the tests call, resolved after loading the component's engine name; if the
// load fails all stay null, which the tests detect through Action.
struct Entry {
    QLibrary Library{TCustomPDFExport::EngineName};
    OstrelInitializeFn Initialize = nullptr;
    OstrelFinalizeFn Finalize = nullptr;
    OstrelSetSPropFn SetSProp = nullptr;
    OstrelActionFn Action = nullptr;
    OstrelInitializePageFn InitializePage = nullptr;

    Entry() {
        if (!Library.load()) return;
        Initialize = reinterpret_cast<OstrelInitializeFn>(Library.resolve("Ostrel_Initialize"));
        Finalize = reinterpret_cast<OstrelFinalizeFn>(Library.resolve("Ostrel_Finalize"));
        SetSProp = reinterpret_cast<OstrelSetSPropFn>(Library.resolve("Ostrel_SetSProp"));
        Action = reinterpret_cast<OstrelActionFn>(Library.resolve("Ostrel_Action"));
        InitializePage =
            reinterpret_cast<OstrelInitializePageFn>(Library.resolve("Ostrel_InitializePage"));
    }
};

} // namespace

// The seven names include Ostrel_SetIProp and _Ostrel_Quorvex, which Entry does not resolve, so
// the library has to export those as well.
TEST(PdfEngine, TheLibraryIsFoundByNameAndCarriesItsMark) {
    QLibrary Library(TCustomPDFExport::EngineName);
    ASSERT_TRUE(Library.load()) << Library.errorString().toStdString();
    for (const char *Name :
         {"Ostrel_Initialize", "Ostrel_Finalize", "Ostrel_SetIProp", "Ostrel_SetSProp",
          "Ostrel_Action", "Ostrel_InitializePage", "_Ostrel_Quorvex"})
        EXPECT_NE(Library.resolve(Name), nullptr) << Name;
}

TEST(PdfEngine, WritesADocumentOfTwoPagesWithItsInformation) {
    Entry E;
    ASSERT_TRUE(E.Action) << E.Library.errorString().toStdString();
    QTemporaryDir Dir;
    const QByteArray File = Dir.filePath("two.pdf").toUtf8();
    Messages.clear();
    int Component = 0;
    // Component's address goes in as callback data; Collect ignores it.
    void *Doc = E.Initialize(0, 0, 0, 1, &Collect, &Component);
    ASSERT_NE(Doc, nullptr);
    // The checks further down show which string property number lands where: 1 Author, 2
    // CreationDate, 4 Producer, 5 Title, 6 Subject, 7 Keywords.
    E.SetSProp(Doc, 1, "Ann Author");
    E.SetSProp(Doc, 2, "D:20240611");
    E.SetSProp(Doc, 5, "Two pages");
    E.SetSProp(Doc, 6, "A subject");
    E.SetSProp(Doc, 7, "one, two");
    E.SetSProp(Doc, 4, "Rankloom");
    ASSERT_EQ(E.Action(Doc, OstrelBeginDocument, nullptr, const_cast<char *>(File.data())), 0);

    const struct {
        const char *Word;
        int W, H, Res;
    } Pages[] = {{"One", 816, 1056, 96}, {"Two", 792, 612, 72}};
    for (const auto &P : Pages) {
        // Each page gets a fresh record, built from its own pixel size and resolution, through
        // InitializePage before StartPage.
        const auto Record = TCustomPDFExport::MakePageRecord(P.W, P.H, P.Res, P.Res, 0, false);
        E.InitializePage(Doc, 0, Record.data());
        ASSERT_EQ(E.Action(Doc, OstrelStartPage, nullptr, nullptr), 0);
        const QByteArray Data = PagePicture(P.Word, P.Res);
        // The picture only points at Data, which must live until the DrawMetafile call returns.
        OstrelPicture Picture{uint32_t(Data.size()), Data.constData()};
        auto Meta = TCustomPDFExport::MakeMetafileRecord(P.Res, P.Res);
        ASSERT_EQ(E.Action(Doc, OstrelDrawMetafile, &Picture, Meta.data()), 0);
        ASSERT_EQ(E.Action(Doc, OstrelEndPage, nullptr, nullptr), 0);
    }
    ASSERT_EQ(E.Action(Doc, OstrelEndDocument, nullptr, nullptr), 0);
    // With a null buffer DocumentSize returns the size; with a buffer of that size it copies the
    // document and returns the same number.
    const int Size = E.Action(Doc, OstrelDocumentSize, nullptr, nullptr);
    ASSERT_GT(Size, 100);
    QByteArray Copy(Size, '\0');
    EXPECT_EQ(E.Action(Doc, OstrelDocumentSize, Copy.data(), nullptr), Size);
    EXPECT_TRUE(Copy.startsWith("%PDF"));
    // WriteFile comes after EndDocument; before that the engine refuses it, as the next test
    // shows.
    ASSERT_EQ(E.Action(Doc, OstrelWriteFile, nullptr, const_cast<char *>(File.data())), 0);
    EXPECT_EQ(E.Action(Doc, OstrelCloseDocument, nullptr, nullptr), 0);
    E.Finalize(Doc);
    // An empty list means the engine sent no type-1 message during the whole sequence.
    EXPECT_TRUE(Messages.empty());

    const QString Path = QString::fromUtf8(File);
    EXPECT_NO_THROW(QpdfCheck(Path));
    EXPECT_EQ(PdfInfo(Path, "Pages"), "2");
    EXPECT_EQ(PdfInfo(Path, "Page size"), "612 x 792 pts (letter)");
    EXPECT_EQ(PdfInfo(Path, "Author"), "Ann Author");
    EXPECT_EQ(PdfInfo(Path, "Title"), "Two pages");
    EXPECT_EQ(PdfInfo(Path, "Subject"), "A subject");
    EXPECT_EQ(PdfInfo(Path, "Keywords"), "one, two");
    EXPECT_EQ(PdfInfo(Path, "Producer"), "Rankloom");
    EXPECT_TRUE(PdfInfo(Path, "CreationDate").contains("2024"))
        << PdfInfo(Path, "CreationDate").toStdString();
    // pdfinfo -f 2 -l 2 prints a size line for page 2, which must be landscape, 792 x 612.
    const QString Second = QString::fromUtf8(RunPdfTool("pdfinfo", {"-f", "2", "-l", "2", Path}));
    EXPECT_TRUE(Second.contains(QRegularExpression("Page +2 size: +792 x 612 pts")))
        << Second.toStdString();
    // Each word an inch from its page's top left corner.
    for (const auto &P : Pages) {
        // The words were drawn with their baseline one inch in, so XMin is near 72 points and
        // YMax, the bottom of the word's box, a little below 72.
        const PdfWord W = PdfWordNamed(Path, P.Word);
        EXPECT_NEAR(W.XMin, 72, 2) << P.Word;
        EXPECT_NEAR(W.YMax, 72 + 3, 4) << P.Word;
    }
}

// Every refused call must return non-zero and add exactly one message.
TEST(PdfEngine, RefusesWhatItCannotDoWithAMessageAndAFailureCode) {
    Entry E;
    ASSERT_TRUE(E.Action);
    Messages.clear();
    void *Doc = E.Initialize(0, 0, 0, 1, &Collect, nullptr);
    ASSERT_NE(Doc, nullptr);
    char Unwritable[] = "/nonexistent-folder/x.pdf";
    struct Case {
        const char *Name;
        int Code;
        void *Data;
    };
    // The cases run in order on the same handle; BeginDocument with an unwritable path is refused
    // too, so no later case finds a begun document.
    const Case Cases[] = {
        {"a page before the document", OstrelStartPage, nullptr},
        {"finishing what was not begun", OstrelEndDocument, nullptr},
        {"writing what was not finished", OstrelWriteFile, Unwritable},
        {"a file that cannot be written", OstrelBeginDocument, Unwritable},
        {"reading input files", OstrelStartInputPage, nullptr},
        {"text records", OstrelDrawText, nullptr},
        {"an unknown code", 9999, nullptr},
    };
    for (const Case &C : Cases) {
        const size_t Before = Messages.size();
        EXPECT_NE(E.Action(Doc, C.Code, nullptr, C.Data), 0) << C.Name;
        EXPECT_EQ(Messages.size(), Before + 1) << C.Name;
    }
    // Only the return code is checked for a null handle; no message count is asserted.
    EXPECT_NE(E.Action(nullptr, OstrelBeginDocument, nullptr, nullptr), 0) << "no handle";
    // A picture outside a page.
    ASSERT_EQ(E.Action(Doc, OstrelBeginDocument, nullptr, nullptr), 0);
    OstrelPicture Empty{0, nullptr};
    auto Meta = TCustomPDFExport::MakeMetafileRecord(72, 72);
    EXPECT_NE(E.Action(Doc, OstrelDrawMetafile, &Empty, Meta.data()), 0);
    E.Finalize(Doc);
}

TEST(PdfExportComponent, RecordsCarryTheirFieldsAtTheirOffsets) {
    const auto Page = TCustomPDFExport::MakePageRecord(816, 1056, 96, 72, 90, true);
    // 37 bytes of little-endian fields: width 816 (30 03 00 00), height 1056 (20 04 00 00), then
    // 96, 72 and 90 at four-byte steps, fixed bytes at offset 20, and the flag as one byte at
    // offset 32.
    ASSERT_EQ(Page.size(), 37u);
    const unsigned char Expected[37] = {0x30, 0x03, 0, 0,  0x20, 0x04, 0, 0,    96, 0, 0,    0, 72,
                                        0,    0,    0, 90, 0,    0,    0, 0x10, 0,  0, 0x80, 0, 0,
                                        0,    0,    0, 0,  0,    0,    1, 0,    0,  0, 0};
    EXPECT_EQ(std::memcmp(Page.data(), Expected, 37), 0);
    const auto Meta = TCustomPDFExport::MakeMetafileRecord(96, 120);
    ASSERT_EQ(Meta.size(), 576u);
    int32_t X = -1, Y = -1;
    // memcpy reads the two 32-bit resolutions at offsets 24 and 28 without assuming alignment;
    // every other byte of the 576 must be zero.
    std::memcpy(&X, Meta.data() + 24, 4);
    std::memcpy(&Y, Meta.data() + 28, 4);
    EXPECT_EQ(X, 96);
    EXPECT_EQ(Y, 120);
    for (size_t I = 0; I < Meta.size(); ++I)
        if (I < 24 || I >= 32) {
            EXPECT_EQ(Meta[I], 0) << I;
        }
}

TEST(PdfExportComponent, FailsWithTheTextOfEachStep) {
    QTemporaryDir Dir;
    struct Case {
        const char *Name;
        QString Library, File;
        const char *Message;
    };
    // Each case breaks one step of BeginDoc and expects its exact text; the messages show the
    // library name expanded to lib<name>.so.
    const Case Cases[] = {
        {"missing library", "Vemdo_PDF_missing", Dir.filePath("a.pdf"),
         "DLL \"libVemdo_PDF_missing.so\" was not found. PDF Export is not possible."},
        {"incompatible library", "Vemdo_PDF_incompatible", Dir.filePath("a.pdf"),
         "DLL \"libVemdo_PDF_incompatible.so\" is not compatible. PDF Export is not possible."},
        {"no file name", TCustomPDFExport::EngineName, "",
         "No filename or InMemoryMode was specified!"},
        {"file not writable", TCustomPDFExport::EngineName, "/nonexistent-folder/a.pdf",
         "Error in BeginDoc!"},
    };
    for (const Case &C : Cases) {
        TPDFPrinter Pdf(C.Library);
        Pdf.Filename = C.File;
        try {
            Pdf.BeginDoc();
            ADD_FAILURE() << C.Name << ": began";
        } catch (const EPlatformError &E) {
            EXPECT_STREQ(E.what(), C.Message) << C.Name;
        }
        // A failed BeginDoc must leave the printer outside a document.
        EXPECT_FALSE(Pdf.InDocument()) << C.Name;
    }
    TPDFPrinter Pdf;
    try {
        // StartPage without BeginDoc throws.
        Pdf.StartPage(612, 792, 72, 72, 0);
        ADD_FAILURE() << "a page outside a document";
    } catch (const EPlatformError &E) {
        EXPECT_STREQ(E.what(), "StartPage is only allowed within StartDoc and EndDoc!");
    }
}

TEST(PdfExportComponent, APageDrawnOnTheCanvasBecomesTheDocumentThenOpens) {
    QTemporaryDir Dir;
    TPDFPrinter Pdf;
    // Defaults checked before any document; XRes reads 72 before any page.
    EXPECT_FALSE(Pdf.CreateThumbnails);
    EXPECT_FALSE(Pdf.AutoLaunch);
    EXPECT_EQ(Pdf.CanvasReference, 0);
    EXPECT_EQ(Pdf.Modes, 32);
    EXPECT_EQ(Pdf.XRes(), 72);
    Pdf.Filename = Dir.filePath("page.pdf");
    Pdf.Info.Title = "Drawn";
    Pdf.Info.Author = "Me";
    std::vector<QString> Events;
    Pdf.BeforeBeginDoc = [&] { Events.push_back("BeforeBeginDoc"); };
    Pdf.AfterBeginDoc = [&] { Events.push_back("AfterBeginDoc"); };
    Pdf.BeforeEndDoc = [&] { Events.push_back("BeforeEndDoc"); };
    Pdf.AfterEndDoc = [&] { Events.push_back("AfterEndDoc"); };
    Pdf.OpenDocument = [&](const QString &File) { Events.push_back("open " + File); };
    Pdf.BeginDoc();
    // AutoLaunch is switched on after BeginDoc yet still causes the open at EndDoc, so it is read
    // when the document ends.
    Pdf.AutoLaunch = true;
    Pdf.StartPage(816, 1056, 0, 0, 0);
    // Zero resolutions fall back to 72.
    EXPECT_EQ(Pdf.XRes(), 72) << "zero means 72";
    Pdf.EndPage();
    Pdf.StartPage(816, 1056, 96, 96, 0);
    // Canvas draws on the current page at its resolution, so text at 96 pixels lands 72 points in.
    QPainter &Canvas = Pdf.Canvas();
    QFont F("Arial");
    F.setPixelSize(16);
    Canvas.setFont(F);
    Canvas.drawText(96, 96, "Canvas");
    Pdf.EndPage();
    EXPECT_EQ(Pdf.PageCount(), 2);
    Pdf.EndDoc();
    // The open request comes last, after AfterEndDoc, with the file name.
    EXPECT_EQ(Events, (std::vector<QString>{"BeforeBeginDoc", "AfterBeginDoc", "BeforeEndDoc",
                                            "AfterEndDoc", "open " + Pdf.Filename}));
    EXPECT_NO_THROW(QpdfCheck(Pdf.Filename));
    EXPECT_EQ(PdfInfo(Pdf.Filename, "Pages"), "2");
    EXPECT_EQ(PdfInfo(Pdf.Filename, "Title"), "Drawn");
    EXPECT_EQ(PdfInfo(Pdf.Filename, "Author"), "Me");
    const PdfWord W = PdfWordNamed(Pdf.Filename, "Canvas");
    EXPECT_NEAR(W.XMin, 72, 2);

    // In memory: the document comes back as bytes.
    TPDFPrinter Memory;
    // InMemoryMode needs no Filename; EndDoc leaves the whole document in MemoryStream.
    Memory.InMemoryMode = true;
    Memory.BeginDoc();
    Memory.StartPage(612, 792, 72, 72, 0);
    Memory.EndPage();
    Memory.EndDoc();
    EXPECT_TRUE(Memory.MemoryStream.startsWith("%PDF"));
}
