/*
 * Builds a fresh printer and copies another printer's set-up onto it one property at a time, so
 * the copy has the same choices but no job state.
 */
#include "output/PrinterSetUp.h"

#include <QPrinter>

std::unique_ptr<QPrinter> CopyPrinterSetUp(const QPrinter &Printer) {
    // HighResolution is only the starting mode; the source's own resolution replaces it a few
    // lines below.
    auto Copy = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The printer first: choosing one resets the format and the page to its own.
    Copy->setPrinterName(Printer.printerName());
    Copy->setOutputFormat(Printer.outputFormat());
    Copy->setOutputFileName(Printer.outputFileName());
    Copy->setResolution(Printer.resolution());
    Copy->setPageLayout(Printer.pageLayout());
    Copy->setFullPage(Printer.fullPage());
    Copy->setCopyCount(Printer.copyCount());
    Copy->setCollateCopies(Printer.collateCopies());
    Copy->setColorMode(Printer.colorMode());
    Copy->setDuplex(Printer.duplex());
    Copy->setPageOrder(Printer.pageOrder());
    Copy->setPaperSource(Printer.paperSource());
    Copy->setDocName(Printer.docName());
    Copy->setCreator(Printer.creator());
    return Copy;
}
