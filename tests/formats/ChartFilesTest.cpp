// Chart files: loading, saving without losing the previous file, chart names.

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "formats/ChartExtras.h"
#include "formats/ChartFiles.h"
#include "platform/ByteReader.h"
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

// The compact layout is kept after the tree: a chart without it keeps its bytes, and a reader
// of the tree alone still reads a chart with it.
TEST(ChartFiles, TheCompactLayoutIsKeptAfterTheTree) {
    QTemporaryDir Dir;
    const QString Path = Dir.filePath("Org.org");
    TdxRankloom Chart;
    BuildTree(Chart, nullptr, "Boss(Ann Bob(Cy))");
    SaveChartFile(Chart, Path);
    EXPECT_EQ(ReadAll(Path), Chart.GetItems());

    Chart.SetCompact(true);
    SaveChartFile(Chart, Path);
    const QByteArray Bytes = ReadAll(Path);
    ASSERT_TRUE(Bytes.startsWith(Chart.GetItems()));
    EXPECT_EQ(Bytes.mid(Chart.GetItems().size()), QByteArray("RKX1\x0a\0\0\0compact=1\n", 18));
    TdxRankloom TreeOnly; // reads the tree and stops, as a build without the block does
    ByteReader Reader(Bytes);
    TdxOcChart::CheckStream(Reader);
    TreeOnly.SetItems(Bytes);
    EXPECT_EQ(DescribeTree(TreeOnly), "Boss(Ann Bob(Cy))");
    EXPECT_FALSE(TreeOnly.Compact());

    TdxRankloom Again;
    LoadChartFile(Again, Path);
    EXPECT_EQ(DescribeTree(Again), "Boss(Ann Bob(Cy))");
    EXPECT_TRUE(Again.Compact());
    // Opening a chart without the block leaves the compact layout off again.
    Chart.SetCompact(false);
    SaveChartFile(Chart, Path);
    LoadChartFile(Again, Path);
    EXPECT_FALSE(Again.Compact());
}

TEST(ChartFiles, ABrokenBlockAfterTheTreeGivesTheDefaults) {
    const struct {
        const char *Name;
        QByteArray After;
    } Cases[] = {
        {"Nothing", ""},
        {"OtherBytes", "garbage after the tree"},
        {"TagOnly", "RKX1"},
        {"LengthPastTheEnd", QByteArray("RKX1\xff\0\0\0compact=1\n", 18)},
        {"UnknownKeys", QByteArray("RKX1\x0b\0\0\0imported=1\n", 19)},
        {"NoEquals", QByteArray("RKX1\x07\0\0\0compact", 15)},
    };
    for (const auto &C : Cases)
        EXPECT_FALSE(ChartExtras::Read(C.After).Compact) << C.Name;
    EXPECT_TRUE(ChartExtras::Read(QByteArray("RKX1\x0a\0\0\0compact=1\nrest", 22)).Compact);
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
