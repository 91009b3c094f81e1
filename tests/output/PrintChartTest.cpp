// Printing: the chart goes to a printer whose output is a PDF file at 600 dpi, and the file is
// read back with poppler and qpdf.

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "OutputTestSupport.h"
#include "RecordingTarget.h"
#include "app/EmbeddedFiles.h"
#include "chart/model/TdxOcImageList.h"
#include "chart/render/TdxOcOutputScope.h"
#include "output/PrintChart.h"
#include "output/RenderChart.h"
#include "platform/PlatformErrors.h"
#include "platform/PromptsScope.h"
#include "platform/ScriptedPrompts.h"
#include "support/PdfTools.h"

namespace {

// Prints to a Letter PDF at 600 dpi with zero margins, so one page inch is 600 device pixels and
// positions can be checked in a picture of the PDF.
struct Printing : ::testing::Test {
    QTemporaryDir Dir;
    TdxOcChart Chart;
    QString File;
    std::unique_ptr<QPrinter> Printer;
    std::vector<QString> Status;
    ScriptedPrompts Answers;
    PromptsScope Scope{Answers};

    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        File = Dir.filePath("page.pdf");
        Printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        Printer->setOutputFormat(QPrinter::PdfFormat);
        Printer->setOutputFileName(File);
        Printer->setResolution(600);
        Printer->setPageSize(QPageSize(QPageSize::Letter));
        // With no margins the printable area is the whole 8.5 by 11 inch page; the offsets and
        // warnings below use those figures.
        Printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
        Chart.SetColor(clWhite);
        QFont Font("Arial");
        Font.setPointSize(8);
        Chart.SetFont(Font);
    }
    PrintSettings Settings(bool Sf330 = false) {
        PrintSettings S;
        S.Title = "Sales";
        S.Sf330Border = Sf330;
        // The form file is extracted into the temporary folder, portrait or landscape as asked;
        // each status text is kept in Status in order.
        S.FormFile = [this](bool Landscape) { return ExtractFormFile(Landscape, Dir.path()); };
        S.SetStatus = [this](const QString &Text) { Status.push_back(Text); };
        return S;
    }
    void Print(bool Sf330 = false) { PrintChart(Chart, TestPalette(), *Printer, Settings(Sf330)); }
    // The screen boxes of the chart, as the walk hands them to an output.
    std::vector<std::string> ScreenBoxes() {
        RecordingTarget Target;
        // Walks the chart with the printer tag into a recording target and keeps only its box
        // lines, "B name L,T,R,B ..." in screen pixels.
        FeedChart(Chart, TestPalette(), tagPrinter, Target);
        return Target.Only("B ");
    }
};

// Under 100 on Qt's grey scale counts as dark, so the printed grey shadows (100 to 160) are not
// dark.
bool Dark(QRgb P) {
    return qGray(P) < 100;
}

// The first dark pixel of a row from the left, or -1.
int FirstDark(const QImage &Picture, int Row) {
    for (int X = 0; X < Picture.width(); ++X)
        if (Dark(Picture.pixel(X, Row))) return X;
    return -1;
}

} // namespace

TEST(PaperWarning, ComparesTheChartAndHalfAnInchWithThePrintableArea) {
    struct Case {
        const char *Name;
        bool Width;
        int Pixels, Printable, Res;
        const char *Shown; // nullptr: no warning
    };
    // Chart pixels at 96 per inch plus 0.5 inch are compared with Printable/Res inches. Case one:
    // 768/96 = 8, plus 0.5 = 8.5, over 4980/600 = 8.3, so it warns with "8.30". Case two: 748/96 ≈
    // 7.79, plus 0.5 ≈ 8.29, which fits. Case three is exactly 8.5 against 8.5, so no warning.
    // Case four: 2000/96 + 0.5 ≈ 21.33 is over 3217/300 ≈ 10.723, which is shown rounded to
    // "10.72".
    const Case Cases[] = {
        {"8 in + 0.5 on 8.3 in warns", true, 768, 4980, 600, "8.30"},
        {"7.79 in + 0.5 fits 8.3", true, 748, 4980, 600, nullptr},
        {"equal is not larger", true, 768, 5100, 600, nullptr},
        {"two decimals, rounded", true, 2000, 3217, 300, "10.72"},
        {"height on 10.5 in", false, 1000, 6300, 600, "10.50"},
        {"height that fits", false, 900, 6300, 600, nullptr},
    };
    for (const Case &C : Cases) {
        const auto Text = PaperWarning(C.Width, C.Pixels, 96, 0.5, C.Printable, C.Res);
        ASSERT_EQ(Text.has_value(), C.Shown != nullptr) << C.Name;
        if (!Text) continue;
        // The two messages differ only in their opening; both go on with the printable size and an
        // inch mark.
        const QString Start = C.Width
                                  ? "This chart is wider than the paper size of the currently "
                                    "selected printer!\nCurrent paper width: "
                                  : "The height of this chart is greater than the paper size "
                                    "of the currently selected printer!\nCurrent paper height: ";
        EXPECT_EQ(*Text, Start + C.Shown +
                             "\"\n\nYou can select a different paper size by right-clicking on "
                             "the Print button\n and using the Printer Setup dialog.\n\n"
                             "Continue printing anyways?")
            << C.Name;
    }
}

TEST_F(Printing, ABoxAtScreenX96PrintsAt600PlusMarginAndOffset) {
    BuildTree(Chart, nullptr, "Top(Left Right)");
    Chart.FullExpand();
    // A width of 71 for Left puts Right's left edge at screen x 96, one inch, as the assertion
    // checks before printing.
    NodeNamed(Chart, "Left")->SetWidth(71);
    ASSERT_EQ(ScreenBoxes()[1].substr(0, 11), "B Right 96,") << ScreenBoxes()[1];

    Print();

    // PrintChart leaves its mapping on the chart. Margin 300 is half an inch at 600 dpi.
    const TdxOcPrintMapping &M = Chart.PrintMapping;
    EXPECT_EQ(M.ResX, 600);
    EXPECT_EQ(M.Margin, 300);
    EXPECT_EQ(M.BorderInset, 15);
    // Centred on the 8.5 inch printable width.
    EXPECT_EQ(M.OffsetX,
              int(std::lround((8.5 * 0.5 - Chart.ChartWidth() / 96.0 * 0.5) * 600)) - 300);
    EXPECT_NO_THROW(QpdfCheck(File));
    EXPECT_EQ(PdfInfo(File, "Pages"), "1");
    EXPECT_EQ(PdfInfo(File, "Title"), "Sales");
    // Status reads "Printing" while the page is made and is cleared afterwards.
    EXPECT_EQ(Status, (std::vector<QString>{"Printing", ""}));

    // The left edge of the box "Right", on a row through its middle.
    const int Left = 600 + M.Margin + M.OffsetX;
    // 93 screen pixels scaled to 600 dpi is round(581.25) = 581, plus the 300 margin, giving
    // device row 881.
    const int Row = int(std::lround(93.0 / 96 * 600)) + M.Margin;
    // An 80-pixel strip centred on the expected edge: the first dark pixel at index 40 means the
    // outline starts exactly at Left.
    const QImage Strip = PdfPicture(File, 600, QRect(Left - 40, Row, 80, 1));
    EXPECT_EQ(FirstDark(Strip, 0), 40);
    for (const char *Word : {"Top", "Left", "Right"})
        EXPECT_NO_THROW(PdfWordNamed(File, Word)) << Word;
    // The text is Arial 8 points (about 8 points high on the page), inside its box.
    const PdfWord Right = PdfWordNamed(File, "Right");
    EXPECT_NEAR(Right.YMax - Right.YMin, 8.0, 1.5);
    // PDF word positions are in points, 72 per inch, so multiplying by 600/72 gives device pixels.
    EXPECT_GT(Right.XMin * 600 / 72, Left);
}

TEST_F(Printing, ARotatedChartKeepsTheOffsetTheLastPrintLeft) {
    BuildTree(Chart, nullptr, "Top(Left Right)");
    Chart.FullExpand();
    Chart.SetRotated(true);
    // With rotation the offset is not recomputed: the 240 set here survives the print and shifts
    // the box by 240 device pixels.
    Chart.PrintMapping.OffsetX = 240;
    const std::string Boxes = ScreenBoxes()[1]; // "B Right L,T,R,B ..."
    int L = 0, T = 0, R = 0, B = 0;
    ASSERT_EQ(std::sscanf(Boxes.c_str(), "B Right %d,%d,%d,%d", &L, &T, &R, &B), 4);

    Print();

    EXPECT_EQ(Chart.PrintMapping.OffsetX, 240);
    const int Left = int(std::lround(L / 96.0 * 600)) + 300 + 240;
    // (T + B) / 2 is integer division, done before scaling to 600 dpi.
    const int Row = int(std::lround((T + B) / 2 / 96.0 * 600)) + 300;
    const QImage Strip = PdfPicture(File, 600, QRect(Left - 40, Row, 80, 1));
    EXPECT_EQ(FirstDark(Strip, 0), 40);
}

// A red 16 by 16 image at the box's left top shows over 100 red pixels on screen but none on the
// printed page, while the box text still prints.
TEST_F(Printing, ImagesAreLeftOutWhileThePictureShowsThem) {
    TdxOcImageList Images(16, 16);
    QImage Red(16, 16, QImage::Format_RGB32);
    Red.fill(Qt::red);
    Images.Add(Red);
    Chart.SetImages(&Images);
    BuildTree(Chart, nullptr, "A");
    Chart.GetFirstNode()->SetImageIndex(0);
    Chart.GetFirstNode()->SetImageAlign(iaLT);
    const QImage Screen = RenderChart(Chart, TestPalette());
    auto Reds = [](const QImage &P) {
        int N = 0;
        for (int Y = 0; Y < P.height(); ++Y)
            for (int X = 0; X < P.width(); ++X)
                if (P.pixelColor(X, Y) == QColor(Qt::red)) ++N;
        return N;
    };
    ASSERT_GT(Reds(Screen), 100);

    Print();
    EXPECT_EQ(Reds(PdfPicture(File, 50)), 0);
    EXPECT_NO_THROW(PdfWordNamed(File, "A"));
    // Detaches the list before the local Images goes out of scope.
    Chart.SetImages(nullptr);
}

TEST_F(Printing, RaisedBoxesGetGreyShadowsAndTheEnhancedStyleItsOutlines) {
    BuildTree(Chart, nullptr, "Top(Mid(Low))");
    Chart.FullExpand();
    Chart.SetOptions(Chart.Options() | ocRect3D);
    Chart.EnhancedStyle = true;
    int L = 0, T = 0, R = 0, B = 0;
    // In this tree Top's box line is the third one recorded.
    const std::string Top = ScreenBoxes()[2];
    ASSERT_EQ(std::sscanf(Top.c_str(), "B Top %d,%d,%d,%d", &L, &T, &R, &B), 4) << Top;
    Print();
    const TdxOcPrintMapping &M = Chart.PrintMapping;
    // Screen to device pixels at 600 dpi, plus the margin, plus the centring offset for X only.
    auto X = [&](int V) { return int(std::lround(V / 96.0 * 600)) + M.Margin + M.OffsetX; };
    auto Y = [&](int V) { return int(std::lround(V / 96.0 * 600)) + M.Margin; };

    // Down a column through the middle of the top box: the 8-pixel outline, the inner outline
    // BorderInset further in, and below the box the grey shadow moved down 5 pixels.
    const int Column = X((L + R) / 2);
    // A one-pixel column from 10 device pixels above the box to 30 below its bottom; Shade
    // converts a device Y into a row of this strip.
    const QImage Down = PdfPicture(File, 600, QRect(Column, Y(T) - 10, 1, Y(B) - Y(T) + 40));
    auto Shade = [&](int DeviceY) { return qGray(Down.pixel(0, DeviceY - (Y(T) - 10))); };
    EXPECT_LT(Shade(Y(T)), 100);
    EXPECT_LT(Shade(Y(T) + 3), 100) << "the outline is 8 pixels wide";
    EXPECT_GT(Shade(Y(T) + 8), 200);
    EXPECT_LT(Shade(Y(T) + M.BorderInset), 100) << "the inner outline";
    EXPECT_GT(Shade(Y(T) + 30), 200) << "the box is white inside";
    // Grey means between 100 and 160: neither a dark outline nor white paper.
    const int Shadow = Shade(Y(B) + 5 + 6);
    EXPECT_GT(Shadow, 100);
    EXPECT_LT(Shadow, 160) << "grey";
}

TEST_F(Printing, TheSizeWarningsLetTheUserStopBeforeAnythingIsPrinted) {
    BuildTree(Chart, nullptr, "A");
    Chart.GetFirstNode()->SetWidth(800); // 8.4 inches wide with the half inch
    Chart.GetFirstNode()->SetHeight(1000);
    // Yes to the width warning and No to the height warning stops the print: both warnings were
    // shown, but no PDF exists and no status was set.
    Answers.Answer(mrYes).Answer(mrNo);
    Print();
    ASSERT_EQ(Answers.Records().size(), 2u);
    EXPECT_TRUE(Answers.Records()[0].Text.contains("Current paper width: 8.50\""));
    EXPECT_EQ(Answers.Records()[0].Type, mtWarning);
    EXPECT_EQ(Answers.Records()[0].Buttons, mbYesNo);
    EXPECT_TRUE(Answers.Records()[1].Text.contains("Current paper height: 11.00\""));
    EXPECT_FALSE(QFile::exists(File));
    EXPECT_TRUE(Status.empty());

    // Yes to both warnings prints the single page.
    Answers.Answer(mrYes).Answer(mrYes);
    Print();
    EXPECT_EQ(PdfInfo(File, "Pages"), "1");
}

TEST_F(Printing, TheSf330BorderPrintsTheFormOverPortraitAndLandscapePages) {
    BuildTree(Chart, nullptr, "Lead(One Two)");
    Chart.FullExpand();
    // A printable area that starts a quarter inch from the paper's edge: the form still lands
    // where its inches say.
    Printer->setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
    Print(true);
    // FormFile writes the portrait form into the folder when it is absent; the landscape form's
    // name has "(L)".
    EXPECT_TRUE(QFile::exists(Dir.filePath("Org Chart.D.330"))) << "written when missing";
    const double High = Chart.ChartHeight() / 96.0;
    // Margin is half of what the chart's height leaves of 11 inches, less 0.75 inch, at 600 dpi;
    // in landscape the page is 8.5 inches high and nothing is subtracted.
    EXPECT_EQ(Chart.PrintMapping.Margin, int(std::lround(600 * ((11 - High) * 0.5 - 0.75))));
    const PdfWord Title = PdfWordNamed(File, "STANDARD");
    // Points from the paper's top-left corner: 0.60 inch is 43.2 points.
    EXPECT_NEAR(Title.XMin, 0.60 * 72, 1.0);
    EXPECT_NEAR(Title.YMin, 0.58 * 72, 2.0);
    EXPECT_NEAR(PdfWordNamed(File, "CONTRACT-SPECIFIC").XMin, 6.45 * 72 + 45, 45);
    for (const char *Word : {"Lead", "One", "Two", "ORGANIZATIONAL"})
        EXPECT_NO_THROW(PdfWordNamed(File, Word)) << Word;
    // The 3-pixel border line at half an inch from the paper's left edge, and the silver bar
    // filled under the title.
    const QImage Page = PdfPicture(File, 100);
    // At 100 dpi, x 50 is half an inch from the paper's edge, where the border line is dark, and x
    // 45 is white.
    EXPECT_LT(qGray(Page.pixel(50, 500)), 100);
    EXPECT_GT(qGray(Page.pixel(45, 500)), 200);
    // The grey under the title is compared in steps of 8 against 0xC0, which allows for small
    // shading differences.
    EXPECT_EQ(qGray(Page.pixel(300, 55)) / 8, 0xC0 / 8);

    Printer->setPageOrientation(QPageLayout::Landscape);
    Print(true);
    EXPECT_TRUE(QFile::exists(Dir.filePath("Org Chart(L).D.330")));
    EXPECT_EQ(Chart.PrintMapping.Margin, int(std::lround(600 * ((8.5 - High) * 0.5))));
    EXPECT_NEAR(PdfWordNamed(File, "CONTRACT-SPECIFIC").XMin, 8.95 * 72 + 45, 45);
    EXPECT_EQ(PdfInfo(File, "Page size"), "792 x 612 pts (letter)");
}

TEST_F(Printing, ADamagedFormEndsThePrintWithAClearErrorAndNothingPrinted) {
    BuildTree(Chart, nullptr, "A");
    QFile Form(Dir.filePath("Org Chart.D.330"));
    ASSERT_TRUE(Form.open(QIODevice::WriteOnly));
    Form.write(" ,L     0.50  0.50  8.00  0.50 3\r\n ,L     0.50  zero  8.00  0.50 3\r\n");
    Form.close();
    try {
        Print(true);
        FAIL() << "a damaged form was printed";
    } catch (const EPlatformError &E) {
        EXPECT_STREQ(E.what(), "' zero' is not a valid floating point value (form file \"Org "
                               "Chart.D.330\", line 2)");
    }
    // The form is read before printing begins, so no PDF is created and no status is set.
    EXPECT_FALSE(QFile::exists(File));
    EXPECT_TRUE(Status.empty());
}
