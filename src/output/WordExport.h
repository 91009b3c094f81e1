#pragma once

#include <functional>

#include <QPalette>
#include <QSize>
#include <QString>

class TdxOcChart;

// What the word-processor export needs of the window it runs in.
struct WordExportHost {
    QSize Screen{1024, 768};                          // the screen, in pixels
    std::function<void(const QString &)> SetStatus{}; // status bar panel 2
    std::function<void(bool)> SetBusy{};              // the hourglass cursor
    std::function<void()> ProcessMessages{};
    // The window's output kind: 3 (word processor) while the export runs, 0 afterwards, also
    // when a call of the word processor fails, so that no later paint feeds it again.
    int Tag = 0;
};

// The message shown when the word processor cannot be started.
inline constexpr char WordStartFailure[] =
    "A problem has been encountered starting MS Word.\n\nEither Word is not installed or it is "
    "not installed correctly.";

// Rebuilds the chart in a new document of the word processor ("word.application"): page set
// up to hold the chart (a chart larger than the largest page is drawn smaller, to fit it, and
// the status bar says so when the export ends), every line, box and text as a drawing object
// (WordOutputTarget), a title box above for the user to fill in, the word processor left open in
// front. A failure to start it is reported here; any other failed call raises its EOleError, after
// the status, cursor and output kind are put back.
void ExportToWord(TdxOcChart &Chart, const QPalette &Palette, WordExportHost &Host);

// The page size in points asked for a chart Width x Height inches: letter, or an inch more
// than the chart each way where it does not fit on one.
QSize WordPageSize(double WidthInches, double HeightInches);

// The largest page side both Word and LibreOffice accept: 22 inches, in points.
inline constexpr int kMaxWordPagePoints = 22 * 72;

// How much smaller a chart of Width x Height inches is drawn so that its page (WordPageSize)
// stays within kMaxWordPagePoints each way: 1 for a chart that fits.
double WordDrawingScale(double WidthInches, double HeightInches);

// The status text after a chart was drawn at Scale (below 1) to fit the page.
QString WordScaledText(double Scale);
