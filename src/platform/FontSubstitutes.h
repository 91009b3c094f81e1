#pragma once

// The fonts charts made on Windows name ("MS Sans Serif", "Arial", "Tahoma" ...) are not on a
// Linux desktop, and the font configuration's stand-in for them is DejaVu Sans, which is far
// wider: box texts then overflow their boxes. Liberation Sans has the widths of the common
// Windows sans serif fonts.

// The family every Windows sans serif chart font is drawn with.
inline constexpr char kChartSansSerif[] = "Liberation Sans";

// Maps the Windows sans serif fonts charts name to kChartSansSerif through Qt's font
// substitutions, for the whole program. Called once at start by every program that draws
// charts, after the application object is made.
void InstallFontSubstitutes();
