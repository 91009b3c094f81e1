#pragma once

#include <cstdint>

#include <QByteArray>

// Chart files shaped like real organisations, written straight into the chart file form, for
// the benchmarks. The same size and seed always give the same bytes.
struct GeneratedChart {
    QByteArray Stream;       // the root's body, as a chart file holds it
    qsizetype Nodes = 0;     // boxes in the chart (the hidden root not counted)
    qsizetype TextBytes = 0; // sum of the lengths of all box texts
};

// One top box; every box has no children with probability 0.4, otherwise 1 to 8. Boxes are
// made breadth first until Nodes boxes exist. Texts are 10 to 40 bytes with one CR LF.
GeneratedChart MakeOrgChart(qsizetype Nodes, uint64_t Seed = 1);

// TopLevel top-level boxes (at most 65,535, the most a chart file can hold); each is a leaf
// with probability 0.6, otherwise it has 1 to 3 leaf children. Texts as above.
GeneratedChart MakeWideChart(int TopLevel, uint64_t Seed = 1);

// A chain of Depth boxes, each the only child of the one above it. Texts as above.
GeneratedChart MakeChain(qsizetype Depth, uint64_t Seed = 1);

// One box whose text is a single word of Length letters "W" (at most 65,535, the most a chart
// file can hold).
GeneratedChart MakeLongWordChart(int Length);

// A small, fast, portable random source (splitmix64), so that charts do not depend on the
// standard library's distributions.
class BenchRandom {
public:
    explicit BenchRandom(uint64_t Seed) : state_(Seed) {}
    uint64_t Next() {
        uint64_t Z = (state_ += 0x9E3779B97F4A7C15ull);
        Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9ull;
        Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBull;
        return Z ^ (Z >> 31);
    }
    // Uniform in [Low, High].
    int64_t Between(int64_t Low, int64_t High) {
        return Low + static_cast<int64_t>(Next() % static_cast<uint64_t>(High - Low + 1));
    }
    // True with probability Percent / 100.
    bool Chance(int Percent) { return Between(0, 99) < Percent; }

private:
    uint64_t state_;
};
