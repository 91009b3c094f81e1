#include "external/AutoGen.h"

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <QFontMetrics>
#include <QHash>

#include "chart/model/NodeDisplayText.h"
#include "chart/widget/TdxRankloom.h"
#include "external/LinkConnection.h"
#include "external/LookupRow.h"
#include "external/TLookupHost.h"
#include "platform/AutomationRegistry.h"
#include "platform/NodeTextCodec.h"
#include "platform/Prompts.h"

namespace {

struct QStringHash {
    size_t operator()(const QString &S) const noexcept { return qHash(S); }
};

// One row of the query, read once.
struct Person {
    QString Name;         // the present value of the first display field
    QString Shown[3];     // the present values of display fields 2 to 4
    QString Manager, Key; // trimmed values of the relation columns
    bool HasKey = false;  // the key column holds a value
    QString Text;         // the box text
    int Width = 0;        // the widest line
    int Height = 0;       // the lines' heights added up
};

QString PresentValue(AutomationObject &Recordset, const QString &Column) {
    AutomationRef Field = Recordset.Object("Fields", {Column});
    if (Field->Get("ActualSize").toLongLong() <= 0) return {};
    return Field->Get("Value").toString().trimmed();
}

// Columns that hold codes rather than something to show in a box.
bool IsCodeColumn(const QString &Name) {
    return Name == QLatin1String("MGR_ID") || Name == QLatin1String("ORG_ID");
}

std::vector<Person> ReadPeople(AutomationObject &Recordset, const TExternalLink &Link,
                               const QFont &Font) {
    const QFontMetrics Metrics(Font);
    std::vector<Person> People;
    Recordset.Call("MoveFirst");
    while (!Recordset.Get("eof").toBool()) {
        Person P;
        auto AddLine = [&](const QString &Value) {
            P.Width = std::max(P.Width, Metrics.horizontalAdvance(Value));
            P.Height += Metrics.height();
        };
        P.Name = PresentValue(Recordset, Link.DisplayField1);
        if (!P.Name.isEmpty()) {
            P.Text = P.Name;
            AddLine(P.Name);
        }
        const QString Lines[] = {Link.DisplayField2, Link.DisplayField3, Link.DisplayField4};
        for (int I = 0; I < 3; ++I) {
            if (Lines[I].isEmpty()) continue;
            P.Shown[I] = PresentValue(Recordset, Lines[I]);
            if (I > 0 && IsCodeColumn(Lines[I])) continue;
            if (P.Shown[I].isEmpty()) continue;
            P.Text += "\r\n" + P.Shown[I];
            AddLine(P.Shown[I]);
        }
        P.Manager = PresentValue(Recordset, Link.ReportsToField);
        P.Key = PresentValue(Recordset, Link.KeyField);
        P.HasKey = !P.Key.isEmpty();
        People.push_back(std::move(P));
        Recordset.Call("MoveNext");
    }
    return People;
}

// The row of the picked person: the first whose shown values are those of the picked row;
// when none is (the list was read differently), the first with the picked name.
int FindPicked(const std::vector<Person> &People, const LookupRow::Values &Picked) {
    int ByName = -1;
    for (size_t I = 0; I < People.size(); ++I) {
        const Person &P = People[I];
        if (P.Name != Picked[0]) continue;
        if (ByName < 0) ByName = static_cast<int>(I);
        if (P.Shown[0] == Picked[1] && P.Shown[1] == Picked[2] && P.Shown[2] == Picked[3])
            return static_cast<int>(I);
    }
    return ByName;
}

// The people to generate, the picked one first, each after their manager; Parent[i] is the
// position in the result of the manager of entry i (-1 for the picked person). Returns an
// error text instead when the relation cannot give a chart.
struct Plan {
    std::vector<int> Rows;
    std::vector<int> Parent;
    QString Error;
};

Plan PlanChart(const std::vector<Person> &People, int Picked, const TExternalLink &Link) {
    std::unordered_map<QString, std::vector<int>, QStringHash> Below;
    for (size_t I = 0; I < People.size(); ++I)
        if (!People[I].Manager.isEmpty()) Below[People[I].Manager].push_back(static_cast<int>(I));
    Plan Result;
    std::vector<bool> Reached(People.size(), false);
    std::unordered_set<QString, QStringHash> Keys;
    Result.Rows.push_back(Picked);
    Result.Parent.push_back(-1);
    Reached[static_cast<size_t>(Picked)] = true;
    for (size_t At = 0; At < Result.Rows.size(); ++At) {
        const Person &P = People[static_cast<size_t>(Result.Rows[At])];
        if (!P.HasKey) {
            Result.Error = QStringLiteral("\"%1\" has no value in the column %2, so nobody can "
                                          "be placed below this person.\n\nThe chart was not "
                                          "generated.")
                               .arg(P.Name, Link.KeyField);
            return Result;
        }
        if (!Keys.insert(P.Key).second) {
            Result.Error = QStringLiteral("More than one person has the value \"%1\" in the "
                                          "column %2, which must be unique.\n\nThe chart was not "
                                          "generated.")
                               .arg(P.Key, Link.KeyField);
            return Result;
        }
        const auto Found = Below.find(P.Key);
        if (Found == Below.end()) continue;
        for (int Child : Found->second) {
            if (Reached[static_cast<size_t>(Child)]) {
                Result.Error =
                    QStringLiteral("The manager relation goes round in a circle: \"%1\" "
                                   "reports, through the people below, to \"%2\".\n\nThe chart "
                                   "was not generated.")
                        .arg(People[static_cast<size_t>(Child)].Name, P.Name);
                return Result;
            }
            Reached[static_cast<size_t>(Child)] = true;
            Result.Rows.push_back(Child);
            Result.Parent.push_back(static_cast<int>(At));
        }
    }
    return Result;
}

uint16_t Clamp16(int Value) {
    return static_cast<uint16_t>(std::clamp(Value, 0, 65535));
}

} // namespace

QString AutoGen::SelectText(const TExternalLink &Link) {
    QString Columns = Link.Quoted(Link.DisplayField1);
    for (const QString *F : {&Link.DisplayField2, &Link.DisplayField3, &Link.DisplayField4,
                             &Link.ReportsToField, &Link.KeyField})
        if (!F->isEmpty()) Columns += "," + Link.Quoted(*F);
    // The names are quoted wherever they stand: one with a blank in it is a syntax error
    // unquoted, and on a server that tells case apart a quoted name is another name.
    return "Select " + Columns + " FROM " + Link.TableText() + " where " +
           Link.Quoted(Link.ReportsToField) + " IS NOT NULL " + " order by " +
           Link.Quoted(Link.ReportsToField) + "," + Link.Quoted(Link.KeyField) + "," +
           Link.Quoted(Link.DisplayField1) + ";";
}

bool AutoGen::Run(TLookupHost &Host, const QString &PickedRow) {
    Host.StartNewChart();
    TdxRankloom &Chart = Host.Chart();
    auto Finish = [&] {
        Chart.FullExpand();
        Host.ChartGenerated();
        return true;
    };
    TExternalLink &Link = Host.Link();
    if (Link.IsOutlook()) return Finish();

    AutomationRef Connection = LinkConnection::Open(Host);
    AutomationRef Recordset = AutomationRegistry::CreateOleObject("ADODB.Recordset");
    Recordset->Call(
        "Open", {SelectText(LinkConnection::QuotingOf(Link, *Connection)), ToVariant(Connection)});
    const LookupRow::Values Picked = LookupRow::Split(PickedRow);
    Chart.Clear();
    if (Recordset->Get("eof").toBool()) return Finish();

    const std::vector<Person> People = ReadPeople(*Recordset, Link, Host.MeasureFont());
    const int PickedAt = FindPicked(People, Picked);
    if (PickedAt < 0 || People[static_cast<size_t>(PickedAt)].Manager.isEmpty()) {
        Recordset->Call("Close");
        CurrentPrompts().MessageDlg("Sorry - This person does not report to anyone.",
                                    mtConfirmation, mbOK);
        return false;
    }
    const Plan Boxes = PlanChart(People, PickedAt, Link);
    Recordset->Call("Close");
    if (!Boxes.Error.isEmpty()) {
        CurrentPrompts().MessageDlg(Boxes.Error, mtError, mbOK);
        return false;
    }

    Chart.BeginUpdate();
    std::vector<TdxOcNode *> Nodes(Boxes.Rows.size(), nullptr);
    try {
        for (size_t I = 0; I < Boxes.Rows.size(); ++I) {
            const Person &P = People[static_cast<size_t>(Boxes.Rows[I])];
            TdxOcNode *N = Boxes.Parent[I] < 0
                               ? Chart.Add(nullptr)
                               : Chart.AddChild(Nodes[static_cast<size_t>(Boxes.Parent[I])]);
            Nodes[I] = N;
            N->SetExpanded(true);
            N->AssignText(EncodeNodeText(NodeTextAsStored(P.Text)));
            N->SetWidth(Clamp16(P.Width + 24));
            N->SetHeight(Clamp16(P.Height + 20));
        }
        // The last box made is the one selected, as when the boxes are made one by one.
        Chart.SetSelected(Nodes.back());
    } catch (...) {
        Chart.EndUpdate();
        throw;
    }
    Chart.EndUpdate();
    return Finish();
}
