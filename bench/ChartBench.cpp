// Speed and memory of the chart engine on charts shaped like real organisations: loading a
// chart file into a shown control, saving it, hit testing, and the memory a box costs.
//
// Run through scripts/bench.sh, which repeats every benchmark and reports the medians.

#include <malloc.h>

#include <map>
#include <memory>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

#include "OrgChartGenerator.h"
#include "chart/render/TdxOcOutputTarget.h"
#include "chart/widget/TdxOcInplaceEdit.h"
#include "chart/widget/TdxRankloom.h"
#include "platform/ByteWriter.h"

namespace {
constexpr uint64_t kSeed = 20240611;

const GeneratedChart &OrgChart(qsizetype Nodes) {
    static std::map<qsizetype, GeneratedChart> Cache;
    auto It = Cache.find(Nodes);
    if (It == Cache.end()) It = Cache.emplace(Nodes, MakeOrgChart(Nodes, kSeed)).first;
    return It->second;
}

const GeneratedChart &WideChart(int TopLevel) {
    static std::map<int, GeneratedChart> Cache;
    auto It = Cache.find(TopLevel);
    if (It == Cache.end()) It = Cache.emplace(TopLevel, MakeWideChart(TopLevel, kSeed)).first;
    return It->second;
}

// The control as the application shows it: a window of 1000 x 700 with its events handled.
std::unique_ptr<TdxRankloom> ShownChart() {
    auto Chart = std::make_unique<TdxRankloom>();
    Chart->resize(1000, 700);
    Chart->show();
    QApplication::processEvents();
    return Chart;
}

size_t HeapInUse() {
    const struct mallinfo2 Info = mallinfo2();
    return Info.uordblks + Info.hblkhd;
}

void LoadExpanded(TdxRankloom &Chart, const GeneratedChart &Source) {
    Chart.SetItems(Source.Stream);
    Chart.FullExpand();
    benchmark::DoNotOptimize(Chart.ChartWidth());
    benchmark::DoNotOptimize(Chart.ChartHeight());
    QApplication::processEvents();
}

// Loading a chart file into a shown control, expanding it whole and measuring it: what
// opening a file does. Also reports the heap a box costs beyond its text bytes.
void LoadExpandMeasure(benchmark::State &State, const GeneratedChart &Source) {
    auto Chart = ShownChart();
    double HeapPerNode = 0;
    for (auto _ : State) {
        State.PauseTiming();
        Chart->Clear();
        QApplication::processEvents();
        const size_t Before = HeapInUse();
        State.ResumeTiming();

        Chart->SetItems(Source.Stream);
        Chart->FullExpand();
        benchmark::DoNotOptimize(Chart->ChartWidth());
        benchmark::DoNotOptimize(Chart->ChartHeight());

        State.PauseTiming();
        const size_t After = HeapInUse();
        HeapPerNode = (static_cast<double>(After) - static_cast<double>(Before) -
                       static_cast<double>(Source.TextBytes)) /
                      static_cast<double>(Source.Nodes);
        if (Chart->Count() != Source.Nodes) State.SkipWithError("the chart did not load whole");
        QApplication::processEvents(); // the repaint the load asked for
        State.ResumeTiming();
    }
    State.counters["heap_per_node"] = HeapPerNode;
    State.counters["nodes"] = static_cast<double>(Source.Nodes);
    State.SetItemsProcessed(State.iterations() * Source.Nodes);
}

void BM_LoadExpandMeasure(benchmark::State &State) {
    LoadExpandMeasure(State, OrgChart(State.range(0)));
}

// A chart file with as many top-level boxes as the format can hold (65,535), each a leaf or
// the head of a few boxes.
void BM_LoadWide(benchmark::State &State) {
    LoadExpandMeasure(State, WideChart(static_cast<int>(State.range(0))));
}

// A program building a chart of many top-level boxes, each a leaf or the head of a few
// boxes, through AddChild in a shown control, then expanding and measuring it. Unlike a
// chart file, this has no limit of 65,535 top-level boxes.
void BM_BuildWide(benchmark::State &State) {
    const auto TopLevel = static_cast<int>(State.range(0));
    BenchRandom Random(kSeed);
    std::vector<int> Children(static_cast<size_t>(TopLevel));
    for (int &C : Children)
        C = Random.Chance(60) ? 0 : static_cast<int>(Random.Between(1, 3));
    const QByteArray Text("Department head\r\nName Surname");
    auto Chart = ShownChart();
    qsizetype Nodes = 0;
    for (auto _ : State) {
        State.PauseTiming();
        Chart->Clear();
        QApplication::processEvents();
        State.ResumeTiming();

        for (int C : Children) {
            TdxOcNode *Top = Chart->AddChild(nullptr);
            Top->AssignText(Text);
            for (int I = 0; I < C; ++I)
                Chart->AddChild(Top)->AssignText(Text);
        }
        Chart->FullExpand();
        benchmark::DoNotOptimize(Chart->ChartWidth());
        benchmark::DoNotOptimize(Chart->ChartHeight());

        State.PauseTiming();
        Nodes = Chart->Count();
        QApplication::processEvents();
        State.ResumeTiming();
    }
    State.counters["nodes"] = static_cast<double>(Nodes);
    State.SetItemsProcessed(State.iterations() * Nodes);
}

// Saving the chart to its file form (the Items property).
void BM_Save(benchmark::State &State) {
    const GeneratedChart &Source = OrgChart(State.range(0));
    auto Chart = ShownChart();
    LoadExpanded(*Chart, Source);
    if (Chart->GetItems() != Source.Stream) State.SkipWithError("saving changed the chart");
    for (auto _ : State) {
        QByteArray Bytes = Chart->GetItems();
        benchmark::DoNotOptimize(Bytes.data());
    }
    State.SetBytesProcessed(State.iterations() * Source.Stream.size());
    State.SetItemsProcessed(State.iterations() * Source.Nodes);
}

// Saving into an array that already has room for the chart: the engine's own cost, without
// the fresh memory a new array of tens of megabytes costs the kernel on every save (above
// 32 MB glibc maps each such array anew, so its pages are faulted in each time).
void BM_SaveReused(benchmark::State &State) {
    const GeneratedChart &Source = OrgChart(State.range(0));
    auto Chart = ShownChart();
    LoadExpanded(*Chart, Source);
    QByteArray Bytes;
    Bytes.reserve(Source.Stream.size());
    for (auto _ : State) {
        Bytes.resize(0);
        ByteWriter Writer(Bytes);
        Chart->SaveToStream(Writer);
        benchmark::DoNotOptimize(Bytes.data());
    }
    if (Bytes != Source.Stream) State.SkipWithError("saving changed the chart");
    State.SetBytesProcessed(State.iterations() * Source.Stream.size());
    State.SetItemsProcessed(State.iterations() * Source.Nodes);
}

// Every box of a chart in pre-order.
std::vector<TdxOcNode *> AllNodes(TdxRankloom &Chart) {
    std::vector<TdxOcNode *> Nodes;
    Nodes.reserve(static_cast<size_t>(Chart.Count()));
    for (TdxOcNode *N = Chart.GetFirstNode(); N; N = N->GetNext())
        Nodes.push_back(N);
    return Nodes;
}

constexpr size_t kPoints = 4096; // a power of two

// Hit testing a point inside the box of a random node of a fully expanded chart, scrolled to
// the origin (client coordinates may lie far beyond the window).
void HitTestNodes(benchmark::State &State, const GeneratedChart &Source) {
    auto Chart = ShownChart();
    LoadExpanded(*Chart, Source);
    Chart->ScrollTo(0, 0);
    const std::vector<TdxOcNode *> Nodes = AllNodes(*Chart);
    BenchRandom Random(kSeed);
    std::vector<QPoint> Points;
    for (size_t I = 0; I < kPoints; ++I) {
        TdxOcNode *N = Nodes[static_cast<size_t>(Random.Between(0, std::ssize(Nodes) - 1))];
        const TRect R = Chart->NodeRect(N);
        // Below the connector band, so that the point lies inside the box itself.
        const QPoint P(static_cast<int>(Random.Between(R.Left, R.Right - 1)),
                       static_cast<int>(Random.Between(R.Top + Chart->IndentY(), R.Bottom - 1)));
        if (Chart->GetNodeAt(P.x(), P.y()) != N) {
            State.SkipWithError("a point inside a box did not hit it");
            return;
        }
        Points.push_back(P);
    }
    size_t I = 0;
    for (auto _ : State) {
        const QPoint &P = Points[I++ & (kPoints - 1)];
        benchmark::DoNotOptimize(Chart->GetHitTestInfoAt(P.x(), P.y()));
    }
}

void BM_HitTestNode(benchmark::State &State) {
    HitTestNodes(State, OrgChart(State.range(0)));
}

void BM_HitTestNodeWide(benchmark::State &State) {
    HitTestNodes(State, WideChart(static_cast<int>(State.range(0))));
}

// Hit testing random points of the window while the chart is scrolled to random places, as
// the mouse does; the scrolling itself is not timed.
void BM_HitTestScrolled(benchmark::State &State) {
    auto Chart = ShownChart();
    LoadExpanded(*Chart, OrgChart(State.range(0)));
    const int ClientW = Chart->viewport()->width(), ClientH = Chart->viewport()->height();
    const int MaxX = std::max(0, Chart->ChartWidth() - ClientW);
    const int MaxY = std::max(0, Chart->ChartHeight() - ClientH);
    BenchRandom Random(kSeed);
    std::vector<QPoint> Points(kPoints);
    for (QPoint &P : Points)
        P = QPoint(static_cast<int>(Random.Between(0, ClientW - 1)),
                   static_cast<int>(Random.Between(0, ClientH - 1)));
    size_t I = 0;
    for (auto _ : State) {
        if ((I & 255) == 0) {
            State.PauseTiming();
            Chart->ScrollTo(static_cast<int>(Random.Between(0, MaxX)),
                            static_cast<int>(Random.Between(0, MaxY)));
            State.ResumeTiming();
        }
        const QPoint &P = Points[I++ & (kPoints - 1)];
        benchmark::DoNotOptimize(Chart->GetHitTestInfoAt(P.x(), P.y()));
    }
}

// Repainting the visible window of a fully expanded chart scrolled to its middle: painting
// must cost what is visible, not what the chart holds.
void BM_RepaintMiddle(benchmark::State &State) {
    auto Chart = ShownChart();
    LoadExpanded(*Chart, OrgChart(State.range(0)));
    Chart->ScrollTo(Chart->ChartWidth() / 2 - 500, Chart->ChartHeight() / 4);
    QApplication::processEvents();
    for (auto _ : State)
        Chart->viewport()->repaint();
    // How many boxes one such paint draws, counted through an output target outside the timing.
    struct Counter : TdxOcOutputTarget {
        int Boxes = 0;
        void Move(QPoint, LineKind) override {}
        void Line(QPoint, LineKind, bool) override {}
        void Box(TdxOcNode *, const TRect &, TColor) override { ++Boxes; }
        void Text(const TRect &, uint32_t, const QString &, int) override {}
    } Count;
    Chart->SetOutputTarget(&Count);
    Chart->SetTag(tagPrinter);
    Chart->viewport()->repaint();
    Chart->SetTag(tagScreen);
    Chart->SetOutputTarget(nullptr);
    State.counters["boxes_drawn"] = Count.Boxes;
}

// One expand or collapse of a box under the top box, with the relayout and the repaint that
// follow it (no animation).
void BM_ToggleUnderTop(benchmark::State &State) {
    auto Chart = ShownChart();
    LoadExpanded(*Chart, OrgChart(State.range(0)));
    TdxOcNode *Top = Chart->GetFirstNode();
    TdxOcNode *Branch = nullptr;
    for (int I = 0; I < Top->Count() && !Branch; ++I)
        if (Top->Items(I)->Count()) Branch = Top->Items(I);
    if (!Branch) {
        State.SkipWithError("no branch under the top box");
        return;
    }
    Chart->MakeVisible(Branch);
    QApplication::processEvents();
    for (auto _ : State) {
        if (Branch->Expanded())
            Branch->Collapse(false);
        else
            Branch->Expand(false);
        Chart->viewport()->repaint();
    }
}

// ---- Hostile charts: one very long word, a very deep chain, a huge chart zoomed to fit ----

constexpr int kLongWord = 65'535; // the longest text a chart file holds

// Opening a chart whose one box holds a single word of 65,535 letters: load, expand and the
// first paint, which lays the word out (in a control of its own each time, so that nothing
// laid out before is reused).
void BM_LongWordOpen(benchmark::State &State) {
    const GeneratedChart Source = MakeLongWordChart(kLongWord);
    for (auto _ : State) {
        State.PauseTiming();
        auto Chart = ShownChart();
        State.ResumeTiming();
        Chart->SetItems(Source.Stream);
        Chart->FullExpand();
        Chart->viewport()->repaint();
        State.PauseTiming();
        Chart.reset();
        State.ResumeTiming();
    }
}

// Repainting it: the word was laid out by the paint before. The argument is the edit mode,
// as for BM_LongWordChangeText (with mode 1 the box is as tall as a box can be).
void BM_LongWordRepaint(benchmark::State &State) {
    auto Chart = ShownChart();
    const TdxOcEditMode Modes[] = {emWrap, emWrap | emGrow, emLeft};
    Chart->SetEditMode(Modes[State.range(0)]);
    LoadExpanded(*Chart, MakeLongWordChart(kLongWord));
    Chart->GetFirstNode()->AssignText(QByteArray(kLongWord - 1, 'W')); // fitted to its text
    Chart->viewport()->repaint();
    for (auto _ : State)
        Chart->viewport()->repaint();
}

// A new text for the box (one letter fewer each time, as the properties window or the end of
// an edit stores it) and the paint that shows it, laying the new text out.
// The argument is the edit mode: 0 the default (wrapped), 1 wrapped with boxes that grow to
// their text, 2 on one line (boxes widen to their text).
void BM_LongWordChangeText(benchmark::State &State) {
    auto Chart = ShownChart();
    const TdxOcEditMode Modes[] = {emWrap, emWrap | emGrow, emLeft};
    Chart->SetEditMode(Modes[State.range(0)]);
    LoadExpanded(*Chart, MakeLongWordChart(kLongWord));
    TdxOcNode *Box = Chart->GetFirstNode();
    int Length = kLongWord;
    for (auto _ : State) {
        State.PauseTiming();
        const QByteArray Text(Length, 'W');
        Length = Length > kLongWord - 10'000 ? Length - 1 : kLongWord;
        State.ResumeTiming();
        Box->AssignText(Text);
        Chart->viewport()->repaint();
    }
}

// Typing one letter into the in-place editor open on the box: the editor grows to its text.
// The argument is the edit mode: 1 wraps the text (the default), 0 keeps it on one line.
void BM_LongWordTypeInEditor(benchmark::State &State) {
    auto Chart = ShownChart();
    Chart->SetEditMode(State.range(0) ? emWrap : emLeft);
    LoadExpanded(*Chart, MakeLongWordChart(kLongWord));
    Chart->SetSelected(Chart->GetFirstNode());
    QApplication::processEvents(); // the scroll bars settle (a resize closes the editor)
    Chart->ShowEditor();
    QApplication::processEvents();
    TdxOcInplaceEdit *Editor = Chart->Editor();
    if (!Editor || !Editor->isVisible()) {
        State.SkipWithError("the editor did not open");
        return;
    }
    for (auto _ : State) {
        QKeyEvent Press(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier, "W");
        QApplication::sendEvent(Editor, &Press);
    }
    Chart->HideEditor(false);
}

// Opening the in-place editor on the box: the editor takes the whole word and sizes itself.
void BM_LongWordOpenEditor(benchmark::State &State) {
    auto Chart = ShownChart();
    LoadExpanded(*Chart, MakeLongWordChart(kLongWord));
    Chart->SetSelected(Chart->GetFirstNode());
    for (auto _ : State) {
        Chart->ShowEditor();
        State.PauseTiming();
        if (!Chart->IsEditing()) {
            State.SkipWithError("the editor did not open");
            break;
        }
        Chart->HideEditor(false);
        QApplication::processEvents();
        State.ResumeTiming();
    }
}

// Pasting the word over the whole text of the open editor (Ctrl+V), a different word each
// time so that nothing of it was laid out before.
void BM_LongWordPasteIntoEditor(benchmark::State &State) {
    auto Chart = ShownChart();
    LoadExpanded(*Chart, MakeLongWordChart(kLongWord));
    Chart->SetSelected(Chart->GetFirstNode());
    Chart->ShowEditor();
    TdxOcInplaceEdit *Editor = Chart->Editor();
    if (!Editor || !Editor->isVisible()) {
        State.SkipWithError("the editor did not open");
        return;
    }
    int Length = kLongWord;
    for (auto _ : State) {
        State.PauseTiming();
        QApplication::clipboard()->setText(QString(Length, u'M'));
        Length = Length > kLongWord - 10'000 ? Length - 1 : kLongWord;
        Editor->selectAll();
        State.ResumeTiming();
        QKeyEvent Paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(Editor, &Paste);
    }
    if (Editor->toPlainText().size() < kLongWord - 10'000) State.SkipWithError("nothing pasted");
    Chart->HideEditor(false);
}

// A shown control zoomed to fit, with the chart loaded and fully expanded.
std::unique_ptr<TdxRankloom> ZoomedChart(const GeneratedChart &Source) {
    auto Chart = ShownChart();
    Chart->SetZoom(true);
    LoadExpanded(*Chart, Source);
    return Chart;
}

// Zoom to fit on a chain a million boxes deep: the first paint after switching zoom on.
void BM_DeepChainZoomToFit(benchmark::State &State) {
    const GeneratedChart Source = MakeChain(State.range(0));
    auto Chart = ShownChart();
    LoadExpanded(*Chart, Source);
    for (auto _ : State) {
        State.PauseTiming();
        Chart->SetZoom(false);
        QApplication::processEvents();
        State.ResumeTiming();
        Chart->SetZoom(true);
        Chart->viewport()->repaint();
    }
}

// The same chain in the Enhanced style, whose boxes are drawn by their level.
void BM_DeepChainZoomedRepaintEnhanced(benchmark::State &State) {
    auto Chart = ZoomedChart(MakeChain(State.range(0)));
    Chart->EnhancedStyle = true;
    for (auto _ : State)
        Chart->viewport()->repaint();
}

// Repainting a huge organisation chart zoomed to fit: every box is on screen.
void BM_ZoomedRepaint(benchmark::State &State) {
    auto Chart = ZoomedChart(OrgChart(State.range(0)));
    for (auto _ : State)
        Chart->viewport()->repaint();
}

// Full collapse and full expand of a huge chart zoomed to fit, with the animation on, each
// with the paint that follows; the other one runs untimed.
void ZoomedFullExpandOrCollapse(benchmark::State &State, bool Expand) {
    auto Chart = ZoomedChart(OrgChart(State.range(0)));
    Chart->SetOptions(Chart->Options() | ocAnimate);
    for (auto _ : State) {
        State.PauseTiming();
        if (Expand)
            Chart->FullCollapse();
        else
            Chart->FullExpand();
        QApplication::processEvents();
        State.ResumeTiming();
        if (Expand)
            Chart->FullExpand();
        else
            Chart->FullCollapse();
        Chart->viewport()->repaint();
    }
}
void BM_ZoomedFullExpandAnimated(benchmark::State &State) {
    ZoomedFullExpandOrCollapse(State, true);
}
void BM_ZoomedFullCollapseAnimated(benchmark::State &State) {
    ZoomedFullExpandOrCollapse(State, false);
}

void Sizes(benchmark::internal::Benchmark *B) {
    B->Arg(10'000)->Arg(100'000)->Arg(1'000'000);
}

// Laying a whole expanded chart out afresh, classic (layout 0) or compact (layout 1), and the
// shape it comes to: width, height, their ratio, and the share of the chart's area its boxes
// cover.
void BM_Layout(benchmark::State &State) {
    const GeneratedChart &Source = OrgChart(State.range(0));
    const bool Compact = State.range(1) != 0;
    TdxRankloom Chart;
    Chart.resize(1000, 700);
    LoadExpanded(Chart, Source);
    for (auto _ : State) {
        State.PauseTiming();
        Chart.SetCompact(!Compact); // each switch clears every size the layout keeps
        Chart.SetCompact(Compact);
        State.ResumeTiming();
        benchmark::DoNotOptimize(Chart.ChartWidth());
        benchmark::DoNotOptimize(Chart.ChartHeight());
    }
    double Boxes = 0;
    for (TdxOcNode *N = Chart.GetFirstNode(); N; N = N->GetNext())
        Boxes += double(Chart.EffectiveWidthU(N) + 1) * (Chart.EffectiveHeightU(N) + 1);
    const double W = Chart.ChartWidth(), H = Chart.ChartHeight();
    State.counters["width"] = W;
    State.counters["height"] = H;
    State.counters["ratio"] = W / H;
    State.counters["covered"] = Boxes / (W * H);
}
} // namespace

BENCHMARK(BM_LoadExpandMeasure)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveReused)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HitTestNode)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HitTestScrolled)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintMiddle)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToggleUnderTop)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWide)->Arg(65'535)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildWide)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HitTestNodeWide)->Arg(65'535)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LongWordOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongWordRepaint)->ArgName("mode")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongWordChangeText)->ArgName("mode")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongWordTypeInEditor)->ArgName("wrap")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongWordOpenEditor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongWordPasteIntoEditor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeepChainZoomToFit)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeepChainZoomedRepaintEnhanced)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomedRepaint)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomedFullExpandAnimated)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomedFullCollapseAnimated)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Layout)
    ->ArgNames({"boxes", "layout"})
    ->ArgsProduct({{2'000, 10'000, 1'000'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The control needs a QApplication, so the benchmarks get a main of their own. Widgets run on
// the offscreen platform unless the caller chose another.
