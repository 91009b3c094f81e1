#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QPalette>
#include <QString>

#include "formats/FormOverlay.h"

class QPainter;
class QPrinter;
class TdxOcChart;

// What the print command needs from the window it runs in.
struct PrintSettings {
    QString Title;            // the chart's name, the print job's title
    bool Sf330Border = false; // the chart style "SF330 Border": centred inside the form overlay
    // Puts the form overlay for the page orientation in place when it is missing and returns
    // its path (only asked for with Sf330Border).
    std::function<QString(bool Landscape)> FormFile;
    std::function<void(const QString &Text)> SetStatus; // the status bar's message panel
    std::function<void()> Refresh;                      // the window's immediate refresh
};

// The warning shown when the chart (Pixels at ScreenDpi, plus Extra inches) does not fit the
// printable Printable pixels at Res pixels per inch, or nothing when it fits. Width chooses
// the width's text, otherwise the height's.
std::optional<QString> PaperWarning(bool Width, int Pixels, int ScreenDpi, double Extra,
                                    int Printable, int Res);

// Prints the chart on one page of Printer at the printer's resolution, centred across the
// printable width unless the chart is rotated, with the form overlay in the SF330 Border
// style. The user may stop at the size warnings (nothing is printed then). A printer that
// cannot start, or a damaged form file, raises EPlatformError before anything is printed.
void PrintChart(TdxOcChart &Chart, const QPalette &Palette, QPrinter &Printer,
                const PrintSettings &Settings);

// Draws form records on a printer canvas at ResX, ResY pixels per inch; PX, PY are the
// printable area's offsets from the paper's edge, which the form's inches count from.
void PaintFormOverlay(QPainter &Canvas, const std::vector<FormRecord> &Records, int ResX, int ResY,
                      int PX, int PY);
