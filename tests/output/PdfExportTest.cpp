// "Export to PDF": the dialog, the page, the drawing through the painting walk and the file as
// poppler and qpdf read it.

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "OutputTestSupport.h"
#include "output/PdfExport.h"
#include "platform/PromptsScope.h"
#include "platform/ScriptedPrompts.h"
#include "support/PdfTools.h"

namespace {

// Members are built in declaration order, so Scope is constructed from Answers after Answers
// exists and is destroyed before it.
struct PdfExport : ::testing::Test {
    QTemporaryDir Dir;
    TdxOcChart Chart;
    ScriptedPrompts Answers;
    PromptsScope Scope{Answers};
    PdfExportHost Host;
    std::vector<QString> Opened;
    QString File;

    // White chart, 8-point Arial, and a host that reports the engine available and records each
    // path it is asked to open; File is the name the save dialog will be answered with.
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Chart.SetColor(clWhite);
        QFont Font("Arial");
        Font.setPointSize(8);
        Chart.SetFont(Font);
        Host.PdfAvailable = true;
        Host.ChartFolder = Dir.path();
        Host.ChartName = "Sales";
        Host.OpenDocument = [this](const QString &F) { Opened.push_back(F); };
        File = Dir.filePath("Sales.org.pdf");
    }
    // Queues the save dialog's answer before the export asks for it.
    void Export() {
        Answers.AnswerText(File);
        ExportToPdf(Chart, TestPalette(), Host);
    }
};

} // namespace

TEST_F(PdfExport, ALetterPageWithEveryBoxWhereTheChartHasIt) {
    BuildTree(Chart, nullptr, "Board(Sales Legal(Contracts))");
    Chart.FullExpand();
    Export();

    // A successful export shows exactly one prompt, the save dialog; its proposed name is the
    // chart name plus .org.pdf in ChartFolder.
    ASSERT_EQ(Answers.Records().size(), 1u);
    const TFileDialogOptions &Asked = Answers.Records()[0].File;
    EXPECT_EQ(Asked.Title, "Save Org Chart as PDF");
    EXPECT_EQ(Asked.Filter, "Adobe Acrobat (*.pdf)|*.pdf");
    EXPECT_EQ(Asked.DefaultExt, "*.pdf");
    EXPECT_EQ(Asked.InitialDir, Dir.path());
    EXPECT_EQ(Asked.FileName, Dir.path() + "/Sales.org.pdf");

    EXPECT_NO_THROW(QpdfCheck(File));
    EXPECT_EQ(PdfInfo(File, "Pages"), "1");
    EXPECT_EQ(PdfInfo(File, "Page size"), "612 x 792 pts (letter)");
    EXPECT_EQ(Opened, std::vector<QString>{File});
    EXPECT_EQ(Host.Tag, 0);
    // The mapping is at 96 per inch, so Margin 48 is half an inch. OffsetX centres the chart on
    // the 816-pixel letter width, less the margin; a chart 400 wide gives (816 - 400) * 0.5 - 48 =
    // 160.
    const TdxOcPrintMapping &M = Chart.PrintMapping;
    EXPECT_EQ(M.ResX, 96);
    EXPECT_EQ(M.Margin, 48);
    EXPECT_EQ(M.BorderInset, 2);
    EXPECT_EQ(M.OffsetX, int(std::lround((816 - Chart.ChartWidth()) * 0.5)) - 48);

    // Each box text on the page inside its box: chart pixels plus the offsets, at 96 per inch.
    for (const char *Name : {"Board", "Sales", "Legal", "Contracts"}) {
        const TRect Box = Chart.NodeRect(NodeNamed(Chart, Name));
        const PdfWord W = PdfWordNamed(File, Name);
        // 0.75 turns 96-per-inch pixels into 72-per-inch points; only the horizontal position adds
        // OffsetX.
        const double Left = (Box.Left + M.Margin + M.OffsetX) * 0.75;
        const double Right = (Box.Right + M.Margin + M.OffsetX) * 0.75;
        const double Top = (Box.Top + M.Margin) * 0.75;
        const double Bottom = (Box.Bottom + M.Margin) * 0.75;
        EXPECT_GT(W.XMin, Left) << Name;
        EXPECT_LT(W.XMax, Right) << Name;
        EXPECT_GT(W.YMin, Top) << Name;
        EXPECT_LT(W.YMax, Bottom) << Name;
    }
    // The outline of the top box, on a picture of the page at the page's own resolution.
    const TRect Top = Chart.NodeRect(NodeNamed(Chart, "Board"));
    // Rendered at 96 per inch, page pixels equal chart pixels plus Margin and OffsetX.
    const QImage Page = PdfPicture(File, 96);
    const int Row = (Top.Top + Top.Bottom) / 2 + M.Margin + 4;
    const int Left = Top.Left + M.Margin + M.OffsetX;
    // The outline is dark at the box's left edge, with white paper 3 pixels outside and 6 pixels
    // inside.
    EXPECT_LT(qGray(Page.pixel(Left, Row)), 120);
    EXPECT_GT(qGray(Page.pixel(Left - 3, Row)), 200);
    EXPECT_GT(qGray(Page.pixel(Left + 6, Row)), 200);
}

TEST_F(PdfExport, AChartLargerThanLetterGetsAPageAsLargeAsItself) {
    BuildTree(Chart, nullptr, "Wide");
    Chart.GetFirstNode()->SetWidth(1100);
    Chart.GetFirstNode()->SetHeight(1300);
    Chart.FullExpand();
    Export();
    // A chart too big for letter gets its own size plus an inch, half an inch of margin on each
    // side; the page size in points is that size times 0.75, rounded.
    const int W = Chart.ChartWidth() + 96, H = Chart.ChartHeight() + 96;
    // Page sizes are whole points.
    EXPECT_EQ(PdfInfo(File, "Page size"),
              QString("%1 x %2 pts").arg(std::lround(W * 0.75)).arg(std::lround(H * 0.75)));
    // With nothing to centre, OffsetX is 0.
    EXPECT_EQ(Chart.PrintMapping.OffsetX, 0);
    // Its bottom right corner is on the page, half an inch from the edges.
    const QImage Page = PdfPicture(File, 96);
    ASSERT_LE(std::abs(Page.width() - W), 1);
    ASSERT_LE(std::abs(Page.height() - H), 1);
    const TRect Box = Chart.NodeRect(Chart.GetFirstNode());
    ASSERT_LE(Box.Bottom + 48, H);
    const int Bottom = Box.Bottom - 1 + 48;
    int Dark = 0; // the bottom outline, within a pixel of where the chart has it
    // Three rows around the expected bottom edge are scanned, 40 pixels left of the box's right
    // side, to allow a pixel of rounding.
    for (int Y = Bottom - 1; Y <= Bottom + 1; ++Y)
        Dark = std::max(Dark, 255 - qGray(Page.pixel(Box.Right - 40 + 48, Y)));
    // Darkness above 135 means a gray level below 120.
    EXPECT_GT(Dark, 135);
    EXPECT_NO_THROW(PdfWordNamed(File, "Wide"));
}

TEST_F(PdfExport, PageSizesForChartsThatFitAndThatDoNot) {
    struct Case {
        int W, H;
        QSize Page;
    };
    // Letter at 96 is 816 x 1056, which leaves 720 x 960 inside the two half-inch margins. One
    // pixel more in a dimension makes that dimension chart plus 96, while the other stays at
    // letter.
    const Case Cases[] = {{720, 960, {816, 1056}},
                          {721, 960, {817, 1056}},
                          {100, 961, {816, 1057}},
                          {2000, 3000, {2096, 3096}}};
    for (const Case &C : Cases)
        EXPECT_EQ(PdfPageSize(C.W, C.H, 96), C.Page) << C.W << " x " << C.H;
}

// For a rotated chart the export keeps the OffsetX already set, 77 here, and places the boxes with
// it.
TEST_F(PdfExport, ARotatedChartKeepsTheOffsetTheLastOutputLeft) {
    BuildTree(Chart, nullptr, "A(B C)");
    Chart.FullExpand();
    Chart.SetRotated(true);
    Chart.PrintMapping.OffsetX = 77;
    Export();
    EXPECT_EQ(Chart.PrintMapping.OffsetX, 77);
    const TRect Box = Chart.NodeRect(NodeNamed(Chart, "C"));
    const PdfWord W = PdfWordNamed(File, "C");
    EXPECT_GT(W.XMin, (Box.Left + 48 + 77) * 0.75);
    EXPECT_LT(W.XMax, (Box.Right + 48 + 77) * 0.75);
}

TEST_F(PdfExport, CancelAndAMissingEngineDoNothing) {
    BuildTree(Chart, nullptr, "A");
    // Cancelling leaves the single dialog record and opens nothing.
    Answers.AnswerCancel();
    ExportToPdf(Chart, TestPalette(), Host);
    EXPECT_EQ(Answers.Records().size(), 1u);

    // With the engine unavailable the export returns before showing any dialog.
    Host.PdfAvailable = false;
    ExportToPdf(Chart, TestPalette(), Host);
    EXPECT_EQ(Answers.Records().size(), 1u) << "not even the dialog";
    EXPECT_TRUE(Opened.empty());
}

TEST_F(PdfExport, ADocumentThatCannotBeBegunIsReportedInItsOwnBox) {
    BuildTree(Chart, nullptr, "A");
    struct Case {
        const char *Name;
        QString Library, File;
    };
    const Case Cases[] = {
        {"engine missing from the search path", "Vemdo_PDF_missing", Dir.filePath("a.pdf")},
        {"file that cannot be written", TCustomPDFExport::EngineName, "/nonexistent-folder/a.pdf"},
    };
    for (const Case &C : Cases) {
        Host.LibraryName = C.Library;
        // The file name is answered, then mrOk closes the error box that follows.
        Answers.AnswerText(C.File).Answer(mrOk);
        ExportToPdf(Chart, TestPalette(), Host);
        // The last prompt is the error box, and its text names the chosen file.
        const TPromptRecord &Box = Answers.Records().back();
        EXPECT_EQ(Box.Caption, "PDF Exporting Problem") << C.Name;
        EXPECT_EQ(Box.Type, mtError) << C.Name;
        EXPECT_EQ(Box.Text,
                  "Error writing to:\n" + C.File + "\n\nMake sure this file is not already open...")
            << C.Name;
        // Neither failure leaves a file behind, and nothing is opened.
        EXPECT_FALSE(QFile::exists(C.File)) << C.Name;
    }
    EXPECT_TRUE(Opened.empty());
}
