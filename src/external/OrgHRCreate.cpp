#include "external/OrgHRCreate.h"

#include <algorithm>
#include <limits>

#include <QFontMetrics>
#include <QHash>

#include "chart/model/NodeDisplayText.h"
#include "chart/model/TdxOcChart.h"
#include "platform/NodeTextCodec.h"
#include "platform/PlatformErrors.h"

namespace {

constexpr int kNoManager = -1;

// The manager of every person as an index into the records, found through one index of the
// own keys (the first person with a key owns it), so that the import stays linear however the
// lines are ordered. An empty key names nobody: it is how the file says "no manager".
std::vector<int> FindManagers(const std::vector<OrgHRRecord> &Records) {
    QHash<QByteArray, int> ByKey;
    ByKey.reserve(static_cast<qsizetype>(Records.size()));
    // Backwards, so that the first person with a key is the one left holding it.
    for (size_t I = Records.size(); I-- > 0;)
        if (!Records[I].Key.isEmpty()) ByKey[Records[I].Key] = static_cast<int>(I);
    std::vector<int> Manager(Records.size(), kNoManager);
    for (size_t I = 0; I < Records.size(); ++I) {
        const QByteArray &Key = Records[I].ManagerKey;
        if (Key.isEmpty()) continue;
        const auto Found = ByKey.constFind(Key);
        if (Found != ByKey.cend()) Manager[I] = *Found;
    }
    return Manager;
}

// Cuts every cycle of managers: its people lose their manager (and are marked in InCycle).
// Each person is walked once.
void CutCycles(std::vector<int> &Manager, std::vector<bool> &InCycle) {
    enum : char { Unseen, OnPath, Done };
    std::vector<char> State(Manager.size(), Unseen);
    std::vector<int> Path;
    for (size_t Start = 0; Start < Manager.size(); ++Start) {
        Path.clear();
        int I = static_cast<int>(Start);
        while (I != kNoManager && State[I] == Unseen) {
            State[I] = OnPath;
            Path.push_back(I);
            I = Manager[I];
        }
        if (I != kNoManager && State[I] == OnPath) {
            // The path came back to itself: from I to the path's end is the cycle.
            const auto From = std::find(Path.begin(), Path.end(), I);
            for (auto It = From; It != Path.end(); ++It)
                InCycle[*It] = true;
            for (auto It = From; It != Path.end(); ++It)
                Manager[*It] = kNoManager;
        }
        for (int P : Path)
            State[P] = Done;
    }
}

// Measures box lines in the chart font at the chart's screen resolution.
class LineMeasure {
public:
    explicit LineMeasure(const TdxOcChart &Chart) : metrics_(PixelFont(Chart)) {}
    // Job titles and departments repeat from box to box: each is measured once.
    int Width(const QByteArray &Text) {
        if (Text.isEmpty()) return 0;
        if (const auto Known = widths_.constFind(Text); Known != widths_.cend()) return *Known;
        const int W = metrics_.horizontalAdvance(DecodeNodeText(Text));
        if (widths_.size() < kRemembered) widths_.insert(Text, W);
        return W;
    }
    int Height() const { return metrics_.height(); }

private:
    static QFont PixelFont(const TdxOcChart &Chart) {
        QFont Font = Chart.Font();
        if (Font.pixelSize() <= 0)
            Font.setPixelSize(std::max(1, qRound(Font.pointSizeF() * Chart.ScreenDpi() / 72.0)));
        return Font;
    }
    static constexpr qsizetype kRemembered = 4096;
    QFontMetrics metrics_;
    QHash<QByteArray, int> widths_;
};

uint16_t Clamped(int Value) {
    return static_cast<uint16_t>(std::clamp(Value, 0, int(std::numeric_limits<uint16_t>::max())));
}

// Told at import, where the manager is known, rather than at the first save.
QStringList TooManyChildren(const std::vector<OrgHRRecord> &Records, const std::vector<int> &First,
                            size_t Tops) {
    constexpr int kMost = std::numeric_limits<uint16_t>::max();
    const QString Tail =
        QStringLiteral(
            ": a chart file holds at most %1 under one box, so the chart cannot be saved; it can "
            "be printed and exported.")
            .arg(kMost);
    QStringList Out;
    if (Tops > size_t(kMost))
        Out << QStringLiteral("%1 people are at the top of the chart").arg(Tops) + Tail;
    for (size_t R = 0; R < Records.size(); ++R) {
        const int Reports = First[R + 1] - First[R];
        if (Reports > kMost)
            Out << QStringLiteral("\"%1\" has %2 direct reports")
                           .arg(DecodeNodeText(Records[R].Name))
                           .arg(Reports) +
                       Tail;
    }
    return Out;
}

void FillBox(TdxOcNode *Node, const OrgHRRecord &R, LineMeasure &Measure) {
    QByteArray Text = R.Name;
    int Width = Measure.Width(R.Name);
    int Height = Measure.Height();
    for (const QByteArray *Line : {&R.Line2, &R.Line3}) {
        if (Line->isEmpty()) continue;
        Text += "\r\n" + *Line;
        Width = std::max(Width, Measure.Width(*Line));
        Height += Measure.Height();
    }
    Node->AssignText(NodeTextAsStored(Text));
    Node->SetWidth(Clamped(Width + 24));
    Node->SetHeight(Clamped(Height + 20));
}

} // namespace

OrgHRResult OrgHRCreate(TdxOcChart &Chart, const QString &FileName) {
    const OrgHRLines Lines = ReadOrgHRFile(FileName);
    if (Lines.Records.empty())
        throw EPlatformError(OrgHRNoPeopleMessage(Lines, FileName).toStdString());
    return OrgHRCreate(Chart, Lines);
}

OrgHRResult OrgHRCreate(TdxOcChart &Chart, const OrgHRLines &Lines) {
    const std::vector<OrgHRRecord> &Records = Lines.Records;
    // An empty chart made of a file that was not an HR export would pass for a success.
    if (Records.empty()) throw EPlatformError(OrgHRNoPeopleMessage(Lines).toStdString());
    OrgHRResult Result;
    Result.SkippedLines = Lines.SkippedLines;
    Result.DroppedLines = Lines.DroppedLines;

    std::vector<int> Manager = FindManagers(Records);
    std::vector<bool> InCycle(Records.size(), false);
    CutCycles(Manager, InCycle);

    // Children in line order, as offsets into one array.
    const size_t N = Records.size();
    std::vector<int> First(N + 1, 0), Children(N);
    for (size_t I = 0; I < N; ++I)
        if (Manager[I] != kNoManager) ++First[static_cast<size_t>(Manager[I]) + 1];
    for (size_t I = 0; I < N; ++I)
        First[I + 1] += First[I];
    {
        std::vector<int> Next(First.begin(), First.end() - 1);
        for (size_t I = 0; I < N; ++I)
            if (Manager[I] != kNoManager) Children[Next[Manager[I]]++] = static_cast<int>(I);
    }

    // The top people first, then those the file gives no reachable manager.
    const QByteArray TopKey = N ? Records[0].ManagerKey : QByteArray();
    std::vector<int> Tops, Strays;
    for (size_t I = 0; I < N; ++I) {
        if (Manager[I] != kNoManager) continue;
        const QByteArray &Key = Records[I].ManagerKey;
        const bool Top = !InCycle[I] && (Key.isEmpty() || Key == TopKey);
        (Top ? Tops : Strays).push_back(static_cast<int>(I));
    }
    Result.PlacedAtTop = static_cast<int>(Strays.size());
    Tops.insert(Tops.end(), Strays.begin(), Strays.end());
    Result.TooManyChildren = TooManyChildren(Records, First, Tops.size());

    // The expand animation is for a user's click, not for every box of an import.
    const TdxOcOptions Options = Chart.Options();
    Chart.SetOptions(Options & ~TdxOcOptions(ocAnimate));
    LineMeasure Measure(Chart);
    Chart.Clear();
    Chart.BeginUpdate();
    struct Pending {
        int Record;
        TdxOcNode *Parent;
    };
    std::vector<Pending> Stack;
    for (auto It = Tops.rbegin(); It != Tops.rend(); ++It)
        Stack.push_back({*It, nullptr});
    while (!Stack.empty()) {
        const Pending P = Stack.back();
        Stack.pop_back();
        TdxOcNode *Node = Chart.AddChild(P.Parent);
        if (!Node) continue; // the chart refused it (an owner's handler); its people with it
        FillBox(Node, Records[static_cast<size_t>(P.Record)], Measure);
        ++Result.Boxes;
        const auto R = static_cast<size_t>(P.Record);
        for (int C = First[R + 1]; C-- > First[R];)
            Stack.push_back({Children[static_cast<size_t>(C)], Node});
    }
    Chart.EndUpdate();
    Chart.FullExpand();
    Chart.SetSelected(nullptr);
    Chart.SetOptions((Chart.Options() & ~TdxOcOptions(ocAnimate)) | (Options & ocAnimate));
    return Result;
}

bool IsOrgHRArgument(const QStringList &Arguments) {
    return Arguments.size() == 1 && Arguments[0] != "N" &&
           Arguments[0].toLower().contains("orghr.txt");
}

QString OrgHRSkippedMessage(const std::vector<int> &SkippedLines) {
    if (SkippedLines.empty()) return {};
    constexpr size_t kShown = 20;
    QStringList Numbers;
    for (size_t I = 0; I < SkippedLines.size() && I < kShown; ++I)
        Numbers << QString::number(SkippedLines[I]);
    QString Which = Numbers.join(", ");
    if (SkippedLines.size() > kShown)
        Which += QStringLiteral(" and %1 more").arg(SkippedLines.size() - kShown);
    return (SkippedLines.size() == 1 ? QStringLiteral("Line %1 of the HR file was skipped")
                                     : QStringLiteral("Lines %1 of the HR file were skipped"))
               .arg(Which) +
           ": a line needs five fields in double quotes separated by \",\".";
}

QString OrgHRNoPeopleMessage(const OrgHRLines &Lines, const QString &FileName) {
    if (!Lines.Records.empty()) return {};
    const QString File = FileName.isEmpty() ? QStringLiteral("The HR file")
                                            : QStringLiteral("The HR file \"%1\"").arg(FileName);
    if (Lines.SkippedLines.empty()) return File + " holds no person: it has no lines.";
    const size_t Count = Lines.SkippedLines.size();
    return File +
           (Count == 1 ? QStringLiteral(" holds no person: its one line is not")
                       : QStringLiteral(" holds no person: none of its %1 lines is").arg(Count)) +
           " five fields in double quotes separated by \",\" (a CSV or spreadsheet file is "
           "not an HR export; text is read as UTF-8, Windows-1252 or UTF-16 with its byte "
           "order mark).";
}

QString OrgHRDroppedText(int DroppedLines) {
    if (DroppedLines <= 0) return {};
    return DroppedLines == 1
               ? QStringLiteral("1 line of the HR file was dropped: it repeats an earlier line.")
               : QStringLiteral("%1 lines of the HR file were dropped: they repeat earlier lines.")
                     .arg(DroppedLines);
}

QString OrgHRPlacedAtTopText(int PlacedAtTop) {
    if (PlacedAtTop <= 0) return {};
    return PlacedAtTop == 1
               ? QStringLiteral("1 person was placed at the top: the manager is not in the file "
                                "or is in a cycle of managers.")
               : QStringLiteral("%1 people were placed at the top: their managers are not in the "
                                "file or are in a cycle of managers.")
                     .arg(PlacedAtTop);
}
