// The command-line renderer as people run it: the real executable, whose application object
// sees the command line first, and whose output may name anything on the disk.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "ChartTestSupport.h"
#include "OutputTestSupport.h"
#include "chart/model/TdxOcNode.h"
#include "formats/ChartFiles.h"
#include "output/ApplicationLook.h"
#include "output/RenderChart.h"

namespace {

struct ProgramRun {
    int Code = -1;
    QString Errors;
};

ProgramRun RunProgram(const QStringList &Arguments) {
    QProcess Tool;
    Tool.start(RANKLOOM_RENDER_TOOL, Arguments);
    ProgramRun R;
    if (!Tool.waitForFinished(120000) || Tool.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "rankloom-render did not finish: " << Tool.errorString().toStdString();
        return R;
    }
    R.Code = Tool.exitCode();
    R.Errors = QString::fromLocal8Bit(Tool.readAllStandardError());
    return R;
}

QByteArray Bytes(const QString &Path) {
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

class RenderProgram : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    QString Chart = WriteSampleChart(Dir.path(), "company");
    QString Out(const QString &Name) const { return Dir.path() + "/" + Name; }
};

} // namespace

// Qt's application object knows a -style option of its own; the tool's --style must still
// reach the tool in each of its spellings, and a wrong value be refused.
TEST_F(RenderProgram, TheStyleOptionReachesTheToolInEverySpelling) {
    ASSERT_EQ(RunProgram({Chart, "-o", Out("plain.png")}).Code, 0);
    const QImage Plain(Out("plain.png"));
    ASSERT_FALSE(Plain.isNull());
    const QStringList Spellings[] = {{"--style", "enhanced"},
                                     {"--style=enhanced"},
                                     {"-style", "enhanced"},
                                     {"--style", "ENHANCED"}};
    for (const QStringList &Style : Spellings) {
        const ProgramRun R = RunProgram(Style + QStringList{Chart, "-o", Out("enhanced.png")});
        ASSERT_EQ(R.Code, 0) << Style.join(' ').toStdString() << R.Errors.toStdString();
        const QImage Enhanced(Out("enhanced.png"));
        EXPECT_EQ(Enhanced.size(), Plain.size()) << Style.join(' ').toStdString();
        EXPECT_NE(Enhanced, Plain) << Style.join(' ').toStdString();
        QFile::remove(Out("enhanced.png"));
    }
    ASSERT_EQ(RunProgram({Chart, "--style", "plain", "-o", Out("plain2.png")}).Code, 0);
    EXPECT_EQ(QImage(Out("plain2.png")), Plain);

    for (const QStringList &Wrong :
         {QStringList{"--style", "fancy"}, {"--style=fancy"}, {"-style", "fancy"}, {"--style"}}) {
        const ProgramRun R = RunProgram(QStringList{Chart, "-o", Out("fancy.png")} + Wrong);
        EXPECT_EQ(R.Code, 2) << Wrong.join(' ').toStdString() << R.Errors.toStdString();
        EXPECT_EQ(R.Errors.count('\n'), 1) << R.Errors.toStdString();
        EXPECT_TRUE(R.Errors.startsWith("rankloom-render: ")) << R.Errors.toStdString();
    }
    EXPECT_FALSE(QFile::exists(Out("fancy.png")));
}

// The chart's fonts, named as charts made on Windows name them, are drawn with the metric twin
// of the Windows fonts, not with the much wider font the font configuration would offer.
TEST_F(RenderProgram, WindowsChartFontsAreDrawnWithTheirMetricTwin) {
    ASSERT_EQ(RunProgram({Chart, "--font", "Liberation Sans,8", "-o", Out("twin.png")}).Code, 0);
    const QImage Twin(Out("twin.png"));
    ASSERT_FALSE(Twin.isNull());
    for (const char *Windows :
         {"MS Sans Serif", "Microsoft Sans Serif", "Arial", "Tahoma", "Verdana"}) {
        const ProgramRun R =
            RunProgram({Chart, "--font", QString(Windows) + ",8", "-o", Out("windows.png")});
        ASSERT_EQ(R.Code, 0) << Windows << R.Errors.toStdString();
        EXPECT_EQ(QImage(Out("windows.png")), Twin) << Windows;
    }
    ASSERT_EQ(RunProgram({Chart, "--font", "DejaVu Sans,8", "-o", Out("dejavu.png")}).Code, 0);
    EXPECT_NE(QImage(Out("dejavu.png")), Twin) << "the fixture tells the fonts apart";
}

// An output that names the input (directly, through a link, or through another name of the
// same file) would replace the chart with its own picture.
TEST_F(RenderProgram, TheInputIsNeverItsOwnOutput) {
    const QString Copy = Out("chart.png");
    ASSERT_TRUE(QFile::copy(Chart, Copy));
    ASSERT_TRUE(QFile::link(Chart, Out("link.png")));
    ASSERT_EQ(::link(QFile::encodeName(Chart).constData(),
                     QFile::encodeName(Out("hard.svg")).constData()),
              0);
    const QByteArray Original = Bytes(Chart);
    const struct {
        QString Input, Output;
    } Cases[] = {
        {Copy, Copy},
        {Chart, Out("link.png")},
        {Out("link.png"), Chart},
        {Chart, Out("hard.svg")},
        {Chart, Chart},
        {Chart, Out("./company.org")},
    };
    for (const auto &C : Cases) {
        const ProgramRun R = RunProgram({C.Input, "-o", C.Output});
        const std::string Said = R.Errors.toStdString();
        EXPECT_EQ(R.Code, 1) << C.Output.toStdString() << Said;
        EXPECT_TRUE(R.Errors.startsWith("rankloom-render: will not write \"" + C.Output + "\""))
            << Said;
        EXPECT_TRUE(R.Errors.contains("it is the input file itself")) << Said;
        EXPECT_EQ(R.Errors.count('\n'), 1) << Said;
    }
    EXPECT_EQ(Bytes(Chart), Original);
    EXPECT_EQ(Bytes(Copy), Original);
    // A link to another file is written through, as before.
    ASSERT_TRUE(QFile::link(Out("picture.png"), Out("to-picture.png")));
    ASSERT_EQ(RunProgram({Chart, "-o", Out("to-picture.png")}).Code, 0);
    EXPECT_FALSE(QImage(Out("picture.png")).isNull());
}

// Writing replaces the output through a new file renamed over it: whatever is not a regular
// file (a folder, a pipe, a device, or a link to one) would be replaced by a picture.
TEST_F(RenderProgram, AnOutputThatIsNoRegularFileIsRefused) {
    ASSERT_TRUE(QDir(Dir.path()).mkdir("folder.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(Out("pipe.png")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(Out("pipe.png"), Out("to-pipe.svg")));
    ASSERT_TRUE(QFile::link(Out("folder.png"), Out("to-folder.pdf")));
    const struct {
        const char *Output, *Says;
    } Cases[] = {
        {"folder.png", "it is a folder"},
        {"to-folder.pdf", "it is a folder"},
        {"pipe.png", "it is not a regular file"},
        {"to-pipe.svg", "it is not a regular file"},
    };
    for (const auto &C : Cases) {
        const ProgramRun R = RunProgram({Chart, "-o", Out(C.Output)});
        EXPECT_EQ(R.Code, 1) << C.Output << R.Errors.toStdString();
        EXPECT_TRUE(R.Errors.contains(C.Says)) << R.Errors.toStdString();
        EXPECT_EQ(R.Errors.count('\n'), 1) << R.Errors.toStdString();
    }
    struct stat Pipe {};
    ASSERT_EQ(::lstat(QFile::encodeName(Out("pipe.png")).constData(), &Pipe), 0);
    EXPECT_TRUE(S_ISFIFO(Pipe.st_mode)) << "the pipe is still a pipe";
    EXPECT_TRUE(QFileInfo(Out("folder.png")).isDir());
    EXPECT_TRUE(QFileInfo(Out("to-pipe.svg")).isSymLink());
    // A link to a name that does not exist yet is a new name.
    ASSERT_TRUE(QFile::link(Out("later.png"), Out("to-later.png")));
    EXPECT_EQ(RunProgram({Chart, "-o", Out("to-later.png")}).Code, 0);
}

// A chart of 400 boxes each 65,000 pixels wide is 26 million pixels wide: at zoom 100 no
// output can hold it, and the refusal gives its real size rather than a wrapped-around one.
TEST_F(RenderProgram, AZoomPastWhatAnyOutputHoldsIsRefusedWithTheRealSize) {
    TdxOcChart Wide;
    std::string Names;
    for (int I = 0; I < 400; ++I)
        Names += "N" + std::to_string(I) + " ";
    BuildTree(Wide, nullptr, Names);
    for (TdxOcNode *N = Wide.GetFirstNode(); N; N = N->GetNext())
        N->SetWidth(65000);
    const QString File = Out("wide.org");
    SaveChartFile(Wide, File);
    TdxOcChart Loaded; // set up as the tool sets it up
    UseApplicationLook(Loaded);
    Loaded.SetOptions(Loaded.Options() | ocRect3D);
    LoadChartFile(Loaded, File);
    Loaded.FullExpand();
    const qint64 Width = qint64(RenderSize(Loaded).width()) * 100;
    ASSERT_GT(Width, qint64(1) << 31);

    for (const char *Ext : {"png", "jpg", "bmp", "svg", "pdf"}) {
        const QString Output = Out(QString("wide-zoomed.") + Ext);
        const ProgramRun R = RunProgram({File, "--zoom", "100", "-o", Output});
        const std::string Said = R.Errors.toStdString();
        EXPECT_EQ(R.Code, 1) << Ext << Said;
        EXPECT_TRUE(R.Errors.contains(QString("The chart is %1 x ").arg(Width))) << Ext << Said;
        EXPECT_TRUE(R.Errors.contains("too large for any output")) << Ext << Said;
        EXPECT_EQ(R.Errors.count('\n'), 1) << Said;
        EXPECT_FALSE(QFile::exists(Output)) << Ext;
    }
    // At its own size it still goes to a PDF page, scaled to the largest a reader takes.
    ASSERT_EQ(RunProgram({File, "-o", Out("wide.pdf")}).Code, 0);
    EXPECT_TRUE(RunTool("pdfinfo", {Out("wide.pdf")}).contains("14400 x"));
}

// --compact lays the chart out compactly; a chart file that keeps the compact layout is drawn
// so without it, and a chart written by the tool keeps it.
TEST_F(RenderProgram, TheCompactLayoutFromTheOptionOrTheFile) {
    TdxRankloom Wide;
    BuildTree(Wide, nullptr, "Boss(A B C D E F G H)");
    const QString File = Out("wide.org");
    SaveChartFile(Wide, File);
    ASSERT_EQ(RunProgram({File, "-o", Out("classic.png")}).Code, 0);
    ASSERT_EQ(RunProgram({File, "--compact", "-o", Out("compact.png")}).Code, 0);
    const QImage Classic(Out("classic.png")), Compact(Out("compact.png"));
    EXPECT_GT(Classic.width(), 2 * Classic.height());
    EXPECT_LT(Compact.width(), Classic.width());
    EXPECT_GT(Compact.height(), Classic.height());

    ASSERT_EQ(RunProgram({File, "--compact", "-o", Out("kept.org")}).Code, 0);
    ASSERT_EQ(RunProgram({Out("kept.org"), "-o", Out("kept.png")}).Code, 0);
    EXPECT_EQ(QImage(Out("kept.png")), Compact);
}
