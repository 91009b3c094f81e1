/*
 * Implements the recording output target: each drawing call (move, line, box, text) appends one
 * line of text to Steps, in call order. Tests then compare Steps whole, or filter them by kind
 * with Only.
 */
#include "RecordingTarget.h"

#include <cstdio>

#include "chart/model/TdxOcNode.h"

namespace {
// Maps a line kind to the short word used in recorded steps. Any value outside the switch records
// as "?".
const char *KindName(TdxOcOutputTarget::LineKind K) {
    switch (K) {
    case TdxOcOutputTarget::lkChildren:
        return "children";
    case TdxOcOutputTarget::lkVertical:
        return "vertical";
    case TdxOcOutputTarget::lkConnector:
        return "connector";
    case TdxOcOutputTarget::lkAssistantSpine:
        return "spine";
    case TdxOcOutputTarget::lkAssistantBranch:
        return "branch";
    case TdxOcOutputTarget::lkBranch:
        return "stacked";
    }
    return "?";
}
// Formats a rectangle as "Left,Top,Right,Bottom", so a box from (10,20) to (30,40) reads
// "10,20,30,40".
std::string Rect(const TRect &R) {
    return std::to_string(R.Left) + "," + std::to_string(R.Top) + "," + std::to_string(R.Right) +
           "," + std::to_string(R.Bottom);
}
} // namespace

void RecordingTarget::Move(QPoint To, LineKind Kind) {
    Steps.push_back("M " + std::to_string(To.x()) + "," + std::to_string(To.y()) + " " +
                    KindName(Kind));
}

void RecordingTarget::Line(QPoint To, LineKind Kind, bool Suspended) {
    Steps.push_back("L " + std::to_string(To.x()) + "," + std::to_string(To.y()) + " " +
                    KindName(Kind) + (Suspended ? " hidden" : ""));
}

void RecordingTarget::Box(TdxOcNode *Node, const TRect &Box, TColor Brush) {
    char Colour[16];
    // Brush is written as '#' and eight upper-case hex digits. The 16-byte buffer holds those nine
    // characters plus the terminator.
    std::snprintf(Colour, sizeof Colour, "#%08X", Brush);
    Steps.push_back("B " + Node->Text().toStdString() + " " + Rect(Box) + " " + Colour);
}

void RecordingTarget::Text(const TRect &R, uint32_t Flags, const QString &Text, int Height) {
    Steps.push_back("T " + Text.toStdString() + " " + Rect(R) + " " + std::to_string(Flags) + " " +
                    std::to_string(Height));
}

std::vector<std::string> RecordingTarget::Only(const std::string &Prefix) const {
    std::vector<std::string> Out;
    for (const auto &S : Steps)
        if (S.rfind(Prefix, 0) == 0) Out.push_back(S);
    return Out;
}
