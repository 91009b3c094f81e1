/*
 * Renders the host's whole chart as a raster picture for the BMP and JPEG menu commands, then
 * either saves it through a save dialog or puts it on the clipboard. RenderForFormat is their
 * shared step. Tag 2 selects JPEG, and any other tag BMP.
 */
#include "output/PictureCommands.h"

#include "output/ChartDocuments.h"
#include "output/PictureLimits.h"
#include "output/RenderChart.h"
#include "output/TOutputHost.h"
#include "platform/ClipboardText.h"
#include "platform/FileBytes.h"
#include "platform/JpegCodec.h"
#include "platform/Prompts.h"

namespace {

// The menu tag that selects JPEG.
constexpr int kJpegTag = 2;

// A JPEG side is 16 bits wide: a larger chart is refused before it is painted.
QImage RenderForFormat(TOutputHost &Host, int Tag) {
    TdxOcChart &Chart = Host.OutputChart();
    // Only JPEG adds its 65,500-pixel side limit; every format is rendered by RenderChart.
    if (Tag == kJpegTag) CheckPictureSize(RenderSize(Chart), kMaxJpegSide);
    return RenderChart(Chart, Host.OutputPalette());
}

} // namespace

void btnCreateBMPClick(TOutputHost &Host, int Tag) {
    const bool Jpeg = Tag == kJpegTag;
    TFileDialogOptions Options;
    Options.InitialDir = Host.OutputFolder();
    Options.DefaultExt = Jpeg ? "*.jpg" : "*.bmp";
    Options.Title = Jpeg ? "Save Org Chart as JPEG" : "Save Org Chart as BMP";
    Options.Filter = Jpeg ? "JPEG (*.jpg)|*.jpg" : "Bitmap (*.bmp)|*.bmp";
    Options.FileName =
        Host.OutputFolder() + "/" + Host.OutputChartName() + (Jpeg ? ".org.jpg" : ".org.bmp");
    const std::optional<QString> FileName = CurrentPrompts().SaveDialog(Options);
    if (!FileName) return;

    // The chart is painted only after a file is chosen, so cancelling costs no rendering; a chart
    // too large for JPEG throws before anything is written.
    const QImage Picture = RenderForFormat(Host, Tag);
    WriteFileBytes(*FileName, PictureBytes(Picture, Jpeg ? "JPEG" : "BMP"));
    CurrentPrompts().MessageDlg("[" + *FileName + "] has been created!", mtInformation, mbOK);
}

void puClpBrdBMPClick(TOutputHost &Host, int Tag) {
    const QImage Picture = RenderForFormat(Host, Tag);
    // The JPEG bytes are encoded from the same image, so both clipboard forms match.
    if (Tag == kJpegTag)
        ClipboardText::SetImage(Picture, EncodeJpeg(Picture));
    else
        ClipboardText::SetImage(Picture);
}
