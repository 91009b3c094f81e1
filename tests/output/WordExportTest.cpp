// The word-processor export as the word processor sees it: every call in order, with its
// arguments and their types, through a recording stand-in for the application object.

#include <map>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "OutputTestSupport.h"
#include "chart/model/TdxOcNode.h"
#include "output/WordExport.h"
#include "platform/AutomationRegistry.h"
#include "platform/PromptsScope.h"
#include "platform/ScriptedPrompts.h"
#include "support/RecordingAutomation.h"

// Failures show the calls as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &Text, std::ostream *Out) {
    *Out << '"' << Text.toStdString() << '"';
}
// PrintTo is placed in Qt's namespace so that googletest finds it through argument-dependent
// lookup when it prints QString values in failure messages.
QT_END_NAMESPACE

namespace {

// The automation name "word.application" always returns the same recorder, so every call the
// export makes is logged in Word. Prompts are answered by script for as long as UsePrompts lives.
struct WordExport : ::testing::Test {
    TdxOcChart Chart;
    std::shared_ptr<RecordingAutomation> Word = std::make_shared<RecordingAutomation>();
    // Word must be declared before this registration because the factory returns it by capturing
    // this.
    AutomationRegistration Registered{"word.application", [this] { return Word; }};
    ScriptedPrompts Prompts;
    PromptsScope UsePrompts{Prompts};
    WordExportHost Host;
    QStringList Status;

    void SetUp() override {
        Chart.SetClientSize(QSize(300, 200));
        Chart.SetColor(clWhite);
        Host.Screen = QSize(1280, 1024);
        Host.SetStatus = [this](const QString &S) { Status << S; };
        // A portrait page that keeps the size it is given.
        Word->Answer("ActiveDocument.PageSetup.Orientation", QVariant(0));
        // Side is a copy, and each lambda captures it by value, so each lambda keeps its own side
        // after the loop moves on.
        for (const QString Side : {"PageWidth", "PageHeight"})
            Word->Answer("ActiveDocument.PageSetup." + Side, [this, Side](const QVariantList &) {
                // A read of the page width or height returns the last value the export put to that
                // path, or an empty QVariant if none has been put since the records were last
                // cleared.
                QVariant Last;
                for (const auto &R : Word->Records())
                    if (R.What == RecordingAutomation::Record::Put &&
                        R.Path == "ActiveDocument.PageSetup." + Side)
                        Last = R.Args.value(0);
                return Last;
            });
    }
    // Clearing first means Lines holds only this export's calls, so a test can export several
    // times and compare each run separately.
    QStringList Export() {
        Word->ClearRecords();
        ExportToWord(Chart, TestPalette(), Host);
        return Word->Lines();
    }
};

// The calls that make one drawing object, as the recorder writes them down.
QStringList LineCalls(int X1, int Y1, int X2, int Y2) {
    // One connector or row line, in points: it is added, selected, and made visible.
    return {"Get ActiveDocument",
            "Get ActiveDocument.Shapes",
            QString("Call ActiveDocument.Shapes.AddLine(%1, %2, %3, %4)")
                .arg(X1)
                .arg(Y1)
                .arg(X2)
                .arg(Y2),
            "Call ActiveDocument.Shapes.AddLine.Select()",
            "Get Selection",
            "Get Selection.ShapeRange",
            "Get Selection.ShapeRange.Line",
            "Put Selection.ShapeRange.Line.Visible = true"};
}
// Type is the shape kind the export picks for a box; the tests expect 1 for a plain rectangle and
// 5, 9 and 4 for the round rectangle, ellipse and diamond boxes. Colour is the fill written as
// ForeColor, followed by a visible solid fill.
QStringList ShapeCalls(int Type, int L, int T, int W, int H, int Colour) {
    return {"Get ActiveDocument",
            "Get ActiveDocument.Shapes",
            QString("Call ActiveDocument.Shapes.AddShape(%1, %2, %3, %4, %5)")
                .arg(Type)
                .arg(L)
                .arg(T)
                .arg(W)
                .arg(H),
            "Call ActiveDocument.Shapes.AddShape.Select()",
            "Get Selection",
            "Get Selection.ShapeRange",
            "Get Selection.ShapeRange.Line",
            "Put Selection.ShapeRange.Line.Visible = true",
            "Get Selection.ShapeRange.Fill",
            QString("Put Selection.ShapeRange.Fill.ForeColor = %1").arg(Colour),
            "Get Selection.ShapeRange.Fill",
            "Put Selection.ShapeRange.Fill.Visible = true",
            "Get Selection.ShapeRange.Fill",
            "Call Selection.ShapeRange.Fill.Solid()"};
}
// Reads of the current values come back as objects from the recorder, so every value is
// written.
QStringList TextCalls(int L, int T, int W, int H, const QString &Text) {
    // Screen updates are switched off between selecting the text box and typing into it, and
    // switched back on at the end.
    QStringList Out{"Get ActiveDocument",
                    "Get ActiveDocument.Shapes",
                    QString("Call ActiveDocument.Shapes.AddTextBox(1, %1, %2, %3, %4)")
                        .arg(L)
                        .arg(T)
                        .arg(W)
                        .arg(H),
                    "Call ActiveDocument.Shapes.AddTextBox.Select()",
                    "Put ScreenUpdating = false",
                    "Get Selection",
                    "Get Selection.ShapeRange",
                    "Get Selection.ShapeRange.Fill",
                    "Get Selection.ShapeRange.Fill.Visible",
                    "Put Selection.ShapeRange.Fill.Visible = false",
                    "Get Selection.ShapeRange.Line",
                    "Get Selection.ShapeRange.Line.Visible",
                    "Put Selection.ShapeRange.Line.Visible = false",
                    "Get Selection.ShapeRange.TextFrame"};
    // All four inner margins are set to zero so the text starts at the box's own edges.
    for (const QString M : {"MarginLeft", "MarginRight", "MarginTop", "MarginBottom"})
        Out << "Get Selection.ShapeRange.TextFrame." + M
            << "Put Selection.ShapeRange.TextFrame." + M + " = 0";
    Out << "Get Selection"
        << "Get Selection.Font";
    // Box texts are Arial 8, not bold, underlined, italic or capitalised, the same values the
    // document test reads back from the file.
    const std::pair<QString, QString> Font[] = {
        {"Name", "\"Arial\""}, {"Size", "8"},          {"Bold", "0"},       {"Underline", "0"},
        {"Italic", "0"},       {"SmallCaps", "false"}, {"AllCaps", "false"}};
    for (const auto &[Name, Value] : Font)
        Out << "Get Selection.Font." + Name << "Put Selection.Font." + Name + " = " + Value;
    // The alignment is set once before typing and again after WholeStory selects every paragraph
    // typed into the box.
    Out << "Get Selection.ParagraphFormat"
        << "Get Selection.ParagraphFormat.Alignment"
        << "Put Selection.ParagraphFormat.Alignment = 1"
        << "Call Selection.ShapeRange.SetShapesDefaultProperties()"
        << "Call Selection.TypeText(\"" + Text + "\")"
        << "Call Selection.WholeStory()"
        << "Get Selection.ParagraphFormat"
        << "Put Selection.ParagraphFormat.Alignment = 1"
        << "Put ScreenUpdating = true";
    return Out;
}
// Window and page before the chart, for a page of Width x Height points.
QStringList PreludeCalls(int Width, int Height) {
    // The window is placed before a new document is made; then come zero margins, the drawing
    // toolbar's first control, and the page size. The size is put and then read back, and SetUp
    // answers each read with the value just put.
    return {"Put WindowState = 0",
            "Put Top = 0",
            "Put Left = 0",
            "Put Width = 960.0",
            "Put Height = 711.75",
            "Put Visible = true",
            "Put DisplayAlerts = false",
            "Call Activate()",
            "Get Documents",
            "Call Documents.Add()",
            "Get ActiveDocument",
            "Get ActiveDocument.PageSetup",
            "Put ActiveDocument.PageSetup.TopMargin = 0",
            "Put ActiveDocument.PageSetup.BottomMargin = 0",
            "Put ActiveDocument.PageSetup.LeftMargin = 0",
            "Put ActiveDocument.PageSetup.RightMargin = 0",
            "Put WindowState = 0",
            "Get ActiveWindow",
            "Get ActiveWindow.View",
            "Get ActiveWindow.View.Zoom",
            "Put ActiveWindow.View.Zoom.PageFit = 1",
            "Get CommandBars(\"Drawing\")",
            "Put CommandBars.Visible = true",
            "Get CommandBars(\"Drawing\")",
            "Get CommandBars.Controls(1)",
            "Call CommandBars.Controls.Execute()",
            "Put ScreenUpdating = true",
            "Put ActiveDocument.PageSetup.Orientation = 0",
            QString("Put ActiveDocument.PageSetup.PageWidth = %1").arg(Width),
            QString("Put ActiveDocument.PageSetup.PageHeight = %1").arg(Height),
            "Get ActiveDocument.PageSetup.PageWidth",
            "Get ActiveDocument.PageSetup.PageHeight"};
}
// The title box and the hand-over to the user.
QStringList ClosingCalls() {
    // The title box is added only after the page orientation has been read, since its width
    // follows that orientation. Unlike TextCalls, only MarginBottom is read before it is written.
    QStringList Out{"Put ScreenUpdating = true",
                    "Get ActiveDocument",
                    "Get ActiveDocument.PageSetup",
                    "Get ActiveDocument.PageSetup.Orientation",
                    "Get ActiveDocument.Shapes",
                    "Call ActiveDocument.Shapes.AddTextBox(1, 0, 30, 612, 18)",
                    "Call ActiveDocument.Shapes.AddTextBox.Select()",
                    "Put ScreenUpdating = false",
                    "Get Selection",
                    "Get Selection.ShapeRange",
                    "Get Selection.ShapeRange.Fill",
                    "Put Selection.ShapeRange.Fill.Visible = false",
                    "Get Selection.ShapeRange.Line",
                    "Put Selection.ShapeRange.Line.Visible = false",
                    "Get Selection.ShapeRange.TextFrame",
                    "Put Selection.ShapeRange.TextFrame.MarginLeft = 0",
                    "Put Selection.ShapeRange.TextFrame.MarginRight = 0",
                    "Put Selection.ShapeRange.TextFrame.MarginTop = 0",
                    "Get Selection.ShapeRange.TextFrame.MarginBottom",
                    "Put Selection.ShapeRange.TextFrame.MarginBottom = 0",
                    "Get Selection",
                    "Get Selection.Font"};
    // The title is Arial 10 and bold, where box texts are 8 and not bold.
    const std::pair<QString, QString> Font[] = {
        {"Name", "\"Arial\""}, {"Size", "10"},         {"Bold", "1"},       {"Underline", "0"},
        {"Italic", "0"},       {"SmallCaps", "false"}, {"AllCaps", "false"}};
    for (const auto &[Name, Value] : Font)
        Out << "Get Selection.Font." + Name << "Put Selection.Font." + Name + " = " + Value;
    // After the title come moving back to the start of the document, the second control of the
    // drawing toolbar, and showing and activating the application.
    Out << "Call Selection.TypeText(\"<Enter Chart Title Here>\")"
        << "Call Selection.WholeStory()"
        << "Get Selection.ParagraphFormat"
        << "Put Selection.ParagraphFormat.Alignment = 1"
        << "Put ScreenUpdating = true"
        << "Get Selection"
        << "Call Selection.HomeKey(6)"
        << "Put WindowState = 0"
        << "Get Application"
        << "Get Application.Browser"
        << "Call Application.Browser.Previous()"
        << "Get CommandBars(\"Drawing\")"
        << "Get CommandBars.Controls(2)"
        << "Call CommandBars.Controls.Execute()"
        << "Put Visible = true"
        << "Call Activate()";
    return Out;
}
// Only the calls that add drawing objects.
QStringList Added(const QStringList &Calls) {
    // Keeps only the calls that create drawing objects, so a test can check shapes and their order
    // without the property calls in between.
    return Calls.filter(QRegularExpression("^Call ActiveDocument\\.Shapes\\.Add\\w+\\("));
}

// White reads the same in either byte order; only the focused selection gets a different fill.
constexpr int White = 0x00FFFFFF;
constexpr int Highlight = int(clHighlight); // passed on as the system colour it is

TEST_F(WordExport, EveryShapeAnAssistantAndAFocusedSelection) {
    BuildTree(Chart, nullptr, "A(H B C D)");
    Chart.FullExpand();
    NodeNamed(Chart, "H")->SetAlign(naAssistant);
    NodeNamed(Chart, "B")->SetShape(nsRoundRect);
    NodeNamed(Chart, "C")->SetShape(nsEllipse);
    NodeNamed(Chart, "D")->SetShape(nsDiamond);
    Chart.SetSelected(NodeNamed(Chart, "B"));
    Chart.SetFocused(true);

    // Boxes are 64 x 40 pixels, 48 x 30 points; the drawing starts 36 pixels right of and 54
    // below the page corner. The assistant hangs in a band of its own right of A's spine (x 147)
    // by a branch to its side; B, C and D stand in the row below it, joined by A's row line,
    // which the spine (83 down to 132) meets.
    QStringList Expected = PreludeCalls(612, 792);
    // Each child adds its connector, its box, and its text box. The parent's row line and spine
    // follow its children, and A's own box comes last. Text boxes sit inside their shapes, for
    // example H's box at 185, 95 holds text at 186, 96 that is 47 wide, while the ellipse and
    // diamond get narrower text (33 and 23).
    Expected << LineCalls(185, 110, 147, 110) << ShapeCalls(1, 185, 95, 48, 30, White)
             << TextCalls(186, 96, 47, 10, "H") << LineCalls(117, 132, 117, 138)
             << ShapeCalls(5, 93, 138, 48, 30, Highlight) << TextCalls(96, 140, 44, 10, "B")
             << LineCalls(178, 132, 178, 138) << ShapeCalls(9, 154, 138, 48, 30, White)
             << TextCalls(162, 143, 33, 10, "C") << LineCalls(239, 132, 239, 138)
             << ShapeCalls(4, 215, 138, 48, 30, White) << TextCalls(228, 146, 23, 10, "D")
             << LineCalls(117, 132, 239, 132) << LineCalls(147, 83, 147, 132)
             << ShapeCalls(1, 123, 52, 48, 30, White) << TextCalls(124, 53, 47, 10, "A")
             << ClosingCalls();
    const QStringList Calls = Export();
    // Joining both lists with newlines makes a failure print the two call sequences line by line.
    EXPECT_EQ(Calls.join('\n').toStdString(), Expected.join('\n').toStdString());

    // Positions and sizes travel as integers, the window size as reals.
    for (const auto &R : Word->Records()) {
        // The Select calls that follow each Add call take no arguments, so only the Add calls
        // themselves are checked.
        if (R.Path.startsWith("ActiveDocument.Shapes.Add") && !R.Path.endsWith("Select")) {
            for (const QVariant &A : R.Args)
                EXPECT_EQ(A.typeId(), QMetaType::Int) << R.Path.toStdString();
        }
        if (R.Path == "Width" || R.Path == "Height") {
            EXPECT_EQ(R.Args.value(0).typeId(), QMetaType::Double);
        }
    }
    // The status reads "Exporting" during the run and is cleared at the end; the window's output
    // kind is back at 0.
    EXPECT_EQ(Status, QStringList({"Exporting", ""}));
    EXPECT_EQ(Host.Tag, 0);
}

TEST_F(WordExport, ARotatedChartSendsSwappedLinesAndRotatedBoxes) {
    BuildTree(Chart, nullptr, "A(B C)");
    Chart.FullExpand();
    Chart.SetRotated(true);
    // The walk's own steps, rotated: B's connector along y 28 into its box at x 97, C's
    // along y 85; the children line at x 89 from y 28 to 85; the line from A's box at x 81 to
    // it at y 56; A's box at 16, 36. Connectors reach one pixel into their box, here along x.
    EXPECT_EQ(Added(Export()),
              QStringList({"Call ActiveDocument.Shapes.AddLine(93, 61, 100, 61)",
                           "Call ActiveDocument.Shapes.AddShape(1, 99, 46, 48, 30)",
                           "Call ActiveDocument.Shapes.AddTextBox(1, 100, 47, 47, 10)",
                           "Call ActiveDocument.Shapes.AddLine(93, 104, 100, 104)",
                           "Call ActiveDocument.Shapes.AddShape(1, 99, 89, 48, 30)",
                           "Call ActiveDocument.Shapes.AddTextBox(1, 100, 90, 47, 10)",
                           "Call ActiveDocument.Shapes.AddLine(93, 61, 93, 104)",
                           "Call ActiveDocument.Shapes.AddLine(87, 82, 93, 82)",
                           "Call ActiveDocument.Shapes.AddShape(1, 39, 67, 48, 30)",
                           "Call ActiveDocument.Shapes.AddTextBox(1, 39, 68, 47, 10)",
                           "Call ActiveDocument.Shapes.AddTextBox(1, 0, 30, 612, 18)"}));
}

// With no boxes, the page setup is followed directly by the title and the hand-over, with no
// drawing calls in between.
TEST_F(WordExport, AnEmptyChartStillGetsThePageAndTheTitle) {
    const QStringList Calls = Export();
    EXPECT_EQ(Calls, PreludeCalls(612, 792) + ClosingCalls());
}

TEST(WordPageSize, LetterUnlessTheChartNeedsMore) {
    // Inch sizes go in and point sizes come out: 12 x 10 inches gives 936 x 792, that is 13 and 11
    // inches at 72 points each. The 8.01 case shows that 9.01 inches (648.72 points) comes out as
    // 648, and the zero size still gets a letter page.
    struct Case {
        double W, H; // inches
        QSize Page;  // points
    };
    const Case Cases[] = {
        {6, 5, {612, 792}},       {12, 5, {936, 612}}, {12, 10, {936, 792}},
        {6, 12, {612, 936}},      {8, 11, {612, 792}}, {8.5, 8, {684, 612}},
        {8.01, 8.01, {648, 648}}, {0, 0, {612, 792}},  {7.5, 11.5, {612, 900}},
    };
    for (const Case &C : Cases)
        EXPECT_EQ(WordPageSize(C.W, C.H), C.Page) << C.W << " x " << C.H;
}

// A chart is drawn at full size while its page (an inch larger) fits 22 inches each way, and
// smaller by just as much as its larger side needs otherwise.
TEST(WordDrawingScale, FullSizeUnlessThePageWouldPass22Inches) {
    // Every case agrees with 21 divided by the larger side, capped at 1: 21.5 x 5 gives 21 / 21.5,
    // and 5 x 42 gives 0.5.
    struct Case {
        double W, H, Scale; // inches
    };
    const Case Cases[] = {
        {0, 0, 1},    {8, 11, 1},     {21, 21, 1},     {21.5, 5, 21 / 21.5},
        {5, 42, 0.5}, {42, 84, 0.25}, {2100, 3, 0.01}, {210, 2100, 0.01},
    };
    for (const Case &C : Cases) {
        const double Scale = WordDrawingScale(C.W, C.H);
        EXPECT_DOUBLE_EQ(Scale, C.Scale) << C.W << " x " << C.H;
        // Whatever the scale, the scaled chart's page must stay within kMaxWordPagePoints on both
        // sides.
        const QSize Page = WordPageSize(C.W * Scale, C.H * Scale);
        EXPECT_LE(Page.width(), kMaxWordPagePoints) << C.W << " x " << C.H;
        EXPECT_LE(Page.height(), kMaxWordPagePoints) << C.W << " x " << C.H;
    }
    EXPECT_EQ(WordScaledText(0.5), "Scaled to fit: 50%");
    // The percentage keeps one decimal place: 0.0123 shows as 1.2%.
    EXPECT_EQ(WordScaledText(0.0123), "Scaled to fit: 1.2%");
}

TEST_F(WordExport, AWideChartGetsAWidePageButThePortraitTitleWidth) {
    BuildTree(Chart, nullptr, "A B C D E F G H I J K L M N O");
    // At 96 pixels per inch this chart is more than 12 inches wide, so a letter page cannot hold
    // it.
    ASSERT_GT(Chart.ChartWidth(), 12 * 96);
    const QStringList Calls = Export();
    EXPECT_TRUE(Calls.contains("Put ActiveDocument.PageSetup.PageWidth = 983"))
        << Calls.join('\n').toStdString();
    EXPECT_TRUE(Calls.contains("Put ActiveDocument.PageSetup.PageHeight = 612"));
    // The title width follows the orientation the word processor reports, not the page width: the
    // page is 983 wide but reports portrait, so the title stays 612 wide.
    EXPECT_EQ(Added(Calls).last(), "Call ActiveDocument.Shapes.AddTextBox(1, 0, 30, 612, 18)");
    // A landscape page gets the title across its width.
    Word->Answer("ActiveDocument.PageSetup.Orientation", QVariant(1));
    EXPECT_EQ(Added(Export()).last(), "Call ActiveDocument.Shapes.AddTextBox(1, 0, 30, 792, 18)");
}

TEST_F(WordExport, APageTheWordProcessorKeepsNarrowIsWidenedToLetter) {
    // A fixed answer replaces SetUp's answer for the width, so the width read back after the put
    // is 500 instead of 612.
    Word->Answer("ActiveDocument.PageSetup.PageWidth", QVariant(500));
    const QStringList Calls = Export();
    // After such a read-back the width is put again as the real 612.0, and only the height is read
    // once more.
    EXPECT_EQ(Calls.filter("PageSetup.Page"),
              QStringList({"Put ActiveDocument.PageSetup.PageWidth = 612",
                           "Put ActiveDocument.PageSetup.PageHeight = 792",
                           "Get ActiveDocument.PageSetup.PageWidth",
                           "Put ActiveDocument.PageSetup.PageWidth = 612.0",
                           "Get ActiveDocument.PageSetup.PageHeight"}));
}

TEST_F(WordExport, EnhancedStyleAndRaisedLookPerLevel) {
    BuildTree(Chart, nullptr, "A(B(C) S)");
    Chart.FullExpand();
    NodeNamed(Chart, "S")->SetAlign(naAssistant);
    Chart.EnhancedStyle = true;
    Chart.SetOptions(Chart.Options() | ocRect3D);
    // What each box gets besides its visible outline, by the text typed into it.
    std::map<QString, QStringList> Extras;
    // Group collects the calls made between a box's AddShape and its AddTextBox, apart from reads,
    // visibility and fill calls. It is filed under the first letter of the text typed next.
    QStringList Group;
    bool InBox = false;
    for (const QString &C : Export()) {
        if (C.startsWith("Call ActiveDocument.Shapes.AddShape")) {
            InBox = true;
            Group.clear();
        } else if (C.startsWith("Call ActiveDocument.Shapes.AddTextBox")) {
            InBox = false;
        } else if (InBox && !C.startsWith("Get") && !C.contains("Visible") && !C.contains("Fill")) {
            Group << C;
        } else if (C.startsWith("Call Selection.TypeText(")) {
            // "Call Selection.TypeText(\"" is 25 characters long, so position 25 holds the first
            // letter of the box's text, such as A.
            Extras[C.mid(25, 1)] = Group;
        }
    }
    const QStringList Shadow{"Put Selection.ShapeRange.Shadow.Type = 6",
                             "Call Selection.ShapeRange.Shadow.IncrementOffsetY(-4)",
                             "Call Selection.ShapeRange.Shadow.IncrementOffsetX(-4)"};
    // The top box gets a thick double border, the second level (not the assistant) a
    // heavier one; every box gets the shadow.
    EXPECT_EQ(Extras["A"], QStringList({"Put Selection.ShapeRange.Line.Weight = 3",
                                        "Put Selection.ShapeRange.Line.Style = 4"}) +
                               Shadow);
    // B is the one box on the second level besides the assistant S, which gets only the shadow.
    EXPECT_EQ(Extras["B"], QStringList({"Put Selection.ShapeRange.Line.Weight = 2"}) + Shadow);
    EXPECT_EQ(Extras["S"], Shadow);
    EXPECT_EQ(Extras["C"], Shadow);
    // Other shapes keep the plain outline in that style.
    NodeNamed(Chart, "A")->SetShape(nsEllipse);
    // With A drawn as an ellipse, no box gets the thick top-level border any more.
    EXPECT_FALSE(Export().join('\n').contains("Line.Weight = 3"));
}

TEST_F(WordExport, AWordProcessorThatDoesNotStartIsReported) {
    // A null factory under the same name means the word processor never starts. The user sees
    // WordStartFailure as an error, the recorder stays untouched, and the status is still set and
    // cleared.
    AutomationRegistration Missing("word.application", nullptr);
    Prompts.Answer(mrOk);
    ExportToWord(Chart, TestPalette(), Host);
    ASSERT_EQ(Prompts.Records().size(), 1u);
    EXPECT_EQ(Prompts.Records()[0].Text, WordStartFailure);
    EXPECT_EQ(Prompts.Records()[0].Type, mtError);
    EXPECT_EQ(Status, QStringList({"Exporting", ""}));
    EXPECT_TRUE(Word->Records().empty());
}

// A command bar button that fails, as the drawing tools do where they are missing.
struct RefusingControl : AutomationObject {
    int Executed = 0;
    QVariant Call(const QString &Name, const QVariantList &) override {
        ++Executed;
        throw EOleError(("The control cannot run: " + Name).toStdString());
    }
};

// The prelude runs control 1 and the closing calls run control 2; the answer below gives each its
// own failing control.
TEST_F(WordExport, OnlyTheFirstDrawingToolMayFail) {
    BuildTree(Chart, nullptr, "A");
    auto First = std::make_shared<RefusingControl>();
    auto Second = std::make_shared<RefusingControl>();
    Word->Answer("CommandBars.Controls", [&](const QVariantList &Args) {
        return ToVariant(Args.value(0).toInt() == 1 ? First : Second);
    });
    // The first is passed over: the chart and the title still arrive.
    EXPECT_THROW(Export(), EOleError);
    // Control 1's failure is passed over, so the export goes on to control 2, whose failure ends
    // it.
    EXPECT_EQ(First->Executed, 1);
    EXPECT_EQ(Second->Executed, 1);
    // The three objects are A's box, its text box, and the title, all added before the second
    // control fails.
    EXPECT_EQ(Added(Word->Lines()).size(), 3);
    EXPECT_EQ(Status, QStringList({"Exporting", ""}));
}

TEST_F(WordExport, AFailedCallEndsTheExportAndResetsTheOutputKind) {
    BuildTree(Chart, nullptr, "A(B C)");
    Chart.FullExpand();
    QList<int> Kinds; // the window's and the chart's while the word processor is fed
    // Each AddLine call records the window's and the chart's output kinds while the export is
    // running.
    Word->Answer("ActiveDocument.Shapes.AddLine", [&](const QVariantList &) {
        Kinds << Host.Tag << Chart.Tag();
        return ToVariant(std::make_shared<RecordingAutomation>());
    });
    Word->Fail("ActiveDocument.Shapes.AddShape", "The word processor stopped.");
    QList<bool> Busy;
    Host.SetBusy = [&Busy](bool On) { Busy << On; };
    try {
        Export();
        FAIL() << "no exception";
    } catch (const EOleError &E) {
        EXPECT_STREQ(E.what(), "The word processor stopped.");
    }
    // Exactly one pair was recorded: B's connector was added, then B's box failed.
    EXPECT_EQ(Kinds, QList<int>({tagWord, tagWord}));
    EXPECT_EQ(Word->Lines().last(), "Call ActiveDocument.Shapes.AddShape(1, 33, 95, 48, 30)");
    // Even though the export ends with an exception, the window's kind returns to 0, the chart
    // returns to screen output, the busy state is switched on and then off, and the status is
    // cleared.
    EXPECT_EQ(Host.Tag, 0);
    EXPECT_EQ(Chart.Tag(), tagScreen);
    EXPECT_EQ(Busy, QList<bool>({true, false}));
    EXPECT_EQ(Status, QStringList({"Exporting", ""}));
}

} // namespace
