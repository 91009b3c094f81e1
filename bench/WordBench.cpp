// Speed of the Word export: the whole chart sent through the painting walk to the program's
// own word processor, which builds the document and writes it as a .docx.
//
// Run build/bench/bench/rankloom_output_bench --benchmark_filter=Word (scripts/bench.sh
// builds it), repeated, and compare medians.

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "OrgChartGenerator.h"
#include "chart/model/TdxOcChart.h"
#include "output/WordApplication.h"
#include "output/WordExport.h"
#include "platform/AutomationRegistry.h"

namespace {

void BM_WordExport(benchmark::State &State) {
    const GeneratedChart Generated = MakeOrgChart(State.range(0), 20240611);
    TdxOcChart Chart;
    Chart.SetItems(Generated.Stream);
    Chart.FullExpand();
    QTemporaryDir Dir;
    const QString Path = Dir.filePath("chart.org.docx");
    const QPalette Palette = QGuiApplication::palette();
    // Written, not opened: nothing to hand it to here.
    AutomationRegistration Word("word.application", [&] {
        return std::make_shared<WordApplication>(WordApplication::Output{[&] { return Path; }},
                                                 Palette);
    });
    WordExportHost Host;
    for (auto _ : State)
        ExportToWord(Chart, Palette, Host);
    State.counters["boxes"] = Chart.Count();
    State.counters["bytes"] = double(QFileInfo(Path).size());
}

} // namespace

// Larger generated charts are wider than a picture may be, and the export paints through one.
BENCHMARK(BM_WordExport)->Arg(1'000)->Unit(benchmark::kMillisecond);
