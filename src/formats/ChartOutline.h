#pragma once

#include <QByteArrayView>

class TdxOcChart;

// Builds a chart from a readable outline: one node per line, two spaces of indent per level,
// the node's text, then optionally " | " and attributes separated by spaces:
//   w=150 h=70 color=0xFFFF80 shape=roundrect align=assistant
// (shape: rectangle, roundrect, ellipse, diamond; align: left, center, right, assistant; colour
// as a hexadecimal Windows colour value 0x00BBGGRR). In the text "\n" starts a new line (stored
// as CR LF) and "&" stands for itself (stored as "&&", since a single "&" marks an underlined
// letter when box texts are drawn). Blank lines and lines starting with "#" are skipped.
// The chart is cleared first. A malformed line raises EConvertError naming the line.
void LoadChartOutline(TdxOcChart &Chart, QByteArrayView Outline);
