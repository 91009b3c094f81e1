// Saves pictures of a chart file in several looks (plain, rotated, zoomed, raised, enhanced),
// for developers to look at what the chart control draws.
// Usage: chart_shots CHART.org OUTPUT_FOLDER

#include <cstdio>
#include <functional>

#include <QApplication>
#include <QFile>

#include "chart/TdxRankloom.h"
#include "platform/ByteReader.h"

int main(int argc, char *argv[]) {
    QApplication App(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: chart_shots CHART.org OUTPUT_FOLDER\n");
        return 2;
    }
    QFile File(argv[1]);
    if (!File.open(QIODevice::ReadOnly)) return 1;
    const QByteArray Bytes = File.readAll();
    const QString Out = argv[2];

    struct Look {
        const char *Name;
        std::function<void(TdxRankloom &)> Set;
    };
    const Look Looks[] = {
        {"plain", [](TdxRankloom &) {}},
        {"centred", [](TdxRankloom &C) { C.SetEditMode(emCenter | emVCenter | emWrap); }},
        {"rotated", [](TdxRankloom &C) { C.SetRotated(true); }},
        {"zoomed", [](TdxRankloom &C) { C.SetZoom(true); }},
        {"raised", [](TdxRankloom &C) { C.SetOptions(C.Options() | ocRect3D); }},
        {"enhanced",
         [](TdxRankloom &C) {
             C.EnhancedStyle = true;
             C.SetOptions(C.Options() | ocRect3D);
             C.SetLineWidth(2);
         }},
        {"collapsed",
         [](TdxRankloom &C) {
             if (TdxOcNode *N = C.GetFirstNode()) N = N->GetNext();
             for (TdxOcNode *N = C.GetFirstNode(); N; N = N->GetNext())
                 if (N->Count() && N->Level() == 2) {
                     N->Collapse(false);
                     break;
                 }
         }},
    };
    for (const Look &L : Looks) {
        TdxRankloom Chart;
        Chart.resize(1000, 700);
        Chart.SetEditMode(emCenter | emVCenter | emWrap);
        ByteReader Reader(Bytes);
        Chart.LoadFromStream(Reader);
        Chart.FullExpand();
        L.Set(Chart);
        Chart.show();
        Chart.setFocus();
        QCoreApplication::processEvents();
        // Assistant connectors use positions the previous paint recorded.
        Chart.grab();
        Chart.grab().save(Out + "/" + L.Name + ".png");
    }
    return 0;
}
