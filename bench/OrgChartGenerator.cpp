#include "OrgChartGenerator.h"

#include <algorithm>
#include <vector>

#include "platform/ByteWriter.h"

namespace {
// A tree shape in breadth-first numbering: box 0 is the hidden root; the children of box I
// are the boxes First[I] .. First[I] + Count[I] - 1.
struct Shape {
    std::vector<uint32_t> First;
    std::vector<uint16_t> Count;
};

constexpr int kRecordSize = 13;
constexpr int kAverageEntry = kRecordSize + 2 + 25 + 2;

void WriteText(ByteWriter &Out, BenchRandom &Random, qsizetype &TextBytes) {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz   ";
    const int Length = static_cast<int>(Random.Between(10, 40));
    const int Break = static_cast<int>(Random.Between(3, Length - 5)); // CR at Break, LF after
    char Text[40];
    for (int I = 0; I < Length; ++I)
        Text[I] = Letters[Random.Between(0, static_cast<int64_t>(sizeof Letters) - 2)];
    Text[0] = static_cast<char>(Text[0] == ' ' ? 'A' : Text[0] - 'a' + 'A');
    Text[Break] = '\r';
    Text[Break + 1] = '\n';
    Out.WriteU16(static_cast<uint16_t>(Length));
    Out.WriteBuffer(QByteArrayView(Text, Length));
    TextBytes += Length;
}

// Writes the chart file of a shape: the hidden root's empty body, then every box depth first
// with a default attribute record and a random text.
GeneratedChart Write(const Shape &S, uint64_t Seed) {
    GeneratedChart Chart;
    Chart.Nodes = static_cast<qsizetype>(S.Count.size()) - 1;
    Chart.Stream.reserve(4 + Chart.Nodes * kAverageEntry);
    ByteWriter Out(Chart.Stream);
    BenchRandom Random(Seed ^ 0x5EED5EED5EED5EEDull);
    Out.WriteU16(0);
    Out.WriteU16(S.Count[0]);
    struct Frame {
        uint32_t Box;
        uint32_t Next;
    };
    std::vector<Frame> Stack{{0, 0}};
    while (!Stack.empty()) {
        Frame &Top = Stack.back();
        if (Top.Next >= S.Count[Top.Box]) {
            Stack.pop_back();
            continue;
        }
        const uint32_t Child = S.First[Top.Box] + Top.Next++;
        Out.WriteU16(0);          // width: the chart's default
        Out.WriteU16(0);          // height: the chart's default
        Out.WriteU32(0x1FFFFFFF); // colour: the chart's colour
        Out.WriteU8(1);           // centred
        Out.WriteU8(0);           // rectangle
        Out.WriteI16(-1);         // no image
        Out.WriteU8(0);           // no image alignment
        WriteText(Out, Random, Chart.TextBytes);
        Out.WriteU16(S.Count[Child]);
        Stack.push_back({Child, 0});
    }
    return Chart;
}
} // namespace

GeneratedChart MakeOrgChart(qsizetype Nodes, uint64_t Seed) {
    Shape S;
    const auto Total = static_cast<size_t>(std::max<qsizetype>(Nodes, 0)) + 1;
    S.First.assign(Total, 0);
    S.Count.assign(Total, 0);
    BenchRandom Random(Seed);
    size_t Made = 1; // boxes numbered so far, the hidden root included
    if (Total > 1) {
        S.First[0] = 1;
        S.Count[0] = 1; // the one top box
        Made = 2;
    }
    for (size_t Box = 1; Box < Total && Made < Total; ++Box) {
        int Children = Random.Chance(40) ? 0 : static_cast<int>(Random.Between(1, 8));
        // The last box waiting for children must have some, or the chart would stop short.
        if (Box + 1 == Made) Children = std::max(Children, 1);
        Children = static_cast<int>(std::min<size_t>(static_cast<size_t>(Children), Total - Made));
        S.First[Box] = static_cast<uint32_t>(Made);
        S.Count[Box] = static_cast<uint16_t>(Children);
        Made += static_cast<size_t>(Children);
    }
    return Write(S, Seed);
}

GeneratedChart MakeWideChart(int TopLevel, uint64_t Seed) {
    TopLevel = std::clamp(TopLevel, 0, 0xFFFF);
    Shape S;
    S.First.push_back(1);
    S.Count.push_back(static_cast<uint16_t>(TopLevel));
    BenchRandom Random(Seed);
    std::vector<uint16_t> Grand(static_cast<size_t>(TopLevel));
    for (auto &G : Grand)
        G = Random.Chance(60) ? 0 : static_cast<uint16_t>(Random.Between(1, 3));
    uint32_t Next = 1 + static_cast<uint32_t>(TopLevel);
    for (uint16_t G : Grand) {
        S.First.push_back(Next);
        S.Count.push_back(G);
        Next += G;
    }
    S.First.resize(Next, 0);
    S.Count.resize(Next, 0);
    return Write(S, Seed);
}

GeneratedChart MakeChain(qsizetype Depth, uint64_t Seed) {
    Shape S;
    const auto Total = static_cast<size_t>(std::max<qsizetype>(Depth, 0)) + 1;
    S.First.resize(Total);
    S.Count.assign(Total, 1);
    for (size_t Box = 0; Box < Total; ++Box)
        S.First[Box] = static_cast<uint32_t>(Box + 1);
    S.Count.back() = 0;
    return Write(S, Seed);
}

GeneratedChart MakeLongWordChart(int Length) {
    Length = std::clamp(Length, 0, 0xFFFF);
    GeneratedChart Chart;
    Chart.Nodes = 1;
    Chart.TextBytes = Length;
    ByteWriter Out(Chart.Stream);
    Out.WriteU16(0); // the hidden root's text
    Out.WriteU16(1); // one top box
    Out.WriteU16(0);
    Out.WriteU16(0);
    Out.WriteU32(0x1FFFFFFF);
    Out.WriteU8(1);
    Out.WriteU8(0);
    Out.WriteI16(-1);
    Out.WriteU8(0);
    Out.WriteU16(static_cast<uint16_t>(Length));
    Out.WriteBuffer(QByteArray(Length, 'W'));
    Out.WriteU16(0);
    return Chart;
}
