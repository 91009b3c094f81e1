// Speed of the main window's commands on large charts: choosing a chart from the list, full
// expand and collapse from the menu, and copying and pasting a subtree through the clipboard.
//
// Run through scripts/bench.sh (it builds this program too); the settings and the chart
// folder live in a temporary folder.

#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "OrgChartGenerator.h"
#include "app/TMainForm.h"
#include "platform/MessagePump.h"

namespace {

// A main window whose chart folder holds one chart of the given size, "Big".
struct Workspace {
    QTemporaryDir Dir;
    std::unique_ptr<TMainForm> Main;

    explicit Workspace(qsizetype Nodes) : Workspace(MakeOrgChart(Nodes, 7)) {}
    explicit Workspace(const GeneratedChart &Chart) {
        qputenv("XDG_CONFIG_HOME", (Dir.path() + "/config").toLocal8Bit());
        qputenv("XDG_DATA_HOME", (Dir.path() + "/data").toLocal8Bit());
        QDir::setCurrent(Dir.path());
        QDir().mkpath(Dir.path() + "/Rankloom");
        QFile File(Dir.path() + "/Rankloom/Big.org");
        if (File.open(QIODevice::WriteOnly)) File.write(Chart.Stream);
        File.close();
        Main = std::make_unique<TMainForm>(QStringList{});
        Main->resize(1000, 700);
        Main->show();
        ProcessMessages();
    }
};

void BM_ChooseChart(benchmark::State &State) {
    Workspace W(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        W.Main->ChooseChart(0);
        ProcessMessages();
        State.ResumeTiming();
        W.Main->ChooseChart(1);              // load, full expand
        W.Main->Tree->viewport()->repaint(); // and the first paint
    }
}

// Full expand and full collapse, each timed on its own (the other one runs untimed).
void FullExpandOrCollapse(benchmark::State &State, bool Expand) {
    Workspace W(State.range(0));
    W.Main->ChooseChart(1);
    TdxRankloom &Tree = *W.Main->Tree;
    for (auto _ : State) {
        State.PauseTiming();
        if (Expand)
            Tree.FullCollapse();
        else
            Tree.FullExpand();
        State.ResumeTiming();
        if (Expand)
            Tree.FullExpand();
        else
            Tree.FullCollapse();
    }
}
void BM_FullExpand(benchmark::State &State) {
    FullExpandOrCollapse(State, true);
}
void BM_FullCollapse(benchmark::State &State) {
    FullExpandOrCollapse(State, false);
}

void BM_CopyPasteSubtree(benchmark::State &State) {
    Workspace W(State.range(0));
    W.Main->ChooseChart(1);
    TdxRankloom &Tree = *W.Main->Tree;
    for (auto _ : State) {
        State.PauseTiming();
        W.Main->SetModified(false); // so that nothing asks to save
        W.Main->ChooseChart(0);
        W.Main->ChooseChart(1);
        TdxOcNode *Top = Tree.GetFirstNode();
        Tree.SetSelected(Top);
        State.ResumeTiming();
        W.Main->CopyNodeClick(); // the whole chart: one subtree of every box
        Tree.SetSelected(Top->GetFirstChild());
        W.Main->PasteNodeClick();
    }
}

// Pasting copied boxes under the top box, with the paint that shows them: the chart is
// chosen again and its top box copied before each paste (untimed). With NewText, the top
// box is first given a text of its own (untimed, not painted), so that the paste shows a
// text never laid out before.
void CopyThenPaste(benchmark::State &State, const GeneratedChart &Chart,
                   const std::function<QByteArray(int)> &NewText = {}) {
    Workspace W(Chart);
    W.Main->ChooseChart(1);
    TdxRankloom &Tree = *W.Main->Tree;
    for (int Round = 0; State.KeepRunning(); ++Round) {
        State.PauseTiming();
        W.Main->SetModified(false);
        W.Main->ChooseChart(0);
        W.Main->ChooseChart(1);
        Tree.SetSelected(Tree.GetFirstNode());
        if (NewText) Tree.GetFirstNode()->AssignText(NewText(Round));
        W.Main->CopyNodeClick(); // a paste empties the clipboard
        State.ResumeTiming();
        W.Main->PasteNodeClick();
        Tree.viewport()->repaint();
    }
    if (Tree.Count() != 2 * Chart.Nodes) State.SkipWithError("the paste did not add every box");
}

// 100,000 records, each one level deeper than the one before.
void BM_PasteNestedRecords(benchmark::State &State) {
    CopyThenPaste(State, MakeChain(State.range(0)));
}

// One box whose text is a single word of 65,535 letters.
void BM_PasteLongWord(benchmark::State &State) {
    CopyThenPaste(State, MakeLongWordChart(65'535));
}

// The same with a word of about that length that was not shown before the paste.
void BM_PasteNewLongWord(benchmark::State &State) {
    CopyThenPaste(State, MakeLongWordChart(65'535),
                  [](int Round) { return QByteArray(65'535 - Round % 10'000, 'W'); });
}

} // namespace

BENCHMARK(BM_ChooseChart)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullExpand)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullCollapse)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyPasteSubtree)->Arg(10'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteNestedRecords)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteLongWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteNewLongWord)->Unit(benchmark::kMillisecond);
