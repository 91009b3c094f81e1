#pragma once

#include <QString>

class TdxOcChart;
class TdxOcNode;

// The clipboard text form of nodes: the header "Rankloom;" followed by one record per node,
// each nine fields ended by ";": level; width; height; colour; shape; 'text'; image index;
// image alignment; alignment. A "'" inside a text is written doubled and read back as one.
class NodeRecordText {
public:
    static bool HasHeader(const QString &Text) { return Text.startsWith(QLatin1String(kHeader)); }

    // The header and the records of Node and its descendants, a node before its children.
    // Empty records (the header alone) when Node is null.
    static QString Write(TdxOcChart &Chart, TdxOcNode *Node);
    // One record, without the header.
    static QString Record(TdxOcChart &Chart, TdxOcNode *Node, int Level);

    // Builds nodes from Text (which starts with the header). In an empty chart the records
    // become a new tree; otherwise the first record becomes the last child of Target and the
    // others nest as their levels say. Nothing is pasted under an assistant or without a
    // target. A field that does not convert (also a width or height outside 0 to 65535)
    // raises EConvertError; nodes built before stay. A text longer than a chart file can hold
    // (65535 bytes) raises EConvertError before any node is made. Linear in the text's length.
    static void Paste(TdxOcChart &Chart, TdxOcNode *Target, const QString &Text);

    static constexpr const char *kHeader = "Rankloom;";
};
