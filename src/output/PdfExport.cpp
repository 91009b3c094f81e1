#include "output/PdfExport.h"

#include <cmath>

#include <QLibrary>

#include "chart/model/TdxOcChart.h"
#include "output/PageTarget.h"
#include "output/RenderChart.h"
#include "output/TPDFPrinter.h"
#include "platform/Prompts.h"
#include "platform/ScopeGuard.h"

namespace {
constexpr int kMaxPdfPageInches = 200;
} // namespace

bool PdfEngineInstalled(const QString &LibraryName) {
    QLibrary Engine(LibraryName);
    return Engine.load();
}

QSize PdfPageSize(int Width, int Height, int Dpi) {
    const int Margin = static_cast<int>(std::lround(Dpi * 0.5));
    return {std::max(static_cast<int>(Dpi * 8.5), Width + 2 * Margin),
            std::max(Dpi * 11, Height + 2 * Margin)};
}

void ExportToPdf(TdxOcChart &Chart, const QPalette &Palette, PdfExportHost &Host) {
    if (!Host.PdfAvailable) return;
    TFileDialogOptions Options;
    Options.InitialDir = Host.ChartFolder;
    Options.DefaultExt = QStringLiteral("*.pdf");
    Options.Title = QStringLiteral("Save Org Chart as PDF");
    Options.Filter = QStringLiteral("Adobe Acrobat (*.pdf)|*.pdf");
    Options.FileName = Host.ChartFolder + u'/' + Host.ChartName + QStringLiteral(".org.pdf");
    const std::optional<QString> File = CurrentPrompts().SaveDialog(Options);
    if (!File) return;

    TPDFPrinter Pdf(Host.LibraryName);
    Pdf.Filename = *File;
    Pdf.OpenDocument = Host.OpenDocument;
    try {
        Pdf.BeginDoc();
    } catch (const std::exception &) {
        CurrentPrompts().MessageBox("Error writing to:\n" + Pdf.Filename + "\n\n" +
                                        "Make sure this file is not already open...",
                                    PdfProblemCaption, mtError, mbOK);
        return;
    }
    Pdf.CreateThumbnails = false;
    Pdf.AutoLaunch = true;
    Pdf.CanvasReference = 1;

    // A Letter page at the screen's resolution: chart pixels are page pixels. A chart too
    // large for it gets a page as large as itself, so that nothing is cut off.
    const int P = Host.ScreenDpi > 0 ? Host.ScreenDpi : 96;
    const QSize Page = PdfPageSize(Chart.ChartWidth(), Chart.ChartHeight(), P);
    // Readers refuse pages beyond 200 inches a side; such a page is drawn at a finer
    // resolution instead, so that it shrinks to fit while its drawing stays as it is.
    const int Largest = std::max(Page.width(), Page.height());
    const int Res = std::max(P, (Largest + kMaxPdfPageInches - 1) / kMaxPdfPageInches);
    Pdf.StartPage(Page.width(), Page.height(), Res, Res, 0);

    const int R = P;
    TdxOcPrintMapping &M = Chart.PrintMapping;
    M.ResX = M.ResY = R;
    M.Margin = static_cast<int>(std::lround(R * 0.5));
    M.BorderInset = static_cast<int>(std::lround(R * 0.025));
    // Centred across the page; a rotated chart keeps the offset the last output left.
    if (!Chart.Rotated())
        M.OffsetX =
            static_cast<int>(std::lround((Page.width() - Chart.ChartWidth()) * 0.5)) - M.Margin;
    Host.Tag = tagPdf;
    {
        const ScopeGuard Done([&Host] { Host.Tag = 0; });
        PageTarget Target(PageTarget::Pdf, Chart, Pdf.Canvas(), Palette);
        FeedChart(Chart, Palette, tagPdf, Target);
    }
    Pdf.EndPage();
    Pdf.EndDoc();
}
