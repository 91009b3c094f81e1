#include "formats/NodeRecordText.h"

#include <vector>

#include "chart/model/TdxOcChart.h"
#include "formats/ColorText.h"
#include "platform/NodeTextCodec.h"
#include "platform/PlatformErrors.h"

namespace {

// Takes the field up to the first ";" off the front of T (an absent ";" leaves the field
// empty, as the record format's reader always did) and removes it with its ";".
QString TakeField(QString &T) {
    const qsizetype End = T.indexOf(u';');
    const QString Field = End < 0 ? QString() : T.left(End);
    T.remove(0, End + 1);
    return Field;
}

int ToInt(const QString &Field) {
    bool Ok = false;
    const int Value = Field.trimmed().toInt(&Ok);
    if (!Ok) throw EConvertError("'" + Field.toStdString() + "' is not a valid integer value");
    return Value;
}

int TakeInt(QString &T) {
    return ToInt(TakeField(T));
}

int PeekInt(const QString &T) {
    QString Copy = T;
    return TakeInt(Copy);
}

// The quoted text at the front of T: the opening quote, the text (a doubled quote stands for
// one), the closing quote and the ";" after it are removed.
QString TakeText(QString &T) {
    T.remove(0, 1);
    QString Text;
    qsizetype I = 0;
    for (; I < T.size(); ++I) {
        if (T[I] != u'\'') {
            Text += T[I];
            continue;
        }
        if (I + 1 < T.size() && T[I + 1] == u'\'') {
            Text += u'\'';
            ++I;
            continue;
        }
        break;
    }
    T.remove(0, I + 2);
    return Text;
}

void ReadRecord(TdxOcNode *N, QString &T) {
    N->SetWidth(static_cast<uint16_t>(TakeInt(T)));
    N->SetHeight(static_cast<uint16_t>(TakeInt(T)));
    const QString Colour = TakeField(T);
    const auto Value = TextToColor(Colour);
    if (!Value) throw EConvertError("'" + Colour.toStdString() + "' is not a valid integer value");
    N->SetColor(*Value);
    N->SetShape(static_cast<TdxOcNodeShape>(TakeInt(T)));
    N->AssignText(EncodeNodeText(TakeText(T)));
    N->SetImageIndex(static_cast<int16_t>(TakeInt(T)));
    N->SetImageAlign(static_cast<TdxOcImageAlign>(TakeInt(T)));
    N->SetAlign(static_cast<TdxOcNodeAlign>(TakeInt(T)));
    if (N->Level() > 3 && N->Align() == naAssistant) N->SetAlign(naCenter);
}

} // namespace

QString NodeRecordText::Record(TdxOcChart &Chart, TdxOcNode *N, int Level) {
    const int W = Chart.Scale(N->Width() ? N->Width() : Chart.DefaultNodeWidth());
    const int H = Chart.Scale(N->Height() ? N->Height() : Chart.DefaultNodeHeight());
    QString Text = DecodeNodeText(N->GetText());
    Text.replace(u'\'', QLatin1String("''"));
    return QStringLiteral("%1;%2;%3;%4;%5;'%6';%7;%8;%9;")
        .arg(Level)
        .arg(static_cast<uint16_t>(W))
        .arg(static_cast<uint16_t>(H))
        .arg(ColorToText(Chart.EffectiveColor(N)))
        .arg(static_cast<int>(N->Shape()))
        .arg(Text)
        .arg(N->ImageIndex())
        .arg(static_cast<int>(N->ImageAlign()))
        .arg(static_cast<int>(N->Align()));
}

QString NodeRecordText::Write(TdxOcChart &Chart, TdxOcNode *Node) {
    QString Out = QLatin1String(kHeader);
    if (!Node || Chart.Count() == 0) return Out;
    // Pre-order with an explicit stack; the level of each node follows from its depth.
    struct Frame {
        TdxOcNode *Node;
        int Next;
    };
    const int Base = Node->Level();
    std::vector<Frame> Stack{{Node, 0}};
    Out += Record(Chart, Node, Base);
    while (!Stack.empty()) {
        Frame &Top = Stack.back();
        if (Top.Next >= Top.Node->Count()) {
            Stack.pop_back();
            continue;
        }
        TdxOcNode *Child = Top.Node->Items(Top.Next++);
        Out += Record(Chart, Child, Base + static_cast<int>(Stack.size()));
        Stack.push_back({Child, 0});
    }
    return Out;
}

void NodeRecordText::Paste(TdxOcChart &Chart, TdxOcNode *Target, const QString &Text) {
    if (!HasHeader(Text)) return;
    QString T = Text.mid(9);
    TdxOcNode *N = nullptr;
    int L = 0;
    const bool Empty = Chart.Count() == 0;
    if (Empty) {
        N = Chart.Add(nullptr);
        if (!N) return;
        L = TakeInt(T);
        ReadRecord(N, T);
    } else {
        if (!Target || Target->Align() == naAssistant) return;
        N = Target;
        L = PeekInt(T) - 1;
    }
    while (!T.isEmpty() && (!Empty || T.size() > 2)) {
        const int K = TakeInt(T);
        if (K > L) {
            N = Chart.AddChild(N);
        } else if (K == L) {
            N = Chart.Add(N);
        } else {
            TdxOcNode *P = N;
            for (int I = 0; I < L - K + 1 && P; ++I)
                P = P->Parent();
            N = Chart.AddChild(P);
        }
        if (!N) return;
        L = K;
        ReadRecord(N, T);
    }
}
