#pragma once

#include <QByteArray>
#include <QString>

// A node links to a document or to another chart through its text: visible text + "{" +
// target + "}". The target is what stands between the first "{" and the first "}".
namespace NodeLink {

// Both braces are in the text.
bool IsLinked(const QByteArray &Text);
QByteArray Target(const QByteArray &Text);
// The text before the first "{" (the whole text when it holds no "{").
QByteArray BaseText(const QByteArray &Text);
// The part of a text that a box shows: the base text of a linked text, otherwise all of it.
QByteArray ShownText(const QByteArray &Text);
// A chart link: the lower-cased text, visible part included, holds ".org".
bool IsChartLink(const QByteArray &Text);
// The hover hint: the file name of a chart link's target, the whole target otherwise.
QString Hint(const QByteArray &Text);
// The node text with Target as its link; an empty target removes the link.
QByteArray WithTarget(const QByteArray &Base, const QByteArray &Target);

} // namespace NodeLink
