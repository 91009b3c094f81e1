#include "formats/NodeRecordText.h"

#include <algorithm>
#include <string>
#include <vector>

#include "chart/model/TdxOcChart.h"
#include "formats/ColorText.h"
#include "platform/NodeTextCodec.h"
#include "platform/PlatformErrors.h"

namespace {

// The longest node text a chart file can hold (its length is stored in 16 bits).
constexpr qsizetype kMaxTextBytes = 65535;

// Reads the record text front to back, each character once. Cutting every field off the
// front of the rest, as the format's first reader did, copies the rest for each field and
// makes a long paste quadratic.
class RecordReader {
public:
    explicit RecordReader(QStringView Text) : t_(Text) {}

    qsizetype Left() const { return t_.size() - pos_; }

    // The field up to the next ";", which is passed over. Without a ";" the field is empty and
    // nothing is consumed: the conversion of the empty field then fails, as it always did.
    QStringView Field(bool *Found = nullptr) {
        const qsizetype End = t_.indexOf(u';', pos_);
        if (Found) *Found = End >= 0;
        if (End < 0) return {};
        const QStringView F = t_.sliced(pos_, End - pos_);
        pos_ = End + 1;
        return F;
    }

    // The quoted text: the opening quote, the text (a doubled quote stands for one), the
    // closing quote and the ";" after it are passed over.
    QString Text() {
        pos_ = std::min(pos_ + 1, t_.size());
        QString Out;
        qsizetype I = pos_;
        for (; I < t_.size(); ++I) {
            if (t_[I] != u'\'') continue;
            if (I + 1 < t_.size() && t_[I + 1] == u'\'') {
                Out += t_.sliced(pos_, I + 1 - pos_);
                pos_ = ++I + 1;
                continue;
            }
            break;
        }
        Out += t_.sliced(pos_, I - pos_);
        pos_ = std::min(I + 2, t_.size());
        return Out;
    }

    int Int() { return ToInt(Field()); }
    int PeekInt() const { return RecordReader(*this).Int(); }

    static int ToInt(QStringView F) {
        bool Ok = false;
        const int Value = F.trimmed().toInt(&Ok);
        if (!Ok)
            throw EConvertError("'" + F.toString().toStdString() +
                                "' is not a valid integer value");
        return Value;
    }

private:
    QStringView t_;
    qsizetype pos_ = 0;
};

// A width or height: the format writes them as unsigned 16-bit numbers, so anything else did
// not come from a copy and is refused rather than wrapped into some other size.
uint16_t ToSize(QStringView F, const char *What) {
    const int Value = RecordReader::ToInt(F);
    if (Value < 0 || Value > 65535)
        throw EConvertError("'" + F.toString().toStdString() + "' is not a valid " + What +
                            " (0 to 65535)");
    return static_cast<uint16_t>(Value);
}

void ReadRecord(TdxOcNode *N, RecordReader &T) {
    N->SetWidth(ToSize(T.Field(), "width"));
    N->SetHeight(ToSize(T.Field(), "height"));
    const QStringView Colour = T.Field();
    const auto Value = TextToColor(Colour.toString());
    if (!Value)
        throw EConvertError("'" + Colour.toString().toStdString() +
                            "' is not a valid integer value");
    N->SetColor(*Value);
    N->SetShape(static_cast<TdxOcNodeShape>(T.Int()));
    N->AssignText(EncodeNodeText(T.Text()));
    N->SetImageIndex(static_cast<int16_t>(T.Int()));
    N->SetImageAlign(static_cast<TdxOcImageAlign>(T.Int()));
    N->SetAlign(static_cast<TdxOcNodeAlign>(T.Int()));
    if (N->Level() > 3 && N->Align() == naAssistant) N->SetAlign(naCenter);
}

// A text longer than a chart file can hold would be pasted and then make every save of the
// chart fail, so the whole paste is refused before any node is made. The records are walked
// as the paste walks them, without converting anything.
void RefuseOverlongTexts(QStringView Records) {
    RecordReader T(Records);
    int Number = 0;
    while (T.Left() > 0) {
        ++Number;
        bool Found = true;
        for (int I = 0; I < 5 && Found; ++I)
            T.Field(&Found);
        if (!Found) return;
        const qsizetype Bytes = EncodeNodeText(T.Text()).size();
        if (Bytes > kMaxTextBytes)
            throw EConvertError("The text of pasted node " + std::to_string(Number) + " is " +
                                std::to_string(Bytes) +
                                " bytes long; a node text can hold at most 65535 bytes. Nothing "
                                "was pasted.");
        for (int I = 0; I < 3 && Found; ++I)
            T.Field(&Found);
        if (!Found) return;
    }
}

} // namespace

QString NodeRecordText::Record(TdxOcChart &Chart, TdxOcNode *N, int Level) {
    const int W = Chart.Scale(N->Width() ? N->Width() : Chart.DefaultNodeWidth());
    const int H = Chart.Scale(N->Height() ? N->Height() : Chart.DefaultNodeHeight());
    QString Text = DecodeNodeText(N->GetText());
    Text.replace(u'\'', QLatin1String("''"));
    // Joined piece by piece: with chained arg() a "%7" inside the text would be taken for a
    // placeholder and replaced by the image index.
    const auto Field = [](auto Value) { return QString::number(Value) + u';'; };
    return Field(Level) + Field(static_cast<uint16_t>(W)) + Field(static_cast<uint16_t>(H)) +
           ColorToText(Chart.EffectiveColor(N)) + u';' + Field(static_cast<int>(N->Shape())) +
           u'\'' + Text + QLatin1String("';") + Field(N->ImageIndex()) +
           Field(static_cast<int>(N->ImageAlign())) + Field(static_cast<int>(N->Align()));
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
    const QStringView Records = QStringView(Text).sliced(9);
    const bool Empty = Chart.Count() == 0;
    if (!Empty && (!Target || Target->Align() == naAssistant)) return;
    RefuseOverlongTexts(Records);
    RecordReader T(Records);
    TdxOcNode *N = nullptr;
    // Levels are whatever the text says; compared and climbed in 64 bits, so that levels at
    // the ends of the integer range neither overflow nor wrap.
    qint64 L = 0;
    if (Empty) {
        N = Chart.Add(nullptr);
        if (!N) return;
        L = T.Int();
        ReadRecord(N, T);
    } else {
        N = Target;
        L = qint64{T.PeekInt()} - 1;
    }
    while (T.Left() > 0 && (!Empty || T.Left() > 2)) {
        const qint64 K = T.Int();
        if (K > L) {
            N = Chart.AddChild(N);
        } else if (K == L) {
            N = Chart.Add(N);
        } else {
            TdxOcNode *P = N;
            for (qint64 I = 0; I < L - K + 1 && P; ++I)
                P = P->Parent();
            N = Chart.AddChild(P);
        }
        if (!N) return;
        L = K;
        ReadRecord(N, T);
    }
}
