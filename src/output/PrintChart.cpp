/*
 * Prints the chart through a QPrinter. PrintChart fills the chart's PrintMapping from the printer,
 * asks to continue when the chart exceeds the paper, and centres it. It then runs FeedChart into a
 * printer PageTarget and, with Sf330Border set, draws a form read from a file over the page with
 * PaintFormOverlay. PrintMapping must be complete before the PageTarget is built, because the
 * target takes its font from it. Once printing starts, a guard clears the status and refreshes on
 * every exit, also when an exception is thrown.
 */
#include "output/PrintChart.h"

#include <cmath>

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include "chart/model/TdxOcChart.h"
#include "output/PageTarget.h"
#include "output/RenderChart.h"
#include "platform/MessagePump.h"
#include "platform/OverrideCursor.h"
#include "platform/PlatformErrors.h"
#include "platform/Prompts.h"
#include "platform/ScopeGuard.h"

namespace {

// Clamped before the conversion, since converting a double outside int's range is undefined.
int Round(double V) {
    return static_cast<int>(std::lround(std::clamp(V, -1e9, 1e9)));
}

int Trunc(double V) {
    return static_cast<int>(std::trunc(std::clamp(V, -1e9, 1e9)));
}

// Failing to open the file throws with the path and the reason; parsing is left to
// ReadFormOverlay, which gets the bare file name.
std::vector<FormRecord> ReadForm(const QString &Path) {
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        throw EPlatformError(QStringLiteral("Cannot open file \"%1\". %2")
                                 .arg(Path, File.errorString())
                                 .toStdString());
    return ReadFormOverlay(File.readAll(), QFileInfo(Path).fileName());
}

} // namespace

// Chart inches plus Extra are compared with the printable inches. Example: 1200 pixels at 96 dpi
// is 12.5 inches, plus 0.5 is 13, more than 8 inches, so a warning is returned. A Res of 0 makes
// Paper 0, so any chart warns.
std::optional<QString> PaperWarning(bool Width, int Pixels, int ScreenDpi, double Extra,
                                    int Printable, int Res) {
    const double Paper = Res > 0 ? double(Printable) / Res : 0;
    if (double(Pixels) / ScreenDpi + Extra <= Paper) return std::nullopt;
    const QString First =
        Width ? QStringLiteral("This chart is wider than the paper size of the currently "
                               "selected printer!\nCurrent paper width: ")
              : QStringLiteral("The height of this chart is greater than the paper size of the "
                               "currently selected printer!\nCurrent paper height: ");
    return First + QString::number(Paper, 'f', 2) + u'"' + "\n\n" +
           "You can select a different paper size by right-clicking on the Print button" + "\n" +
           " and using the Printer Setup dialog." + "\n\n" + "Continue printing anyways?";
}

void PrintChart(TdxOcChart &Chart, const QPalette &Palette, QPrinter &Printer,
                const PrintSettings &Settings) {
    // Refresh is optional; it runs at the start and again from the guard at the end.
    auto Refresh = [&Settings] {
        if (Settings.Refresh) Settings.Refresh();
    };
    Refresh();
    TdxOcPrintMapping &M = Chart.PrintMapping;
    M.ResX = Printer.logicalDpiX();
    M.ResY = Printer.logicalDpiY();
    const int Screen = Chart.ScreenDpi() > 0 ? Chart.ScreenDpi() : 96;
    // The half inch of margin counts toward the paper checks below.
    double Extra = 0.5;
    // Example at 600 dpi: a margin of 300 pixels and a border inset of round(15) = 15.
    M.Margin = Round(M.ResX * 0.5);
    M.BorderInset = Round(M.ResX * 0.025);
    // The printable area in device pixels, and where it starts on the paper.
    const int PrintableWidth = Printer.width();
    const int PrintableHeight = Printer.height();
    const QRect Printable = Printer.pageRect(QPrinter::DevicePixel).toRect();

    const struct {
        bool Width;
        int Pixels, Printable, Res;
    } Checks[] = {{true, Chart.ChartWidth(), PrintableWidth, M.ResX},
                  {false, Chart.ChartHeight(), PrintableHeight, M.ResY}};
    // Any answer but Yes returns before the printer starts, with PrintMapping left as just set.
    for (const auto &C : Checks)
        if (auto Text = PaperWarning(C.Width, C.Pixels, Screen, Extra, C.Printable, C.Res))
            if (CurrentPrompts().MessageDlg(*Text, mtWarning, mbYesNo) != mrYes) return;

    const bool Landscape = Printer.pageLayout().orientation() == QPageLayout::Landscape;
    if (Settings.Sf330Border) {
        const double High = double(Chart.ChartHeight()) / Screen;
        // Runs after the paper checks, so it changes only the margin. Example, portrait: a
        // 5-inch-high chart gives (11 - 5) / 2 - 0.75 = 2.25 inches. The margin uses ResX, and X
        // applies it horizontally too.
        Extra = Landscape ? (8.5 - High) * 0.5 : (11 - High) * 0.5 - 0.75;
        M.Margin = Round(M.ResX * Extra);
    }
    if (!Chart.Rotated())
        M.OffsetX = Round((double(PrintableWidth) / M.ResX * 0.5 -
                           double(Chart.ChartWidth()) / Screen * 0.5) *
                          M.ResX) -
                    M.Margin;

    // The form is read before the page is started: a damaged file stops the print before
    // anything reaches the printer.
    std::vector<FormRecord> Form;
    // The form file is chosen by orientation.
    if (Settings.Sf330Border && Settings.FormFile) Form = ReadForm(Settings.FormFile(Landscape));

    if (Settings.SetStatus) Settings.SetStatus(QStringLiteral("Printing"));
    const ScopeGuard Finally([&] {
        if (Settings.SetStatus) Settings.SetStatus(QString());
        Refresh();
    });
    const OverrideCursor Busy(Qt::WaitCursor); // restored before the guard above runs
    Printer.setDocName(Settings.Title);
    QPainter Canvas;
    // A printer that cannot start throws; the guard still clears the status.
    if (!Canvas.begin(&Printer))
        throw EPlatformError("The printer could not be started. Right-click on the Print button "
                             "to choose a printer.");
    PageTarget Target(PageTarget::Printer, Chart, Canvas, Palette);
    FeedChart(Chart, Palette, tagPrinter, Target);
    // The form is drawn after the chart, so it lies on top. The printable area's corner is passed
    // so form inches are measured from the paper's corner.
    if (Settings.Sf330Border)
        PaintFormOverlay(Canvas, Form, M.ResX, M.ResY, Printable.left(), Printable.top());
    ProcessMessages();
    Canvas.end();
}

// Records are drawn in order. Pen, brush and font carry from one record to the next, so a line's
// pen width reaches later texts.
void PaintFormOverlay(QPainter &Canvas, const std::vector<FormRecord> &Records, int ResX, int ResY,
                      int PX, int PY) {
    QPainter &C = Canvas;
    // The canvas keeps the pen, brush and font of one record for the next.
    QPen Pen(Qt::black, 1);
    QBrush Brush(Qt::white);
    QFont Font = C.font();
    const QColor Silver(0xC0, 0xC0, 0xC0);
    // Example: 1.25 inches at 600 dpi with a printable left of 50 gives 750 - 50 = 700.
    auto At = [](int Res, double Inches, int Offset) { return Trunc(Res * Inches) - Offset; };
    for (const FormRecord &R : Records) {
        switch (R.Kind) {
        case FormRecord::fkLine:
            // The pen is updated even when the record draws nothing, so its width still carries
            // forward.
            Pen = QPen(Qt::black, R.PenWidth);
            if (R.DrawsNothing) break;
            C.setPen(Pen);
            C.drawLine(At(ResX, R.N[0], PX), At(ResY, R.N[1], PY), At(ResX, R.N[2], PX),
                       At(ResY, R.N[3], PY));
            break;
        case FormRecord::fkBox: {
            // The box is drawn one pixel inside its coordinates on every side.
            const QRect Box(QPoint(At(ResX, R.N[0], PX) + 1, At(ResY, R.N[1], PY) + 1),
                            QPoint(At(ResX, R.N[2], PX) - 1, At(ResY, R.N[3], PY) - 1));
            // Kind '1' is filled silver and kinds '2' and '3' get a silver outline; other kinds
            // draw nothing, but the brush is still reset to white.
            if (R.BoxKind == u'1') {
                C.fillRect(Box, Silver);
            } else if (R.BoxKind == u'2' || R.BoxKind == u'3') {
                C.save();
                C.setPen(QPen(Silver, 1));
                C.setBrush(Qt::NoBrush);
                C.drawRect(Box.adjusted(0, 0, -1, -1));
                C.restore();
            }
            Brush = QBrush(Qt::white);
            break;
        }
        case FormRecord::fkText: {
            Brush = QBrush(Qt::NoBrush);
            if (Font.family() != R.FontName) Font.setFamily(R.FontName);
            // Points at the printer's resolution, in its pixels.
            const int Pixels = std::max(1, Round(double(R.FontSize) * ResY / 72));
            if (Font.pixelSize() != Pixels) Font.setPixelSize(Pixels);
            Font.setBold(R.Bold);
            Font.setUnderline(R.Underline);
            Font.setItalic(R.Italic);
            Pen = QPen(Qt::black, Pen.width());
            C.setFont(Font);
            C.setPen(Pen);
            const int Top = At(ResY, R.N[0], PY);
            const int Left = At(ResX, R.N[1], PX);
            const QFontMetrics Metrics(Font);
            // The clip reaches 10 pixels past the text's measured width and height.
            const QRect Clip(Left, Top, Metrics.horizontalAdvance(R.Text) + 10,
                             Metrics.height() + 10);
            C.save();
            C.setClipRect(Clip);
            C.drawText(Left, Top + Metrics.ascent(), R.Text);
            C.restore();
            break;
        }
        }
        // After every record: white after a box, none after a text, unchanged after a line.
        C.setBrush(Brush);
    }
}
