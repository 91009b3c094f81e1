// Speed of the HR staff import: a whole export, read from disk, sorted and built into a chart,
// for organisations of 10,000 and 100,000 people (five to seven reports a manager, lines in no
// particular order, job titles on most boxes).
//
// Run through scripts/bench.sh, which repeats every benchmark and reports the medians.

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "chart/model/TdxOcChart.h"
#include "external/OrgHRCreate.h"

namespace {

QByteArray StaffExport(int People) {
    std::mt19937 Random(20261213);
    const char *Titles[] = {"", "Engineer", "Sales & Marketing", "Director", "Analyst", "Clerk"};
    std::vector<QByteArray> Lines;
    Lines.reserve(static_cast<size_t>(People));
    for (int I = 0; I < People; ++I) {
        const int Manager = I == 0 ? -1 : static_cast<int>((I - 1) / (5 + Random() % 3));
        OrgHRRecord R;
        R.ManagerKey = Manager < 0 ? QByteArray() : "E" + QByteArray::number(Manager);
        R.Key = "E" + QByteArray::number(I);
        R.Name = "Person " + QByteArray::number(Random() % 1000000) + " " + QByteArray::number(I);
        R.Line2 = Titles[Random() % 6];
        R.Line3 = Random() % 4 ? QByteArray() : "Site " + QByteArray::number(Random() % 40);
        Lines.push_back(WriteOrgHRLine(R) + "\r\n");
    }
    std::shuffle(Lines.begin(), Lines.end(), Random);
    QByteArray Text;
    for (const QByteArray &L : Lines)
        Text += L;
    return Text;
}

// One export file a size, written once.
const QString &StaffFile(int People) {
    static QTemporaryDir Dir;
    static std::map<int, QString> Files;
    auto It = Files.find(People);
    if (It == Files.end()) {
        const QString Name = Dir.filePath(QString("orghr-%1.txt").arg(People));
        QFile File(Name);
        if (File.open(QIODevice::WriteOnly)) File.write(StaffExport(People));
        It = Files.emplace(People, Name).first;
    }
    return It->second;
}

void BM_OrgHRImport(benchmark::State &State) {
    const int People = static_cast<int>(State.range(0));
    const QString &File = StaffFile(People);
    QFont Font("Liberation Sans");
    Font.setPointSize(8);
    for (auto _ : State) {
        State.PauseTiming();
        auto Chart = std::make_unique<TdxOcChart>();
        Chart->SetFont(Font);
        State.ResumeTiming();
        const OrgHRResult Result = OrgHRCreate(*Chart, File);
        State.PauseTiming();
        if (Result.Boxes != People) State.SkipWithError("people were lost");
        Chart.reset();
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * People);
}
BENCHMARK(BM_OrgHRImport)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
