#pragma once

#include "output/TCustomPDFExport.h"

// The PDF export component the program uses; it adds nothing to its base.
class TPDFPrinter : public TCustomPDFExport {
public:
    using TCustomPDFExport::TCustomPDFExport;
};
