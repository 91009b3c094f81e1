#pragma once

#include <memory>

class QPrinter;

// A new printer with Printer's set-up (printer, output format and file, page, resolution,
// copies, colour, duplex, title) that no job has touched. Qt leaves a printer whose job could
// not start marked active for good, and an active printer refuses every later change of its
// set-up: such a printer is replaced by this copy.
std::unique_ptr<QPrinter> CopyPrinterSetUp(const QPrinter &Printer);
