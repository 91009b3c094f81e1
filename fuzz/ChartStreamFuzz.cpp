// Fuzz target for the chart stream with painting: every input is read, laid out and saved as in
// chart_layout_fuzz, and both charts are also painted (texts laid out and drawn) in view,
// zoomed to fit and whole, so that a text or a tree shape that makes painting slow shows as a
// timeout: run with a per-input limit of a few seconds and inputs far beyond the length of one
// box text. Painting makes it slow (some ten inputs a second); chart_layout_fuzz covers the
// reader and the layout many times faster.

#include "ChartFuzzInput.h"
#include "FuzzGuiApplication.h"

extern "C" int LLVMFuzzerInitialize(int * /*Argc*/, char ***Argv) {
    StartFuzzGuiApplication(Argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
    ChartFuzz::TryChartInput(Data, Size, true);
    return 0;
}
