// Fuzz target for the clipboard record text: arbitrary text, behind the header, is pasted into
// an empty chart and under a node of a small chart, as the paste command does. A conversion
// error is the expected outcome for most inputs; whatever was pasted (all of it, or the nodes
// made before the error) must then save, lay out, hit-test and paint. A paste that succeeded
// into the empty chart is copied back out, and pasting the copy into another empty chart must
// give the same tree with the same texts.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include "FuzzGuiApplication.h"
#include "chart/model/TdxOcChart.h"
#include "chart/render/TdxOcChartPainter.h"
#include "formats/NodeRecordText.h"
#include "platform/ByteWriter.h"
#include "platform/PlatformErrors.h"

namespace {

[[noreturn]] void Fail(const char *What, const std::string &A, const std::string &B) {
    std::fprintf(stderr, "%s\nfirst:  %s\nsecond: %s\n", What, A.c_str(), B.c_str());
    std::abort();
}

// Pastes Text; returns whether every record was read.
bool Paste(TdxOcChart &Chart, TdxOcNode *Target, const QString &Text) {
    try {
        NodeRecordText::Paste(Chart, Target, Text);
        return true;
    } catch (const EConvertError &) {
        return false;
    }
}

// The tree as depth and text of every node, in pre-order.
std::string Describe(TdxOcChart &Chart) {
    std::string Out;
    for (TdxOcNode *N = Chart.GetFirstNode(); N; N = N->GetNext()) {
        Out += std::to_string(N->Level()) + ":" + N->GetText().toHex().toStdString() + " ";
        const TdxOcNode *Parent = N->Parent();
        if (Parent && Parent != Chart.Root() && Parent->Items(N->Index()) != N)
            Fail("a node is not where its parent keeps it", Out, "");
    }
    return Out;
}

// Every top-level subtree copied, one after the other, as one record text.
QString CopyAll(TdxOcChart &Chart) {
    QString Out = NodeRecordText::kHeader;
    for (int I = 0; I < Chart.Root()->Count(); ++I)
        Out += NodeRecordText::Write(Chart, Chart.Items(I)).mid(9);
    return Out;
}

// A pasted chart must save (no text or size a chart file cannot hold), lay out, hit-test and,
// when small, paint.
void Exercise(TdxOcChart &Chart, bool Paint) {
    QByteArray Bytes;
    ByteWriter Writer(Bytes);
    try {
        Chart.SaveToStream(Writer);
    } catch (const EPlatformError &E) {
        Fail("a pasted chart does not save", E.what(), "");
    }
    Chart.FullExpand();
    const int W = Chart.ChartWidth();
    const int H = Chart.ChartHeight();
    if (W < 0 || H < 0) Fail("negative chart size", std::to_string(W), std::to_string(H));
    (void)Chart.GetNodeAt(W / 2, H / 2);
    if (TdxOcNode *N = Chart.Selected()) {
        const TRect R = Chart.NodeRect(N);
        (void)Chart.GetHitTestInfoAt(R.Left + R.Width() / 2, R.Top + R.Height() / 2);
    }
    if (!Paint) return;
    QImage Canvas(200, 150, QImage::Format_RGB32);
    QPainter Painter(&Canvas);
    TdxOcPaintContext Context;
    Context.Clip = TRect(0, 0, 200, 150);
    TdxOcChartPainter::Paint(Chart, Painter, Context);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int * /*Argc*/, char ***Argv) {
    StartFuzzGuiApplication(Argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
    const QString Text =
        NodeRecordText::kHeader +
        QString::fromUtf8(reinterpret_cast<const char *>(Data), static_cast<qsizetype>(Size));
    const bool Small = Size <= 1024;

    TdxOcChart Empty;
    Empty.SetClientSize({400, 300});
    const bool Whole = Paste(Empty, nullptr, Text);
    const std::string Pasted = Describe(Empty);
    if (Whole && Empty.Count() > 0) {
        TdxOcChart Again;
        if (!Paste(Again, nullptr, CopyAll(Empty)))
            Fail("a copy of a pasted chart does not paste", Pasted, "");
        const std::string Repasted = Describe(Again);
        if (Repasted != Pasted) Fail("copy and paste changed the tree", Pasted, Repasted);
    }
    Exercise(Empty, Small);

    // Under a node of a chart that has an assistant, a deep branch and a sibling after it.
    TdxOcChart Chart;
    Chart.SetClientSize({400, 300});
    TdxOcNode *Top = Chart.Add(nullptr);
    TdxOcNode *Helper = Chart.AddChild(Top);
    Helper->SetAlign(naAssistant);
    TdxOcNode *Target = Chart.AddChild(Chart.AddChild(Top));
    Chart.Add(Top);
    Paste(Chart, Target, Text);
    (void)Describe(Chart);
    Exercise(Chart, Small);
    return 0;
}
