// Speed of everything that takes the whole chart out of the window: the picture render, the
// SVG and the PDF of the whole chart, on charts shaped like real organisations.
//
// Run through scripts/bench.sh --benchmark_filter=Output (or build/bench/bench/
// rankloom_output_bench), which repeats every benchmark and reports the medians.

#include <map>
#include <memory>

#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "OrgChartGenerator.h"
#include "PaintRecording.h"
#include "chart/model/TdxOcChart.h"
#include "chart/render/TdxOcOutputScope.h"
#include "output/ChartDocuments.h"
#include "output/PdfExport.h"
#include "output/PictureLimits.h"
#include "output/PrintChart.h"
#include "output/RenderChart.h"
#include "platform/PromptsScope.h"
#include "platform/ScriptedPrompts.h"

namespace {

constexpr uint64_t kSeed = 20240611;

// A chart without a window, loaded and expanded whole, as the renderer holds it.
std::unique_ptr<TdxOcChart> LoadedChart(qsizetype Nodes) {
    static std::map<qsizetype, GeneratedChart> Cache;
    auto It = Cache.find(Nodes);
    if (It == Cache.end()) It = Cache.emplace(Nodes, MakeOrgChart(Nodes, kSeed)).first;
    auto Chart = std::make_unique<TdxOcChart>();
    Chart->SetItems(It->second.Stream);
    Chart->FullExpand();
    return Chart;
}

void Report(benchmark::State &State, TdxOcChart &Chart, qsizetype Bytes) {
    State.counters["boxes"] = Chart.Count();
    State.counters["width_px"] = Chart.ChartWidth();
    State.counters["height_px"] = Chart.ChartHeight();
    State.counters["bytes"] = double(Bytes);
}

// Times Write (a document of the whole chart) and reports its size. The chart has been
// written once before the timing, as after any paint of it: its box texts are laid out.
template <QByteArray (*Write)(TdxOcChart &, const QPalette &, double, const QString &)>
void BM_OutputDocument(benchmark::State &State) {
    auto Chart = LoadedChart(State.range(0));
    const QPalette Palette = QGuiApplication::palette();
    qsizetype Bytes = Write(*Chart, Palette, 1.0, QString()).size();
    for (auto _ : State)
        Bytes = Write(*Chart, Palette, 1.0, QString()).size();
    Report(State, *Chart, Bytes);
}

// The same for the first document after the chart is opened, when none of its box texts has
// been laid out yet (a chart keeps the layout of its texts from one paint to the next).
template <QByteArray (*Write)(TdxOcChart &, const QPalette &, double, const QString &)>
void BM_OutputFirstDocument(benchmark::State &State) {
    const QPalette Palette = QGuiApplication::palette();
    qsizetype Bytes = 0;
    std::unique_ptr<TdxOcChart> Chart;
    for (auto _ : State) {
        State.PauseTiming();
        Chart = LoadedChart(State.range(0));
        State.ResumeTiming();
        Bytes = Write(*Chart, Palette, 1.0, QString()).size();
    }
    Report(State, *Chart, Bytes);
}

QByteArray Svg(TdxOcChart &Chart, const QPalette &Palette, double Scale, const QString &) {
    return ChartSvg(Chart, Palette, Scale);
}

// The picture of the whole chart, Nodes boxes or the largest chart a picture can hold.
void TimePicture(benchmark::State &State, qsizetype Nodes) {
    auto Chart = LoadedChart(Nodes);
    const QPalette Palette = QGuiApplication::palette();
    for (auto _ : State)
        benchmark::DoNotOptimize(RenderChart(*Chart, Palette).constBits());
    Report(State, *Chart,
           qsizetype(RenderSize(*Chart).width()) * RenderSize(*Chart).height() *
               kPictureBytesPerPixel);
}

void BM_OutputPicture(benchmark::State &State) {
    TimePicture(State, State.range(0));
}

// The largest generated chart whose picture still fits the limits, found once by bisection.
qsizetype LargestPictureChart() {
    static const qsizetype Largest = [] {
        qsizetype Low = 1, High = 20'000;
        while (Low < High) {
            const qsizetype Mid = (Low + High + 1) / 2;
            if (PictureFits(RenderSize(*LoadedChart(Mid))))
                Low = Mid;
            else
                High = Mid - 1;
        }
        return Low;
    }();
    return Largest;
}

void BM_OutputLargestPicture(benchmark::State &State) {
    TimePicture(State, LargestPictureChart());
}

// What Qt's own generators take for the drawing of a whole chart, without the walk and the
// text layout: the chart is drawn once into a recording, outside the timing, and the timed loop
// plays that recording into the SVG generator or the PDF writer, set up as the exports do. No
// export of the chart can take less.
std::unique_ptr<PaintRecording> Recording(TdxOcChart &Chart, const QPalette &Palette) {
    auto Recorded = std::make_unique<PaintRecording>(RenderSize(Chart));
    const TdxOcOutputScope Output(Chart, 1, nullptr);
    QPainter Canvas(Recorded.get());
    PaintWholeChart(Chart, Canvas, RenderSize(Chart), Palette);
    return Recorded;
}

template <bool ToPdf> void BM_OutputFloor(benchmark::State &State) {
    auto Chart = LoadedChart(State.range(0));
    const auto Recorded = Recording(*Chart, QGuiApplication::palette());
    const QSize Size = RenderSize(*Chart);
    qsizetype Bytes = 0;
    for (auto _ : State) {
        const auto Play = [&](QPainter &Canvas) { Recorded->Play(Canvas); };
        const QByteArray Out = ToPdf ? PdfDocument(Size, Chart->ScreenDpi(), 1.0, QString(), Play)
                                     : SvgDocument(Size, Chart->ScreenDpi(), 1.0, Play);
        Bytes = Out.size();
    }
    Report(State, *Chart, Bytes);
}

// The chart sizes every document benchmark runs at.
void DocumentSizes(benchmark::internal::Benchmark *Benchmark) {
    Benchmark->Arg(5'000)->Arg(20'000)->Arg(40'000)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_OutputDocument<Svg>)->Name("BM_OutputSvg")->Apply(DocumentSizes);
BENCHMARK(BM_OutputDocument<ChartPdf>)->Name("BM_OutputPdf")->Apply(DocumentSizes);
BENCHMARK(BM_OutputFloor<false>)->Name("BM_OutputSvgFloor")->Apply(DocumentSizes);
BENCHMARK(BM_OutputFloor<true>)->Name("BM_OutputPdfFloor")->Apply(DocumentSizes);
BENCHMARK(BM_OutputFirstDocument<Svg>)->Name("BM_OutputSvgFirst")->Apply(DocumentSizes);
BENCHMARK(BM_OutputFirstDocument<ChartPdf>)->Name("BM_OutputPdfFirst")->Apply(DocumentSizes);
BENCHMARK(BM_OutputPicture)->Arg(1'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutputLargestPicture)->Unit(benchmark::kMillisecond);

// Printing and the PDF export of whole charts, as the commands run them: printing to a PDF file
// at 600 dpi (every size warning answered Yes), and the PDF export through the engine library.
namespace {

ScriptedPrompts &YesToEverything() {
    static ScriptedPrompts Script;
    while (Script.PendingAnswers() < 8)
        Script.Answer(mrYes);
    return Script;
}

void BM_OutputPrint(benchmark::State &State) {
    auto Chart = LoadedChart(State.range(0));
    const QPalette Palette = QGuiApplication::palette();
    QTemporaryDir Dir;
    PrintSettings Settings;
    Settings.Title = "Bench";
    for (auto _ : State) {
        PromptsScope Use(YesToEverything());
        QPrinter Printer(QPrinter::HighResolution);
        Printer.setResolution(600);
        Printer.setOutputFormat(QPrinter::PdfFormat);
        Printer.setOutputFileName(Dir.filePath("print.pdf"));
        PrintChart(*Chart, Palette, Printer, Settings);
    }
    State.counters["boxes"] = Chart->Count();
}

void BM_OutputPdfExport(benchmark::State &State) {
    auto Chart = LoadedChart(State.range(0));
    const QPalette Palette = QGuiApplication::palette();
    QTemporaryDir Dir;
    PdfExportHost Host;
    Host.PdfAvailable = PdfEngineInstalled();
    if (!Host.PdfAvailable) State.SkipWithError("the PDF engine library is not found");
    Host.ChartFolder = Dir.path();
    Host.ChartName = "Bench";
    Host.OpenDocument = [](const QString &) {};
    for (auto _ : State) {
        static ScriptedPrompts Script;
        Script.AnswerText(Dir.filePath("export.pdf"));
        PromptsScope Use(Script);
        ExportToPdf(*Chart, Palette, Host);
    }
    State.counters["boxes"] = Chart->Count();
}

} // namespace

BENCHMARK(BM_OutputPrint)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutputPdfExport)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);
