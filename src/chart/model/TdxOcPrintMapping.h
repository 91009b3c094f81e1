#pragma once

// How chart pixels land on a printer or PDF page: the page's pixels per inch and the offsets
// (in page pixels) that place the chart on it. The print and PDF commands set it; it keeps its
// values from one output to the next, so an output that leaves OffsetX alone (a rotated chart)
// uses what the previous one set.
struct TdxOcPrintMapping {
    int ResX = 0;        // page pixels per inch, horizontally
    int ResY = 0;        // and vertically
    int Margin = 0;      // added to x and y
    int OffsetX = 0;     // added to x only
    int BorderInset = 0; // inset of the second outline of a top box in the Enhanced style
};
