#pragma once

#include <functional>

#include <QPalette>
#include <QSize>
#include <QString>

#include "output/TCustomPDFExport.h"

class TdxOcChart;

// What the PDF export needs of the window it runs in.
struct PdfExportHost {
    bool PdfAvailable = false; // the engine was found at start
    QString ChartFolder;
    QString ChartName; // the chart list's selected entry
    int ScreenDpi = 96;
    QString LibraryName = TCustomPDFExport::EngineName;
    // How the finished file is opened (the desktop's handler when not set).
    std::function<void(const QString &File)> OpenDocument;
    // The window's output kind: 5 while the chart is drawn for the PDF, 0 afterwards.
    int Tag = 0;
};

// The caption and text shown when the document cannot be begun.
inline constexpr char PdfProblemCaption[] = "PDF Exporting Problem";

// Whether the PDF engine library is where the program looks for it (the library search).
bool PdfEngineInstalled(const QString &LibraryName = TCustomPDFExport::EngineName);

// The page for a chart of Width x Height pixels at Dpi: US Letter, or, for a chart that does
// not fit on it with half an inch around, as large as the chart and that margin.
QSize PdfPageSize(int Width, int Height, int Dpi);

// "Export to PDF": asks for a file (proposing the chart's name + ".org.pdf" in the chart
// folder), draws the chart on one page through the painting walk and opens the file. Does
// nothing without the engine. A document that cannot be begun is reported in a box of its own;
// later failures raise EPlatformError.
void ExportToPdf(TdxOcChart &Chart, const QPalette &Palette, PdfExportHost &Host);
