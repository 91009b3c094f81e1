#pragma once

#include <QString>

class TdxOcChart;

// Chart files on disk: one chart per ".org" file, the root node's stream without a header.

// Replaces Chart's nodes with the chart in FileName, or leaves Chart untouched: a file that
// cannot be opened raises EPlatformError, one that ends early or is malformed EReadError.
void LoadChartFile(TdxOcChart &Chart, const QString &FileName);

// Writes Chart to FileName. The chart is written to a temporary file beside the target, which
// replaces the target only when everything was written: a failed save never loses the
// previous file.
void SaveChartFile(TdxOcChart &Chart, const QString &FileName);

// Whether Name may name a chart: every character, lower-cased, is one of
// " 01234567890abcdefghijklmnopqrstuvwxyz-()#~[]{}".
bool IsValidChartName(const QString &Name);

// The chart name a file in the chart folder is listed under: the file name up to its first ".".
QString ChartNameOfFile(const QString &FileName);
