// The command-line renderer fed an HR staff export: a nightly export becomes a chart file or a
// PDF without a window.

#include <QFile>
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
    EXPECT_EQ(Chart.Items(0)->Text(), "Ruth Okafor\r\nManaging Director");
    EXPECT_EQ(Chart.Items(0)->Items(0)->Text(), "Bo Marsh\r\nSales && Marketing");
    EXPECT_EQ(Chart.Items(0)->Items(1)->Text(), "Cy Lund");
    EXPECT_EQ(Chart.Items(1)->Text(), "Lena Vos");

    ASSERT_EQ(RunRenderTool({Staff, "-o", Dir.filePath("chart.pdf")}, Out, Err), 0);
    const QString Text = RunTool("pdftotext", {Dir.filePath("chart.pdf"), "-"}).simplified();
    for (const char *Box : {"Ruth Okafor", "Managing Director", "Sales & Marketing", "Lena Vos"})
        EXPECT_TRUE(Text.contains(Box)) << Box << " in " << Text.toStdString();

    Errors.clear();
    EXPECT_EQ(
        RunRenderTool({Dir.filePath("missing-orghr.txt"), "-o", Dir.filePath("x.pdf")}, Out, Err),
        1);
    EXPECT_TRUE(Errors.contains("Cannot open file")) << Errors.toStdString();
    EXPECT_FALSE(QFile::exists(Dir.filePath("x.pdf")));
}
