// The chart file form: the hidden root's body, then each top-level node with its subtree,
// depth first. A body is a 16-bit text length, the text bytes and a 16-bit child count; each
// child is its 13-byte attribute record followed by its body. All integers little-endian.

#include <algorithm>
#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

#include "chart/model/TdxOcChart.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/NodeTextCodec.h"
#include "platform/PlatformErrors.h"
#include "platform/ScopeGuard.h"

namespace {
constexpr qsizetype kMaxField = 0xFFFF;
constexpr qsizetype kShortText = 256; // texts up to this length are written with their body
constexpr qsizetype kAttributeRecord = 13;
// The smallest child entry: the attribute record, an empty text and no children.
constexpr qsizetype kMinEntry = kAttributeRecord + 2 + 2;

// The box as the user knows it: its first line, cut short.
std::string BoxName(QByteArrayView Text) {
    const qsizetype End = Text.indexOf('\r');
    QString Name = DecodeNodeText(End < 0 ? Text : Text.first(End));
    if (Name.size() > 60) Name = Name.left(60) + "...";
    return Name.toStdString();
}
} // namespace

void TdxOcChart::LoadFromStream(ByteReader &Stream) {
    Clear();
    root_->LoadFromStream(Stream);
}

void TdxOcChart::SaveToStream(ByteWriter &Stream) {
    root_->SaveToStream(Stream);
}

QByteArray TdxOcChart::GetItems() {
    QByteArray Bytes;
    if (count_ == 0) return Bytes;
    ByteWriter Writer(Bytes);
    SaveToStream(Writer);
    return Bytes;
}

void TdxOcChart::SetItems(const QByteArray &Stream) {
    ByteReader Reader(Stream);
    LoadFromStream(Reader);
}

// Reads a body into Node and creates its subtree. Nodes made before a read error stay in the
// chart; the error goes to the caller.
void TdxOcChart::LoadNode(TdxOcNode *Node, ByteReader &Stream) {
    struct Frame {
        TdxOcNode *Node;
        int Remaining;
    };
    const ValueScope<int> Loading(loading_, loading_ + 1);
    // Child lists are reserved at their stored count, so that they hold no slack. A count is
    // believed only as far as the rest of the stream can hold the entries it announces
    // together with those still owed to the nodes above: otherwise a small file of nested
    // nodes that each announce 65535 children would reserve half a megabyte per node.
    qsizetype Owed = 0; // children announced on the stack and not read yet
    auto ReadBody = [&](TdxOcNode *N) {
        const uint16_t Length = Stream.ReadU16();
        N->AssignText(Stream.ReadView(Length));
        const uint16_t Children = Stream.ReadU16();
        const qsizetype Room = std::min<qsizetype>(Children, Stream.Remaining() / kMinEntry - Owed);
        if (Room > 0) N->children_.Reserve(N->Count() + static_cast<int>(Room));
        Owed += Children;
        return Frame{N, Children};
    };
    std::vector<Frame> Stack{ReadBody(Node)};
    while (!Stack.empty()) {
        Frame &Top = Stack.back();
        if (Top.Remaining == 0) {
            Stack.pop_back();
            continue;
        }
        --Top.Remaining;
        --Owed;
        TdxOcNode *Child = AddChild(Top.Node == root_.get() ? nullptr : Top.Node, 0);
        // A derived chart may refuse to make a node; the rest of the stream cannot be placed.
        if (!Child) return;
        Child->ReadData(Stream);
        Stack.push_back(ReadBody(Child));
    }
}

void TdxOcChart::CheckStream(ByteReader &Stream) {
    // The reads of LoadNode, in its order, with the nodes left out.
    auto ReadBody = [&Stream] {
        Stream.ReadView(Stream.ReadU16());
        return int(Stream.ReadU16());
    };
    std::vector<int> Remaining{ReadBody()};
    while (!Remaining.empty()) {
        if (Remaining.back() == 0) {
            Remaining.pop_back();
            continue;
        }
        --Remaining.back();
        Stream.ReadView(kAttributeRecord);
        Remaining.push_back(ReadBody());
    }
}

// Writes Node's body and subtree. A text or child list too long for its 16-bit field fails
// the whole save before anything of it stays in the stream.
void TdxOcChart::SaveNode(TdxOcNode *Node, ByteWriter &Stream) {
    struct Frame {
        TdxOcNode *Node;
        int Next;
    };
    const qsizetype Start = Stream.Size();
    auto Fail = [&](const std::string &Message) {
        Stream.Truncate(Start);
        throw EWriteError(Message);
    };
    char Piece[4 + kShortText];
    // Held outlives the lambda's calls: a fresh array per box costs its construction on every
    // box, and the stored text of a plain box needs none.
    QByteArray Held;
    auto WriteBody = [&](TdxOcNode *N) {
        // GetText of a plain node, when the chart has no OnGetText handler, is the stored
        // text: reading that in place spares a copy of every text. A node of a derived class
        // may override GetText, so it is asked.
        QByteArrayView Text;
        if (!OnGetText && typeid(*N) == typeid(TdxOcNode)) {
            Text = N->StoredText();
        } else {
            Held = N->GetText();
            Text = Held;
        }
        if (Text.size() > kMaxField)
            Fail("A box text of " + std::to_string(Text.size()) +
                 " bytes is too long to be saved; the limit is 65535 bytes.");
        // The hidden root's children are the boxes at the top, which the user does not see
        // as anybody's children.
        if (N->Count() > kMaxField)
            Fail(N == root_.get()
                     ? "The chart has " + std::to_string(N->Count()) +
                           " boxes at the top and cannot be saved; the limit is 65535 boxes at "
                           "the top."
                     : "The box \"" + BoxName(Text) + "\" has " + std::to_string(N->Count()) +
                           " children and cannot be saved; the limit is 65535 children.");
        const auto Length = static_cast<uint16_t>(Text.size());
        const auto Children = static_cast<uint16_t>(N->Count());
        if (Length > kShortText) {
            Stream.WriteU16(Length);
            Stream.WriteBuffer(Text);
            Stream.WriteU16(Children);
            return;
        }
        // A short body (nearly every one) goes out in one piece.
        Piece[0] = static_cast<char>(Length & 0xFF);
        Piece[1] = static_cast<char>(Length >> 8);
        if (Length) std::memcpy(Piece + 2, Text.data(), Length);
        Piece[2 + Length] = static_cast<char>(Children & 0xFF);
        Piece[3 + Length] = static_cast<char>(Children >> 8);
        Stream.WriteBuffer(QByteArrayView(Piece, 4 + Length));
    };
    WriteBody(Node);
    std::vector<Frame> Stack{{Node, 0}};
    while (!Stack.empty()) {
        Frame &Top = Stack.back();
        if (Top.Next >= Top.Node->Count()) {
            Stack.pop_back();
            continue;
        }
        TdxOcNode *Child = Top.Node->children_.At(Top.Next++);
        Child->WriteData(Stream);
        WriteBody(Child);
        Stack.push_back({Child, 0});
    }
}
