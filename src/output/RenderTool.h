#pragma once

#include <QStringList>

class QTextStream;

// The command-line renderer: a chart file in, a picture (PNG, JPEG, BMP), an SVG or a PDF out,
// without a window. Arguments are the command line without the program name. Returns the exit
// code: 0 done, 1 the chart could not be read or rendered or the output not written, 2 the
// command line was wrong. Every failure is one line on Errors.
int RunRenderTool(const QStringList &Arguments, QTextStream &Output, QTextStream &Errors);
