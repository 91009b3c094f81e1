// Chart files: loading, saving without losing the previous file, chart names.

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "formats/ChartFiles.h"
#include "platform/PlatformErrors.h"

namespace {

QByteArray ReadAll(const QString &Path) {
    QFile F(Path);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

TEST(ChartFiles, SaveAndLoadGiveTheSameTree) {
    QTemporaryDir Dir;
    const QString Path = Dir.filePath("Budget 2006.org");
    TdxRankloom Chart;
    BuildTree(Chart, nullptr, "Boss(Ann Bob(Cy))");
    SaveChartFile(Chart, Path);
    EXPECT_EQ(ReadAll(Path), Chart.GetItems());
    TdxRankloom Again;
    BuildTree(Again, nullptr, "Old");
    LoadChartFile(Again, Path);
    EXPECT_EQ(DescribeTree(Again), "Boss(Ann Bob(Cy))");
}

TEST(ChartFiles, FailuresKeepTheChartAndThePreviousFile) {
    QTemporaryDir Dir;
    TdxRankloom Chart;
    BuildTree(Chart, nullptr, "Kept");
    try {
        LoadChartFile(Chart, Dir.filePath("missing.org"));
        FAIL();
    } catch (const EPlatformError &E) {
        EXPECT_NE(std::string(E.what()).find("Cannot open file"), std::string::npos);
    }
    EXPECT_EQ(DescribeTree(Chart), "Kept");

    const QString Path = Dir.filePath("Plan.org");
    SaveChartFile(Chart, Path);
    const QByteArray Before = ReadAll(Path);
    Chart.GetFirstNode()->AssignText(QByteArray(70000, 'x')); // too long for the file format
    EXPECT_THROW(SaveChartFile(Chart, Path), EWriteError);
    EXPECT_EQ(ReadAll(Path), Before);
    // A target that cannot be created: its folder is a file.
    EXPECT_THROW(SaveChartFile(Chart, Path + "/inside.org"), EPlatformError);
    EXPECT_EQ(ReadAll(Path), Before);
    // A cut file loads what it holds and raises the read error.
    QFile Cut(Dir.filePath("Cut.org"));
    ASSERT_TRUE(Cut.open(QIODevice::WriteOnly));
    Cut.write(Before.left(Before.size() - 1));
    Cut.close();
    EXPECT_THROW(LoadChartFile(Chart, Cut.fileName()), EReadError);
    EXPECT_EQ(Chart.Count(), 1);
}

TEST(ChartFiles, ChartNames) {
    for (const char *Good : {"Budget 2006", "Sales (West) #2", "CAPITALS", "a~b[c]{d}-e"})
        EXPECT_TRUE(IsValidChartName(Good)) << Good;
    for (const char *Bad : {"plan.v2", "a_b", "x&y", "tab\there", "caf\xc3\xa9"})
        EXPECT_FALSE(IsValidChartName(QString::fromUtf8(Bad))) << Bad;
    EXPECT_EQ(ChartNameOfFile("/charts/a.b.org"), "a");
    EXPECT_EQ(ChartNameOfFile("/charts/Plan.org"), "Plan");
}

} // namespace
