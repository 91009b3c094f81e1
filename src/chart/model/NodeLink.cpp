/*
 * Reads and builds the link part of a node text, which is everything from the first "{" when a "}"
 * is also present: its target, the base text before it, the hover hint, and a base text with a new
 * target appended.
 */
#include "chart/model/NodeLink.h"

#include "platform/NodeTextCodec.h"

namespace NodeLink {

bool IsLinked(const QByteArray &Text) {
    return Text.contains('{') && Text.contains('}');
}

QByteArray Target(const QByteArray &Text) {
    if (!IsLinked(Text)) return {};
    const qsizetype Open = Text.indexOf('{'), Close = Text.indexOf('}');
    // When the first "}" comes before the first "{", as in "a}b{c", the text counts as linked but
    // its target is empty.
    return Close > Open ? Text.mid(Open + 1, Close - Open - 1) : QByteArray();
}

QByteArray BaseText(const QByteArray &Text) {
    const qsizetype Open = Text.indexOf('{');
    return Open < 0 ? Text : Text.left(Open);
}

bool IsChartLink(const QByteArray &Text) {
    return IsLinked(Text) && Text.toLower().contains(".org");
}

QString Hint(const QByteArray &Text) {
    const QString Whole = DecodeNodeText(Target(Text));
    if (!IsChartLink(Text)) return Whole;
    // The file name part: after the last folder separator of either kind.
    const qsizetype Cut = std::max(Whole.lastIndexOf(u'/'), Whole.lastIndexOf(u'\\'));
    // With no separator both searches give -1, so Cut + 1 is 0 and the whole target is the name.
    return Whole.mid(Cut + 1);
}

QByteArray WithTarget(const QByteArray &Base, const QByteArray &Target) {
    return Target.isEmpty() ? Base : Base + '{' + Target + '}';
}

QByteArray ShownText(const QByteArray &Text) {
    // A text with "{" but no "}" is shown whole, though BaseText would cut it at the "{".
    return IsLinked(Text) ? BaseText(Text) : Text;
}

} // namespace NodeLink
