#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include <QByteArray>
#include <QLibrary>
#include <QString>
#include <QStringList>

#include "output/TPDFExportInfo.h"
#include "pdfengine/OstrelApi.h"

class QPainter;
class QPicture;

// Drives the PDF engine library (libVemdo_PDF.so, found by its bare name through the library
// search path): it loads the library on the first BeginDoc, hands the engine the document's
// settings, gives the caller a canvas per page (a recorded picture in the page's own pixels)
// and passes each finished page to the engine. The calling order is BeginDoc, StartPage,
// Canvas, EndPage (per page), EndDoc. Failures raise EPlatformError with the text given at
// each step; nothing thrown crosses into the engine.
class TCustomPDFExport {
public:
    // The engine's name as the library search takes it.
    static constexpr char EngineName[] = "Vemdo_PDF";

    explicit TCustomPDFExport(const QString &LibraryName = EngineName);
    virtual ~TCustomPDFExport();
    TCustomPDFExport(const TCustomPDFExport &) = delete;
    TCustomPDFExport &operator=(const TCustomPDFExport &) = delete;

    QString Filename;
    TPDFExportInfo Info;
    QStringList ExcludedFonts; // fonts not to embed
    bool CreateThumbnails = false;
    bool AutoLaunch = false; // open the file with the desktop's handler after EndDoc
    int CanvasReference = 0; // 0 the screen, 1 the default printer
    int Modes = 32;          // clip-rectangle support
    // Engine settings this program leaves at their defaults; BeginDoc passes them all.
    int EncodeStreamMethod = 0, CompressStreamMethod = 0, PageMode = 0, ZoomMode = 0, FontMode = 0,
        ConvertJPEGData = 0, Encryption = 0, Security = 0, JPEGQuality = 80, Options = 0,
        PDFReadMode = 0, InputfileMode = 0, ExtraMessages = 0;
    QString InputFile, UserPassword, OwnerPassword, MergeStart;
    bool InMemoryMode = false;
    QByteArray MemoryStream; // the document, in memory mode, after EndDoc

    // Raised at their points when set.
    std::function<void()> BeforeBeginDoc, AfterBeginDoc, BeforeEndDoc, AfterEndDoc;
    std::function<void(int Position)> OnUpdateGauge;
    std::function<void(const QString &Message)> OnError;
    std::function<void(QString &Text)> OnMergeText;
    // How AutoLaunch opens the file (the desktop's handler when not set); tests replace it.
    std::function<void(const QString &File)> OpenDocument;

    virtual void BeginDoc();
    virtual void StartPage(int Width, int Height, int XRes, int YRes, int Rotation);
    // The page's canvas, made on first use within a page; drawing is in page pixels.
    QPainter &Canvas();
    virtual void EndPage();
    virtual void EndDoc();

    bool InDocument() const { return inDocument_; }
    int PageCount() const { return pageCount_; }
    int XRes() const { return xRes_; }
    int YRes() const { return yRes_; }
    int PageWidth() const { return pageWidth_; }
    int PageHeight() const { return pageHeight_; }
    bool Aborted = false;

    // The 37-byte page record the engine is given for a page.
    using PageRecord = std::array<unsigned char, OstrelPageRecordSize>;
    static PageRecord MakePageRecord(int Width, int Height, int XRes, int YRes, int Rotation,
                                     bool Thumbnails, uint32_t Colour = 0x80000010);
    // The 576-byte record that goes with a page's picture.
    using MetafileRecord = std::array<unsigned char, OstrelMetafileRecordSize>;
    static MetafileRecord MakeMetafileRecord(int XRes, int YRes);

protected:
    // Whether the engine needs a page set-up before the first page; the base needs none.
    virtual bool PageSetup(int Page, PageRecord &Record, int YRes, int XRes);
    virtual void ClosePageCanvas();

private:
    struct Engine {
        OstrelInitializeFn Initialize = nullptr;
        OstrelFinalizeFn Finalize = nullptr;
        OstrelSetIPropFn SetIProp = nullptr;
        OstrelSetSPropFn SetSProp = nullptr;
        OstrelActionFn Action = nullptr;
        OstrelInitializePageFn InitializePage = nullptr;
        void *ProcessPDF = nullptr; // may be absent
    };
    static int Callback(void *Component, int Type, int Value, const char *Text);
    void LoadEngine();
    QString LibraryFileName() const;
    int Action(int Code, void *Argument = nullptr, void *Data = nullptr);

    QLibrary library_;
    Engine engine_;
    bool loaded_ = false;
    void *document_ = nullptr;
    bool inDocument_ = false;
    int pageCount_ = 0;
    int inputPages_ = 0;
    int xRes_ = 72, yRes_ = 72, pageWidth_ = 0, pageHeight_ = 0;
    PageRecord pageRecord_{};
    std::unique_ptr<QPicture> picture_;
    std::unique_ptr<QPainter> canvas_;
    QString lastMessage_;
};
