#pragma once

class TdxOcChart;

// The chart as the editor sets it up: boxes of 90 x 70 by default, texts centred both ways and
// wrapped, images at the top left of the text, a white background. The editor's window and
// the command-line renderer both start from this, so that a chart looks the same in both.
void UseApplicationLook(TdxOcChart &Chart);
