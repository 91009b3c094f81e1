#include "output/WordExport.h"

#include <algorithm>

#include "chart/model/TdxOcChart.h"
#include "output/RenderChart.h"
#include "output/WordCalls.h"
#include "output/WordOutputTarget.h"
#include "platform/AutomationRegistry.h"
#include "platform/Prompts.h"
#include "platform/ScopeGuard.h"

namespace {
constexpr int kLetterWidth = 612;  // 8.5 inches
constexpr int kLetterHeight = 792; // 11 inches

// Width and height in points from inches, a page of margin included.
int PagePoints(double Inches) {
    return int((Inches + 1) * 72);
}

void SetUpWindow(const AutomationRef &Word, QSize Screen) {
    Word->Put("WindowState", 0);
    Word->Put("Top", 0);
    Word->Put("Left", 0);
    Word->Put("Width", Screen.width() * 72.0 / 96.0);
    Word->Put("Height", Screen.height() * 72.0 / 96.0 - 56.25);
    Word->Put("Visible", true);
    Word->Put("DisplayAlerts", false);
    Word->Call("Activate");
    Word->Object("Documents")->Call("Add");
}

void SetUpPage(const AutomationRef &Word, TdxOcChart &Chart, double Scale) {
    const AutomationRef Page = Word->Object("ActiveDocument")->Object("PageSetup");
    for (const char *Margin : {"TopMargin", "BottomMargin", "LeftMargin", "RightMargin"})
        Page->Put(Margin, 0);
    Word->Put("WindowState", 0);
    Word->Object("ActiveWindow")->Object("View")->Object("Zoom")->Put("PageFit", 1);
    Word->Object("CommandBars", {QStringLiteral("Drawing")})->Put("Visible", true);
    try {
        Word->Object("CommandBars", {QStringLiteral("Drawing")})
            ->Object("Controls", {1})
            ->Call("Execute");
    } catch (const EOleError &) {
        // Only brings the drawing tools forward; the document is made without them.
    }
    Word->Put("ScreenUpdating", true);
    Page->Put("Orientation", 0);

    const double Dpi = Chart.ScreenDpi();
    const QSize Size =
        WordPageSize(Chart.ChartWidth() / Dpi * Scale, Chart.ChartHeight() / Dpi * Scale);
    Page->Put("PageWidth", Size.width());
    Page->Put("PageHeight", Size.height());
    // The word processor may have its own idea of a page; never less than letter width.
    for (const char *Side : {"PageWidth", "PageHeight"}) {
        bool Number = false;
        const double Now = Page->Get(Side).toDouble(&Number);
        if (Number && Now < kLetterWidth) Page->Put(Side, double(kLetterWidth));
    }
}

void AddTitle(const AutomationRef &Word) {
    const AutomationRef Document = Word->Object("ActiveDocument");
    const QVariant Orientation = Document->Object("PageSetup")->Get("Orientation");
    const int Width = WordCalls::Differs(Orientation, 0) ? kLetterHeight : kLetterWidth;
    Document->Object("Shapes")->CallObject("AddTextBox", {1, 0, 30, Width, 18})->Call("Select");
    Word->Put("ScreenUpdating", false);
    const AutomationRef Sel = WordCalls::SelectedShapes(Word);
    Sel->Object("Fill")->Put("Visible", false);
    Sel->Object("Line")->Put("Visible", false);
    const AutomationRef Frame = Sel->Object("TextFrame");
    Frame->Put("MarginLeft", 0);
    Frame->Put("MarginRight", 0);
    Frame->Put("MarginTop", 0);
    WordCalls::PutWhenDiffers(Frame, "MarginBottom", 0);
    const AutomationRef Selection = Word->Object("Selection");
    WordCalls::SetArialFont(Selection, 10, 1);
    Selection->Call("TypeText", {QStringLiteral("<Enter Chart Title Here>")});
    Selection->Call("WholeStory");
    Selection->Object("ParagraphFormat")->Put("Alignment", 1);
}

void Finish(const AutomationRef &Word) {
    Word->Put("ScreenUpdating", true);
    Word->Object("Selection")->Call("HomeKey", {6});
    Word->Put("WindowState", 0);
    Word->Object("Application")->Object("Browser")->Call("Previous");
    Word->Object("CommandBars", {QStringLiteral("Drawing")})
        ->Object("Controls", {2})
        ->Call("Execute");
    Word->Put("Visible", true);
    Word->Call("Activate");
}
} // namespace

double WordDrawingScale(double W, double H) {
    // The page is an inch larger than the drawing.
    const double Largest = kMaxWordPagePoints / 72.0 - 1;
    return std::min({1.0, Largest / std::max(W, 1e-9), Largest / std::max(H, 1e-9)});
}

QString WordScaledText(double Scale) {
    // Short enough for the status bar's panel.
    return QStringLiteral("Scaled to fit: %1%").arg(Scale * 100, 0, 'f', Scale < 0.1 ? 1 : 0);
}

QSize WordPageSize(double W, double H) {
    // A chart wider than letter gets a page an inch wider than itself, no less tall than
    // letter is wide.
    if (W > 8) return {PagePoints(W), H > 8 ? PagePoints(H) : kLetterWidth};
    return {kLetterWidth, H > 11 ? PagePoints(H) : kLetterHeight};
}

void ExportToWord(TdxOcChart &Chart, const QPalette &Palette, WordExportHost &Host) {
    auto Status = [&Host](const QString &Text) {
        if (Host.SetStatus) Host.SetStatus(Text);
    };
    auto Busy = [&Host](bool On) {
        if (Host.SetBusy) Host.SetBusy(On);
    };
    Status(QStringLiteral("Exporting"));
    Busy(true);
    AutomationRef Word;
    try {
        Word = AutomationRegistry::CreateOleObject(QStringLiteral("word.application"));
    } catch (const EOleError &) {
        Status(QString());
        Busy(false);
        CurrentPrompts().MessageDlg(QString::fromUtf8(WordStartFailure), mtError, mbOK);
        return;
    }
    const double Dpi = Chart.ScreenDpi();
    const double Scale = WordDrawingScale(Chart.ChartWidth() / Dpi, Chart.ChartHeight() / Dpi);
    QString Done; // what the status bar says once the export has ended
    // However the export ends, the window is left as it was found and the word processor is
    // let go (it keeps running with its document).
    const ScopeGuard Restore([&] {
        Word.reset();
        Host.Tag = 0;
        Busy(false);
        if (Host.ProcessMessages) Host.ProcessMessages();
        Status(Done);
    });
    Host.Tag = tagWord;
    SetUpWindow(Word, Host.Screen);
    SetUpPage(Word, Chart, Scale);
    {
        WordOutputTarget Target(Chart, Word, Scale);
        FeedChart(Chart, Palette, Host.Tag, Target);
    }
    Word->Put("ScreenUpdating", true);
    AddTitle(Word);
    Finish(Word);
    if (Scale < 1) Done = WordScaledText(Scale);
}
