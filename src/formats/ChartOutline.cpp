/*
 * Builds a chart from an indented text outline, one node per line. LoadChartOutline clears the
 * chart and keeps the latest node at each level as the parent for the next deeper line. NodeText
 * turns each line's text into stored node text, and ApplyAttribute parses the optional attributes
 * after " | ". Every problem throws EConvertError through Fail, with the one-based line number.
 */
#include "formats/ChartOutline.h"

#include <string>
#include <vector>

#include <QByteArray>
#include <QList>

#include "chart/model/NodeDisplayText.h"
#include "chart/model/TdxOcChart.h"
#include "chart/model/TdxOcNode.h"
#include "platform/PlatformErrors.h"

namespace {

[[noreturn]] void Fail(int LineNo, const std::string &What) {
    throw EConvertError("Chart outline, line " + std::to_string(LineNo) + ": " + What);
}

// Only a backslash followed by "n" becomes CR LF; any other backslash is copied through as it is.
QByteArray NodeText(QByteArrayView Source) {
    QByteArray Text;
    for (qsizetype I = 0; I < Source.size(); ++I) {
        const char C = Source[I];
        if (C == '\\' && I + 1 < Source.size() && Source[I + 1] == 'n') {
            Text += "\r\n";
            ++I;
        } else {
            Text += C;
        }
    }
    return NodeTextAsStored(Text);
}

// Value is read in the given base and rejected when it is unparsable or above Max. For example,
// "w=70000" fails against 0xFFFF.
int Number(int LineNo, const QByteArray &Key, const QByteArray &Value, int Base, uint32_t Max) {
    bool Ok = false;
    const qulonglong N = Value.toULongLong(&Ok, Base);
    if (!Ok || N > Max) Fail(LineNo, "bad value for " + Key.toStdString());
    return static_cast<int>(N);
}

void ApplyAttribute(TdxOcNode &Node, int LineNo, const QByteArray &Attribute) {
    const qsizetype Eq = Attribute.indexOf('=');
    // Rejects both a missing "=" and an empty key such as "=5".
    if (Eq <= 0) Fail(LineNo, "attribute without a value: " + Attribute.toStdString());
    const QByteArray Key = Attribute.left(Eq);
    const QByteArray Value = Attribute.mid(Eq + 1);
    static const QList<QByteArray> Shapes = {"rectangle", "roundrect", "ellipse", "diamond"};
    static const QList<QByteArray> Aligns = {"left", "center", "right", "assistant"};
    if (Key == "w") {
        Node.SetWidth(static_cast<uint16_t>(Number(LineNo, Key, Value, 10, 0xFFFF)));
    } else if (Key == "h") {
        Node.SetHeight(static_cast<uint16_t>(Number(LineNo, Key, Value, 10, 0xFFFF)));
    } else if (Key == "color") {
        if (!Value.startsWith("0x")) Fail(LineNo, "a colour is written 0xBBGGRR");
        bool Ok = false;
        // The digits after "0x" are read as hexadecimal; "0xFFFF80" gives 0xFFFF80.
        const uint32_t Color = Value.mid(2).toUInt(&Ok, 16);
        if (!Ok) Fail(LineNo, "bad value for color");
        Node.SetColor(Color);
    } else if (Key == "shape" && Shapes.contains(Value)) {
        // The value's position in Shapes becomes the enum value, so rectangle is 0 and diamond is
        // 3; an unlisted shape or alignment falls through to the unknown-attribute error.
        Node.SetShape(static_cast<TdxOcNodeShape>(Shapes.indexOf(Value)));
    } else if (Key == "align" && Aligns.contains(Value)) {
        Node.SetAlign(static_cast<TdxOcNodeAlign>(Aligns.indexOf(Value)));
    } else {
        Fail(LineNo, "unknown attribute " + Attribute.toStdString());
    }
}

} // namespace

void LoadChartOutline(TdxOcChart &Chart, QByteArrayView Outline) {
    Chart.Clear();
    std::vector<TdxOcNode *> Path; // the last node read on each level
    int LineNo = 0;
    for (const QByteArray &RawLine : Outline.toByteArray().split('\n')) {
        ++LineNo;
        QByteArray Line = RawLine;
        if (Line.endsWith('\r')) Line.chop(1);
        if (Line.trimmed().isEmpty() || Line.trimmed().startsWith('#')) continue;
        qsizetype Indent = 0;
        while (Indent < Line.size() && Line[Indent] == ' ')
            ++Indent;
        if (Indent % 2 != 0) Fail(LineNo, "indent is not a multiple of two spaces");
        const size_t Level = static_cast<size_t>(Indent / 2);
        // A line may go one level deeper than the line above but no further, so the first node
        // line must have no indent.
        if (Level > Path.size()) Fail(LineNo, "indented more than one level below its parent");

        const QByteArray Body = Line.mid(Indent);
        // Only a bar with a space on each side starts the attributes; a bare "|" stays in the node
        // text.
        const qsizetype Bar = Body.indexOf(" | ");
        const QByteArray Text = (Bar < 0 ? Body : Body.left(Bar)).trimmed();
        TdxOcNode *Parent = Level == 0 ? nullptr : Path[Level - 1];
        // A null parent adds a top-level node.
        TdxOcNode *Node = Chart.AddChild(Parent);
        if (!Node) Fail(LineNo, "the chart refused the node");
        Node->AssignText(NodeText(Text));
        if (Bar >= 0)
            for (const QByteArray &Attribute : Body.mid(Bar + 3).simplified().split(' '))
                if (!Attribute.isEmpty()) ApplyAttribute(*Node, LineNo, Attribute);
        // Cutting Path back to Level forgets the deeper branches before this node becomes the
        // parent for its level.
        Path.resize(Level);
        Path.push_back(Node);
    }
}
