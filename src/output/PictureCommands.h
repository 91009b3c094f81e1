#pragma once

class TOutputHost;

// The picture commands. Tag is the tag of the menu item that invoked them: 1 BMP, 2 JPEG.

// Asks where to save the picture of the whole chart, writes it and says so.
void btnCreateBMPClick(TOutputHost &Host, int Tag);
// Puts the picture of the whole chart on the clipboard; for JPEG also its JPEG bytes
// ("image/jpeg"), for programs that take those.
void puClpBrdBMPClick(TOutputHost &Host, int Tag);
