// The command-line renderer fed an HR staff export: a nightly export becomes a chart file or a
// PDF without a window.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "OutputTestSupport.h"
#include "chart/model/TdxOcChart.h"
#include "formats/ChartFiles.h"
#include "output/RenderTool.h"

TEST(RenderToolHR, AnExportBecomesAChartFileOrAPdf) {
    QTemporaryDir Dir;
    const QString Staff = Dir.filePath("staff-orghr.txt");
    QFile File(Staff);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write("\"\",\"1\",\"Ruth Okafor\",\"Managing Director\",\"\"\r\n"
               "\"1\",\"3\",\"Cy Lund\",\"\",\"\"\r\n"
               "\"1\",\"2\",\"Bo Marsh\",\"Sales & Marketing\",\"\"\r\n"
               "\"9\",\"4\",\"Lena Vos\",\"\",\"\"\r\n"
               "Dee;Cy\r\n");
    File.close();

    QString Output, Errors;
    QTextStream Out(&Output), Err(&Errors);
    // The tool exits 0 despite the two diagnostic lines: problem lines are reported, not fatal.
    ASSERT_EQ(RunRenderTool({Staff, "-o", Dir.filePath("chart.org")}, Out, Err), 0)
        << Errors.toStdString();
    // What did not fit is told, one line each; the chart is made all the same.
    const QStringList Lines = Errors.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(Lines.size(), 2) << Errors.toStdString();
    EXPECT_TRUE(Lines[0].startsWith("rankloom-render: " + Staff + ": Line 5 of the HR file"));
    EXPECT_TRUE(Lines[1].contains("1 person was placed at the top"));
    TdxOcChart Chart;
    LoadChartFile(Chart, Dir.filePath("chart.org"));
    ASSERT_EQ(Chart.Count(), 4);
    // Name and title are joined with CR LF, and the ampersand is doubled in the box text while the
    // PDF shows a single one.
    EXPECT_EQ(Chart.Items(0)->Text(), "Ruth Okafor\r\nManaging Director");
    EXPECT_EQ(Chart.Items(0)->Items(0)->Text(), "Bo Marsh\r\nSales && Marketing");
    // Bo Marsh (key 2) comes before Cy Lund (key 3) although Cy's line is first in the file.
    EXPECT_EQ(Chart.Items(0)->Items(1)->Text(), "Cy Lund");
    EXPECT_EQ(Chart.Items(1)->Text(), "Lena Vos");

    ASSERT_EQ(RunRenderTool({Staff, "-o", Dir.filePath("chart.pdf")}, Out, Err), 0);
    const QString Text = RunTool("pdftotext", {Dir.filePath("chart.pdf"), "-"}).simplified();
    for (const char *Box : {"Ruth Okafor", "Managing Director", "Sales & Marketing", "Lena Vos"})
        EXPECT_TRUE(Text.contains(Box)) << Box << " in " << Text.toStdString();

    Errors.clear();
    // A missing input file exits 1 with "Cannot open file" and leaves no output behind.
    EXPECT_EQ(
        RunRenderTool({Dir.filePath("missing-orghr.txt"), "-o", Dir.filePath("x.pdf")}, Out, Err),
        1);
    EXPECT_TRUE(Errors.contains("Cannot open file")) << Errors.toStdString();
    EXPECT_FALSE(QFile::exists(Dir.filePath("x.pdf")));
}

// The program itself, as a nightly job runs it: its exit code is what the job sees.
TEST(RenderToolHR, TheProgramFailsOnAFileWithoutAPerson) {
    QTemporaryDir Dir;
    // Writes the bytes to a file in the temporary folder and returns its path for use as tool
    // input.
    auto Write = [&](const char *Name, const QByteArray &Bytes) {
        QFile File(Dir.filePath(Name));
        EXPECT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Bytes);
        return File.fileName();
    };
    // The Bo line appears twice; the repeat is dropped and reported, and the run still exits 0.
    const QString Text = "\"\",\"1\",\"Åsa Öberg\",\"Director\",\"\"\r\n"
                         "\"1\",\"2\",\"Bo\",\"\",\"\"\r\n\"1\",\"2\",\"Bo\",\"\",\"\"\r\n";
    // UTF-16 little-endian: the FF FE byte order mark, then each character's low byte followed by
    // its high byte.
    QByteArray Utf16 = "\xFF\xFE";
    for (const QChar C : Text) {
        Utf16 += static_cast<char>(C.unicode() & 0xFF);
        Utf16 += static_cast<char>(C.unicode() >> 8);
    }
    struct Case {
        const char *Name;
        QString Input;
        int ExitCode;
        QString Errors; // the whole of standard error
    };
    const QString Csv = Write("csv-orghr.txt", "Manager,Key,Name\r\n,1,Ann\r\n1,2,Bo\r\n");
    const QString Empty = Write("empty-orghr.txt", "");
    const QString Unicode = Write("unicode-orghr.txt", Utf16);
    // Errors is the whole of standard error, so any extra line of output fails the case.
    for (const Case &C : {
             Case{"a CSV file", Csv, 1,
                  "rankloom-render: " + Csv + ": The HR file \"" + Csv +
                      "\" holds no person: none of its 3 lines is five fields in double quotes "
                      "separated by \",\" (a CSV or spreadsheet file is not an HR export; text "
                      "is read as UTF-8, Windows-1252 or UTF-16 with its byte order mark).\n"},
             Case{"an empty file", Empty, 1,
                  "rankloom-render: " + Empty + ": The HR file \"" + Empty +
                      "\" holds no person: it has no lines.\n"},
             Case{"UTF-16 with a repeated line", Unicode, 0,
                  "rankloom-render: " + Unicode +
                      ": 1 line of the HR file was dropped: it repeats an earlier line.\n"},
         }) {
        const QString Output = Dir.filePath("chart.org");
        QFile::remove(Output);
        QProcess Tool;
        // Runs the built executable, so the exit code checked is the one a scheduled job would
        // see.
        Tool.start(RANKLOOM_RENDER_TOOL, {C.Input, "-o", Output});
        // A run that takes more than 60 seconds fails the case.
        ASSERT_TRUE(Tool.waitForFinished(60000)) << C.Name;
        EXPECT_EQ(Tool.exitCode(), C.ExitCode) << C.Name;
        EXPECT_EQ(QString::fromUtf8(Tool.readAllStandardError()), C.Errors) << C.Name;
        // The output is removed before each run, so its existence afterwards shows that this run
        // wrote it, which happens only on success.
        EXPECT_EQ(QFile::exists(Output), C.ExitCode == 0) << C.Name;
    }
    // The chart left behind comes from the UTF-16 case: one Bo, kept once, under the accented
    // name, read correctly.
    TdxOcChart Chart;
    LoadChartFile(Chart, Dir.filePath("chart.org"));
    ASSERT_EQ(Chart.Count(), 2);
    EXPECT_EQ(Chart.Items(0)->Text(), "Åsa Öberg\r\nDirector");
    EXPECT_EQ(Chart.Items(0)->Items(0)->Text(), "Bo");
}
