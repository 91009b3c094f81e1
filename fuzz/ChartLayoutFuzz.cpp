// Fuzz target for the chart stream's reader and the layout: every input is read, saved, read
// back, laid out and hit-tested (ChartFuzzInput.h), without painting, so that thousands of
// inputs a second are tried. chart_stream_fuzz adds the painting.

#include "ChartFuzzInput.h"
#include "FuzzGuiApplication.h"

extern "C" int LLVMFuzzerInitialize(int * /*Argc*/, char ***Argv) {
    // Laying out measures the box texts: the fonts need the application object.
    StartFuzzGuiApplication(Argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
    ChartFuzz::TryChartInput(Data, Size, false);
    return 0;
}
