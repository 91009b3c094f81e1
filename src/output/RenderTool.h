#pragma once

#include <QStringList>

class QTextStream;

// The command-line renderer: a chart file in, a picture (PNG, JPEG, BMP), an SVG or a PDF out,
// without a window. Arguments are the command line without the program name. Returns the exit
// code: 0 done, 1 the chart could not be read or rendered or the output not written, 2 the
// command line was wrong. Every failure is one line on Errors.
int RunRenderTool(const QStringList &Arguments, QTextStream &Output, QTextStream &Errors);

// Qt's application object takes "-style"/"--style" and its value as its own option (the
// widget style), so the tool's --style would never reach RunRenderTool. Removes every form of
// it ("--style X", "--style=X", "-style X", "-style=X") from Argv, before the application
// object is made, and returns them as "--style=X", in their order, for the arguments
// RunRenderTool is given. A "--" ends the options: what follows it is left alone.
QStringList TakeStyleOptions(int &Argc, char **Argv);
