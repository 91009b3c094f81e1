/*
 * Tests the chart render tool as a command line program. Render calls RunRenderTool in the test
 * process and collects what it writes to standard output and standard error as strings, while the
 * last test starts the built program as a separate process without a display. Each fixture writes
 * a sample chart into its own temporary folder and checks the files the tool makes from it with
 * Qt's image and SVG readers and with the poppler tools. The tests cover each output format, each
 * layout option, the one-line errors with their exit codes, and charts too large for a picture.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <cmath>

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTextStream>

#include "ChartTestSupport.h"
#include "OutputTestSupport.h"
#include "chart/model/TdxOcNode.h"
#include "formats/ChartFiles.h"
#include "output/RenderChart.h"
#include "output/RenderTool.h"

namespace {

// Code stays -1 until RunRenderTool returns, so a run that never finished cannot pass for success
// (0) or for one of the failure codes 1 and 2 the tests expect.
struct ToolRun {
    int Code = -1;
    QString Output, Errors;
};

// Both streams write straight into R's strings, so tests can inspect the tool's messages without a
// separate process or a console.
ToolRun Render(const QStringList &Arguments) {
    ToolRun R;
    QTextStream Output(&R.Output), Errors(&R.Errors);
    R.Code = RunRenderTool(Arguments, Output, Errors);
    return R;
}

// Dir is declared before Chart so the temporary folder exists when WriteSampleChart writes into
// it; every file a test makes goes through Out and is removed with the folder.
class RenderTool : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    QString Chart = WriteSampleChart(Dir.path(), "company");
    QString Out(const QString &Name) const { return Dir.path() + "/" + Name; }
};

TEST_F(RenderTool, WritesEachFormatTheExtensionNames) {
    for (const char *Ext : {"png", "jpg", "bmp"}) {
        const ToolRun R = Render({Chart, "-o", Out(QString("c.") + Ext)});
        ASSERT_EQ(R.Code, 0) << Ext << R.Errors.toStdString();
        const QImage Picture(Out(QString("c.") + Ext));
        ASSERT_FALSE(Picture.isNull()) << Ext;
        // A width above 400 shows the chart itself was drawn, not an empty or placeholder image.
        EXPECT_GT(Picture.width(), 400) << Ext;
    }
    ASSERT_EQ(Render({Chart, "-o", Out("c.svg")}).Code, 0);
    QSvgRenderer Svg(Out("c.svg"));
    EXPECT_TRUE(Svg.isValid());
    // The SVG's view box must match the PNG's pixel size, so both formats use the same layout.
    EXPECT_EQ(Svg.viewBox().size(), QImage(Out("c.png")).size());

    // A real PDF reader finds one page as large as the chart and the boxes' texts in it.
    ASSERT_EQ(Render({Chart, "-o", Out("c.pdf")}).Code, 0);
    const QString Info = RunTool("pdfinfo", {Out("c.pdf")});
    EXPECT_TRUE(Info.contains(QRegularExpression("Pages:\\s+1\\n"))) << Info.toStdString();
    const QImage Png(Out("c.png"));
    // Pixels become points at 72 per 96, rounded up: 1000 px gives 750 pt, and 1001 px gives
    // 750.75, reported as 751.
    const QString PageSize = QString("Page size:       %1 x %2 pts")
                                 .arg(std::ceil(Png.width() * 72 / 96.0))
                                 .arg(std::ceil(Png.height() * 72 / 96.0));
    EXPECT_TRUE(Info.contains(PageSize)) << Info.toStdString();
    const QString Text = RunTool("pdftotext", {Out("c.pdf"), "-"}).simplified();
    for (const char *Box : {"Halvorsen & Reid", "Marlow MEP Associates", "Kevin Moss"})
        EXPECT_TRUE(Text.contains(Box)) << Box;
    const QString Fonts = RunTool("pdffonts", {Out("c.pdf")});
    // In pdffonts' table a " yes " cell means at least one font is embedded in the file.
    EXPECT_TRUE(Fonts.contains(" yes ")) << "fonts embedded: " << Fonts.toStdString();
}

TEST_F(RenderTool, OptionsChangeTheLayoutAndTheScale) {
    ASSERT_EQ(Render({Chart, "-o", Out("plain.png")}).Code, 0);
    ASSERT_EQ(Render({Chart, "--zoom", "2", "-o", Out("double.png")}).Code, 0);
    ASSERT_EQ(Render({Chart, "--rotated", "-o", Out("rotated.png")}).Code, 0);
    ASSERT_EQ(Render({Chart, "--style", "enhanced", "--font", "Liberation Sans,10,Bold", "-o",
                      Out("styled.png")})
                  .Code,
              0);
    const QImage Plain(Out("plain.png"));
    // A zoom of 2 doubles both width and height exactly.
    EXPECT_EQ(QImage(Out("double.png")).size(), Plain.size() * 2);
    const QImage Rotated(Out("rotated.png"));
    EXPECT_NE(Rotated.size(), Plain.size()) << "laid out from left to right";
    // A rotated chart is laid out left to right, not just turned, so its size is neither the plain
    // size nor that size with width and height swapped.
    EXPECT_NE(Rotated.size(), Plain.size().transposed());
    EXPECT_NE(QImage(Out("styled.png")), Plain);
}

TEST_F(RenderTool, AnswersHelpVersionAndRefusesWhatItCannotDoWithOneLine) {
    const ToolRun Help = Render({"--help"});
    EXPECT_EQ(Help.Code, 0);
    EXPECT_TRUE(Help.Output.contains("--rotated")) << Help.Output.toStdString();
    const ToolRun Version = Render({"--version"});
    EXPECT_EQ(Version.Code, 0);
    EXPECT_TRUE(Version.Output.startsWith("rankloom-render 1.")) << Version.Output.toStdString();

    QFile Truncated(Out("truncated.org"));
    ASSERT_TRUE(Truncated.open(QIODevice::WriteOnly));
    QFile Whole(Chart);
    ASSERT_TRUE(Whole.open(QIODevice::ReadOnly));
    // The first 100 bytes cut the chart file short, so reading it fails partway instead of failing
    // to open.
    Truncated.write(Whole.read(100));
    Truncated.close();

    struct Case {
        QStringList Arguments;
        int Code;
        const char *Says;
    };
    // Code 1 marks a file that cannot be read or written; code 2 marks arguments the tool refuses
    // before it reads anything.
    const Case Cases[] = {
        {{Out("missing.org"), "-o", Out("x.png")}, 1, "Cannot open file"},
        {{Out("truncated.org"), "-o", Out("x.png")}, 1, "Stream read error"},
        {{Chart, "-o", Out("x.gif")}, 2, "must end in .png, .jpg, .bmp, .svg, .pdf or .org"},
        {{Chart}, 2, "give the output file with -o"},
        {{"-o", Out("x.png")}, 2, "give exactly one chart file"},
        {{Chart, "--zoom", "0", "-o", Out("x.png")}, 2, "--zoom wants a number"},
        {{Chart, "--zoom", "x", "-o", Out("x.png")}, 2, "--zoom wants a number"},
        {{Chart, "--font", "Arial", "-o", Out("x.png")}, 2, "--font wants NAME,SIZE"},
        {{Chart, "--font", "Arial,8,Wide", "-o", Out("x.png")}, 2, "unknown style"},
        {{Chart, "--style", "bold", "-o", Out("x.png")}, 2, "--style is plain or enhanced"},
        {{Chart, "--bogus", "-o", Out("x.png")}, 2, "Unknown option"},
        {{Chart, "-o", Dir.path() + "/no/such/folder/x.png"}, 1, "Cannot create file"},
    };
    for (const Case &C : Cases) {
        const ToolRun R = Render(C.Arguments);
        const std::string Line = R.Errors.toStdString();
        EXPECT_EQ(R.Code, C.Code) << Line;
        EXPECT_TRUE(R.Errors.startsWith("rankloom-render: ")) << Line;
        EXPECT_TRUE(R.Errors.contains(C.Says)) << Line;
        // Each refusal is one line, starting with the program's name.
        EXPECT_EQ(R.Errors.count('\n'), 1) << Line;
    }
    // None of the refused runs may leave a partial output file behind.
    EXPECT_FALSE(QFile::exists(Out("x.png")));
}

TEST_F(RenderTool, AChartTooLargeForAPictureIsRefusedButStillGoesToPdfAndSvg) {
    TdxOcChart Wide;
    // Twenty-six boxes under A, each 65000 wide, make the chart far too large for any raster
    // image.
    BuildTree(Wide, nullptr, "A(B C D E F G H I J K L M N O P Q R S T U V W X Y Z)");
    for (TdxOcNode *N = Wide.GetFirstNode(); N; N = N->GetNext())
        N->SetWidth(65000);
    const QString File = Out("wide.org");
    SaveChartFile(Wide, File);

    const ToolRun Png = Render({File, "-o", Out("wide.png")});
    EXPECT_EQ(Png.Code, 1);
    EXPECT_TRUE(Png.Errors.contains("too large for a picture")) << Png.Errors.toStdString();
    EXPECT_TRUE(Png.Errors.contains("Export it as PDF or SVG instead"));
    EXPECT_EQ(Render({File, "-o", Out("wide.svg")}).Code, 0);
    ASSERT_EQ(Render({File, "-o", Out("wide.pdf")}).Code, 0);
    // Scaled down to the largest page a reader accepts, and still whole.
    const QString Info = RunTool("pdfinfo", {Out("wide.pdf")});
    const auto Width =
        QRegularExpression("Page size:\\s+([0-9.]+) x").match(Info).captured(1).toDouble();
    // 14400 points is 200 inches at 72 points per inch; a width just under it shows the page was
    // scaled down to that limit rather than cut off.
    EXPECT_LE(Width, 14400) << Info.toStdString();
    EXPECT_GT(Width, 14000) << Info.toStdString();
    // The last child's letter appears exactly once, so the scaled page still holds the whole row.
    EXPECT_EQ(RunTool("pdftotext", {Out("wide.pdf"), "-"}).count(QRegularExpression("\\bZ\\b")), 1);
}

TEST_F(RenderTool, TheProgramRunsWithoutADisplayAndExitsWithItsCode) {
    QProcess Tool;
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    // With every display variable removed, the program must pick a platform that needs no window
    // system on its own.
    Env.remove("DISPLAY");
    Env.remove("WAYLAND_DISPLAY");
    Env.remove("QT_QPA_PLATFORM");
    Tool.setProcessEnvironment(Env);
    Tool.start(RANKLOOM_RENDER_TOOL, {Chart, "-o", Out("c.svg")});
    // Gives the program 60 seconds to finish; a hang fails the test instead of blocking it.
    ASSERT_TRUE(Tool.waitForFinished(60000));
    EXPECT_EQ(Tool.exitCode(), 0) << Tool.readAllStandardError().toStdString();
    EXPECT_TRUE(QSvgRenderer(Out("c.svg")).isValid());

    // The same QProcess is started again for the failing run, after the first one has finished.
    Tool.start(RANKLOOM_RENDER_TOOL, {Out("missing.org"), "-o", Out("c.png")});
    ASSERT_TRUE(Tool.waitForFinished(60000));
    EXPECT_EQ(Tool.exitCode(), 1);
    const QByteArray Errors = Tool.readAllStandardError();
    EXPECT_TRUE(Errors.startsWith("rankloom-render: ")) << Errors.toStdString();
    EXPECT_EQ(Errors.count('\n'), 1) << Errors.toStdString();
}

} // namespace
