// Saves pictures of a chart in several looks (plain, rotated, zoomed, raised, enhanced), for
// developers to look at what the chart control draws.
// Usage: chart_shots OUTPUT_FOLDER [CHART.org]
// Without a chart file it draws a showcase of about 30 boxes: every shape, an assistant,
// several levels, a collapsed branch and texts of more than one line.

#include <cstdio>
#include <functional>

#include <QApplication>
#include <QFile>

#include "chart/widget/TdxRankloom.h"
#include "platform/ByteReader.h"

namespace {

// Adds Text under Parent with a colour, shape and alignment.
TdxOcNode *Box(TdxRankloom &C, TdxOcNode *Parent, const char *Text, TColor Colour = clNoColor,
               TdxOcNodeShape Shape = nsRectangle, TdxOcNodeAlign Align = naCenter) {
    TdxOcNode *N = C.AddChild(Parent);
    N->AssignText(Text);
    N->SetColor(Colour);
    N->SetShape(Shape);
    N->SetAlign(Align);
    return N;
}

QByteArray Showcase() {
    TdxRankloom C;
    TdxOcNode *Ceo = Box(C, nullptr, "Chief Executive\r\nOfficer", 0xC0FFC0);
    Ceo->SetWidth(120);
    Ceo->SetHeight(50);
    TdxOcNode *Help = Box(C, Ceo, "Executive\r\nAssistant", 0xFFFFC0, nsRectangle, naAssistant);
    Help->SetWidth(100);
    TdxOcNode *Finance = Box(C, Help, "Finance", 0xE0E0FF, nsRoundRect);
    for (const char *T : {"Accounts", "Payroll", "Audit"})
        Box(C, Finance, T);
    Finance->Items(1)->SetShape(nsEllipse);
    TdxOcNode *Sales = Box(C, Help, "Sales", 0xFFE0E0, nsDiamond);
    TdxOcNode *North = Box(C, Sales, "North");
    Box(C, North, "Team A");
    Box(C, North, "Team B");
    Box(C, Sales, "South", clNoColor, nsEllipse);
    Box(C, Sales, "Export &&\r\nImport");
    TdxOcNode *Eng = Box(C, Help, "Engineering &&\r\nResearch", 0xE0FFFF, nsRectangle, naLeft);
    Eng->SetWidth(100);
    for (const char *T : {"Platform", "Apps", "QA{qa.org}"})
        Box(C, Eng, T);
    Eng->Items(1)->SetShape(nsRoundRect);
    TdxOcNode *Design = Box(C, Eng, "Design");
    Box(C, Design, "UX");
    Box(C, Design, "Brand");
    TdxOcNode *Ops = Box(C, Help, "Operations", 0xD0D0D0, nsRectangle, naRight);
    Ops->SetWidth(80);
    for (const char *T : {"Facilities", "IT", "Legal"})
        Box(C, Ops, T);
    Ops->Items(1)->SetShape(nsDiamond);
    TdxOcNode *Legal = Ops->Items(2);
    for (const char *T : {"Contracts", "Compliance", "Patents"})
        Box(C, Legal, T);
    return C.GetItems();
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication App(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: chart_shots OUTPUT_FOLDER [CHART.org]\n");
        return 2;
    }
    const QString Out = argv[1];
    QByteArray Bytes;
    if (argc > 2) {
        QFile File(argv[2]);
        if (!File.open(QIODevice::ReadOnly)) return 1;
        Bytes = File.readAll();
    } else {
        Bytes = Showcase();
        QFile Saved(Out + "/showcase.org"); // to open in the editor too
        if (Saved.open(QIODevice::WriteOnly)) Saved.write(Bytes);
    }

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
             // The last branch with children of its own at the third level.
             TdxOcNode *Last = nullptr;
             for (TdxOcNode *N = C.GetFirstNode(); N; N = N->GetNext())
                 if (N->Count() && N->Level() == 3) Last = N;
             if (Last) Last->Collapse(false);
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
        Chart.grab().save(Out + "/" + L.Name + ".png");
    }
    return 0;
}
