/*
 * Runs the chart renderer from a command line. RunRenderTool declares the options and answers
 * --help and --version, ReadCommandLine checks the rest into a Job, and Render loads the chart
 * file or HR export, applies the layout options and writes a picture, SVG, PDF or chart file. Both
 * error kinds are caught only in RunRenderTool, each as one line on Errors with exit code 2 or 1.
 * TakeStyleOptions runs earlier, on main's argv, so that --style gets past Qt's application
 * object.
 */
#include "output/RenderTool.h"

#include <exception>

#include <QCommandLineParser>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QTextStream>

#include "chart/model/TdxOcChart.h"
#include "external/OrgHRCreate.h"
#include "formats/ChartFiles.h"
#include "output/ApplicationLook.h"
#include "output/ChartDocuments.h"
#include "output/OutputFileCheck.h"
#include "output/PictureLimits.h"
#include "output/RenderChart.h"
#include "platform/FileBytes.h"
#include "platform/PlatformErrors.h"
#include "platform/ProgramVersion.h"

namespace {

// Prefixes every error line, and is put in front of the arguments as the first word, which
// QCommandLineParser skips as the program name.
constexpr char kProgram[] = "rankloom-render";
constexpr double kMinZoom = 0.01;
constexpr double kMaxZoom = 100.0;

// Thrown for a wrong command line; RunRenderTool reports it with a pointer to --help and exit code
// 2.
struct UsageError {
    QString Message;
};

// "NAME,SIZE[,Bold][,Italic]", the way the chart options store a font.
QFont ParseFont(const QString &Text) {
    const QStringList Parts = Text.split(u',');
    bool Ok = false;
    // Parts.value(1) is empty when there is no comma, so Ok is false and the text is refused. For
    // example, "Arial,10,Bold,italic" gives Arial at 10 points, bold and italic, because the style
    // words are matched without case.
    const int Size = Parts.value(1).trimmed().toInt(&Ok);
    if (Parts.size() < 2 || Parts[0].trimmed().isEmpty() || !Ok || Size <= 0 || Size > 400)
        throw UsageError{
            QStringLiteral("--font wants NAME,SIZE[,Bold][,Italic], not \"%1\"").arg(Text)};
    QFont Font(Parts[0].trimmed());
    Font.setPointSize(Size);
    for (const QString &Word : Parts.mid(2)) {
        const QString W = Word.trimmed().toLower();
        if (W == "bold")
            Font.setBold(true);
        else if (W == "italic")
            Font.setItalic(true);
        else
            throw UsageError{QStringLiteral("--font: unknown style \"%1\"").arg(Word.trimmed())};
    }
    return Font;
}

enum class OutputKind { Picture, Svg, Pdf, Chart };

// Everything a run needs, filled only by ReadCommandLine; PictureFormat is set only for the
// Picture kind and names the image writer.
struct Job {
    QString Chart, Output;
    OutputKind Kind = OutputKind::Picture;
    QByteArray PictureFormat;
    bool Rotated = false;
    bool Compact = false;
    bool Enhanced = false;
    double Zoom = 1.0;
    QFont Font;
};

Job ReadCommandLine(QCommandLineParser &Parser, const QStringList &Arguments) {
    // The arguments are parsed again here, so a parse that failed in RunRenderTool surfaces now as
    // a usage error with Qt's own message.
    if (!Parser.parse(QStringList{kProgram} + Arguments)) throw UsageError{Parser.errorText()};
    Job J;
    const QStringList Files = Parser.positionalArguments();
    if (Files.size() != 1) throw UsageError{"give exactly one chart file or HR export"};
    J.Chart = Files[0];
    J.Output = Parser.value("output");
    if (J.Output.isEmpty()) throw UsageError{"give the output file with -o"};
    // Only the output's extension, compared without case, chooses the kind: "Chart.PNG" writes
    // PNG, and an unknown or missing extension is a usage error.
    const QString Ext = QFileInfo(J.Output).suffix().toLower();
    if (Ext == "png")
        J.PictureFormat = "PNG";
    else if (Ext == "jpg" || Ext == "jpeg")
        J.PictureFormat = "JPEG";
    else if (Ext == "bmp")
        J.PictureFormat = "BMP";
    else if (Ext == "svg")
        J.Kind = OutputKind::Svg;
    else if (Ext == "pdf")
        J.Kind = OutputKind::Pdf;
    else if (Ext == "org")
        J.Kind = OutputKind::Chart;
    else
        throw UsageError{QStringLiteral("cannot write \"%1\": the output must end in .png, "
                                        ".jpg, .bmp, .svg, .pdf or .org")
                             .arg(J.Output)};
    J.Rotated = Parser.isSet("rotated");
    J.Compact = Parser.isSet("compact");
    const QString Style = Parser.value("style").toLower();
    if (Style != "plain" && Style != "enhanced")
        throw UsageError{
            QStringLiteral("--style is plain or enhanced, not \"%1\"").arg(Parser.value("style"))};
    J.Enhanced = Style == "enhanced";
    bool Ok = false;
    J.Zoom = Parser.value("zoom").toDouble(&Ok);
    // The negated range test also refuses NaN, which fails every comparison; the default "1"
    // always passes.
    if (!Ok || !(J.Zoom >= kMinZoom && J.Zoom <= kMaxZoom))
        throw UsageError{QStringLiteral("--zoom wants a number from %1 to %2, not \"%3\"")
                             .arg(kMinZoom)
                             .arg(kMaxZoom)
                             .arg(Parser.value("zoom"))};
    J.Font = ParseFont(Parser.value("font"));
    return J;
}

// An HR staff export (a ".txt" file) becomes a chart as the editor imports one; what did not
// fit is told on Errors, and the chart is made all the same. A file without a person in it
// fails.
void ReadInput(TdxOcChart &Chart, const QString &FileName, QTextStream &Errors) {
    // Only a "txt" suffix, in any case, goes to the HR import; every other name is loaded as a
    // chart file.
    if (QFileInfo(FileName).suffix().compare("txt", Qt::CaseInsensitive) != 0) {
        LoadChartFile(Chart, FileName);
        return;
    }
    const OrgHRResult Result = OrgHRCreate(Chart, FileName);
    QStringList Notes{OrgHRSkippedMessage(Result.SkippedLines),
                      OrgHRDroppedText(Result.DroppedLines),
                      OrgHRPlacedAtTopText(Result.PlacedAtTop)};
    Notes += Result.TooManyChildren;
    for (const QString &Note : Notes)
        if (!Note.isEmpty()) Errors << kProgram << ": " << FileName << ": " << Note << '\n';
}

void Render(const Job &J, QTextStream &Errors) {
    // The output name is checked, together with the input's name, before anything is read.
    CheckOutputFile(J.Output, J.Chart);
    TdxOcChart Chart;
    UseApplicationLook(Chart);
    // The raised look the editor starts with.
    Chart.SetOptions(Chart.Options() | ocRect3D);
    Chart.SetFont(J.Font);
    try {
        ReadInput(Chart, J.Chart, Errors);
    } catch (const std::exception &E) {
        // Read failures get the input's name in front and become one EPlatformError, reported by
        // RunRenderTool with exit code 1.
        throw EPlatformError(J.Chart.toStdString() + ": " + E.what());
    }
    Chart.FullExpand();
    Chart.SetRotated(J.Rotated);
    if (J.Compact) Chart.SetCompact(true); // otherwise as the chart file keeps it
    Chart.EnhancedStyle = J.Enhanced;
    const QPalette Palette = QGuiApplication::palette();
    QByteArray Bytes;
    switch (J.Kind) {
    case OutputKind::Svg:
        Bytes = ChartSvg(Chart, Palette, J.Zoom);
        break;
    case OutputKind::Chart:
        // A chart file is written by SaveChartFile itself, hence the return before WriteFileBytes.
        SaveChartFile(Chart, J.Output);
        return;
    case OutputKind::Pdf:
        Bytes = ChartPdf(Chart, Palette, J.Zoom, QFileInfo(J.Chart).completeBaseName());
        break;
    case OutputKind::Picture: {
        if (J.PictureFormat == "JPEG")
            CheckPictureSize(ScaledOutputSize(RenderSize(Chart), J.Zoom), kMaxJpegSide);
        Bytes = PictureBytes(RenderChart(Chart, Palette, 0, nullptr, J.Zoom), J.PictureFormat);
        break;
    }
    }
    WriteFileBytes(J.Output, Bytes);
}

} // namespace

int RunRenderTool(const QStringList &Arguments, QTextStream &Output, QTextStream &Errors) {
    QCommandLineParser Parser;
    Parser.setApplicationDescription(
        "Renders a chart file (.org) or an HR staff export (.txt) without a window: a picture "
        "(.png, .jpg, .bmp), a scalable picture (.svg), a PDF page as large as the chart (.pdf) "
        "or a chart file (.org).");
    Parser.addPositionalArgument("chart", "The chart file or HR export to render.",
                                 "CHART.org|STAFF.txt");
    Parser.addOption(
        {{"o", "output"}, "Where to write; the extension chooses the format.", "file"});
    Parser.addOption({"rotated", "Lay the chart out from left to right."});
    Parser.addOption({"compact", "Stack reports in columns where that keeps the chart near "
                                 "4 : 3 (a chart file may keep this layout itself)."});
    Parser.addOption({"zoom", "Scale the output by this factor.", "factor", "1"});
    Parser.addOption({"font", "The chart font as NAME,SIZE[,Bold][,Italic] (size in points).",
                      "font", "MS Sans Serif,8"});
    Parser.addOption(
        {"style", "plain or enhanced (heavier outlines on the top levels).", "style", "plain"});
    const QCommandLineOption Help = Parser.addHelpOption();
    const QCommandLineOption Version = Parser.addVersionOption();

    try {
        // Help and version are answered only when this first parse succeeds; a failed parse goes
        // on to ReadCommandLine, which reports it.
        if (Parser.parse(QStringList{kProgram} + Arguments)) {
            if (Parser.isSet(Help)) {
                Output << Parser.helpText();
                return 0;
            }
            if (Parser.isSet(Version)) {
                Output << kProgram << ' ' << ProgramVersion() << '\n';
                return 0;
            }
        }
        Render(ReadCommandLine(Parser, Arguments), Errors);
        return 0;
    } catch (const UsageError &E) {
        Errors << kProgram << ": " << E.Message << " (see --help)\n";
        return 2;
    } catch (const std::exception &E) {
        Errors << kProgram << ": " << QString::fromUtf8(E.what()) << '\n';
        return 1;
    }
}

QStringList TakeStyleOptions(int &Argc, char **Argv) {
    QStringList Taken;
    // Kept is the next free slot in Argv: kept words slide forward over the taken ones, and slot
    // 0, the program name, stays where it is.
    int Kept = 1;
    int I = 1;
    for (; I < Argc; ++I) {
        const QByteArray Word(Argv[I]);
        if (Word == "--") break;
        // One leading dash is stripped for "-style" and two for "--style"; a word without a
        // leading dash is kept whatever Bare holds.
        const QByteArray Bare = Word.startsWith("--") ? Word.mid(2) : Word.mid(1);
        if (!Word.startsWith('-') || !(Bare == "style" || Bare.startsWith("style="))) {
            Argv[Kept++] = Argv[I];
            continue;
        }
        // One word each, so that a missing value cannot take the next argument as its own.
        const QByteArray Value =
            Bare.startsWith("style=") ? Bare.mid(6) : (I + 1 < Argc ? QByteArray(Argv[++I]) : "");
        Taken << QStringLiteral("--style=") + QString::fromLocal8Bit(Value);
    }
    // After a "--" the rest of the words, the "--" itself included, are copied unchanged.
    for (; I < Argc; ++I)
        Argv[Kept++] = Argv[I];
    Argc = Kept;
    // Argv needs room for the null at Argv[Argc], as the argv given to main has.
    Argv[Argc] = nullptr;
    return Taken;
}
