// Painting: the steps of the walk as an output target receives them, and pixels where only
// pixels tell.

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "RecordingTarget.h"
#include "chart/model/TdxOcImageList.h"

namespace {

using Steps = std::vector<std::string>;

struct Painting : ::testing::Test {
    TdxRankloom Chart;
    RecordingTarget Target;
    QImage Picture;

    void SetUp() override {
        Chart.resize(400, 300);
        Chart.SetColor(clWhite);
    }
    // Paints the whole chart for the printer target and records the steps.
    void Render(int Tag = tagPrinter) {
        Target.Steps.clear();
        Picture = QImage(Chart.ChartWidth() + 20, Chart.ChartHeight() + 20, QImage::Format_RGB32);
        Picture.fill(Qt::magenta);
        Chart.SetOutputTarget(&Target);
        Chart.SetTag(Tag);
        QPainter P(&Picture);
        Chart.PaintCopy(P);
        Chart.SetTag(tagScreen);
    }
    QRgb At(int X, int Y) const { return Picture.pixel(X, Y) & 0xFFFFFF; }
};

TEST_F(Painting, OneTopBoxHasNoConnectorSeveralAreJoined) {
    BuildTree(Chart, nullptr, "A");
    Render();
    EXPECT_EQ(Target.Only("L"), Steps{});
    EXPECT_EQ(Target.Only("B"), Steps{"B A 8,16,73,57 #00FFFFFF"});
    BuildTree(Chart, nullptr, "B");
    Render();
    EXPECT_EQ(Target.Only("L"),
              (Steps{"L 40,16 connector", "L 121,16 connector", "L 121,8 children"}));
    EXPECT_EQ(Target.Only("M").back(), "M 40,8 children");
}

TEST_F(Painting, ConnectorsOfASmallTreePlainAndRotated) {
    BuildTree(Chart, nullptr, "A(B C)");
    Chart.FullExpand();
    Render();
    const Steps Plain{"M 40,65 connector",  "L 40,73 connector",  "B B 8,73,73,114 #00FFFFFF",
                      "M 121,65 connector", "L 121,73 connector", "B C 89,73,154,114 #00FFFFFF",
                      "M 40,65 children",   "L 121,65 children",  "M 80,56 vertical",
                      "L 80,65 vertical",   "M 80,8 connector",   "B A 48,16,113,57 #00FFFFFF"};
    Steps Drawn;
    for (const auto &S : Target.Steps)
        if (S[0] != 'T') Drawn.push_back(S);
    EXPECT_EQ(Drawn, Plain);
    Chart.SetRotated(true);
    Render();
    // Rotated, levels run along x: bands are 64 + 16 + 1 wide and slots 40 + 1 + 16 high,
    // and every point of the walk is mirrored over the diagonal.
    EXPECT_EQ(Target.Only("L"), (Steps{"L 97,28 connector", "L 97,85 connector", "L 89,85 children",
                                       "L 89,56 vertical"}));
    EXPECT_EQ(Target.Only("B").back(), "B A 16,36,81,77 #00FFFFFF");
}

TEST_F(Painting, AssistantHangsBesideTheSpine) {
    BuildTree(Chart, nullptr, "Boss(Help(X Y))");
    NodeNamed(Chart, "Help")->SetAlign(naAssistant);
    Chart.FullExpand();
    Render(); // the very first paint already places the assistant and its lines
    const Steps Lines = Target.Only("L");
    // Boss is centred over a block wide enough for the assistant right of its spine
    // (2 x (50 + 65) + 16 = 246): connection x 122, box bottom 57.
    EXPECT_EQ(Target.Only("B")[2], "B Help 172,73,237,114 #00FFFFFF");
    // The spine runs from the manager down to the children's row; the branch meets the
    // assistant's left side at its middle, and the row line reaches the spine.
    EXPECT_EQ(Lines, (Steps{"L 82,130 connector", "L 163,130 connector", "L 122,93 branch",
                            "L 163,122 children", "L 122,122 spine"}));
    // During an expand or collapse the screen leaves the assistant lines out; printing keeps
    // them.
    Chart.Assistant.LinesSuspended = true;
    Render();
    EXPECT_NE(std::find(Target.Steps.begin(), Target.Steps.end(), "L 122,122 spine hidden"),
              Target.Steps.end());
}

TEST_F(Painting, ShapesOutlinesAndRaisedShadows) {
    BuildTree(Chart, nullptr, "R O E D");
    const TdxOcNodeShape Shapes[] = {nsRectangle, nsRoundRect, nsEllipse, nsDiamond};
    for (int I = 0; I < 4; ++I) {
        Chart.Items(I)->SetShape(Shapes[I]);
        Chart.Items(I)->SetColor(0x00FF00); // green fill
    }
    Chart.SetOptions(Chart.Options() | ocRect3D);
    Render(tagBitmap);
    const QRgb Green = 0x00FF00, Grey = 0x808080, White = 0xFFFFFF;
    // Rectangle R: box 8,16..72,56 shrunk by the line for the shadow.
    EXPECT_EQ(At(40, 36), Green);
    EXPECT_EQ(At(72, 36), Grey); // shadow on the right
    // Round rectangle O (81..162): its corner is background, its middle filled.
    EXPECT_EQ(At(81 + 8, 16), White);
    EXPECT_EQ(At(81 + 40, 36), Green);
    // Ellipse E and diamond D: corners outside the outline.
    EXPECT_EQ(At(162 + 9, 17), White);
    EXPECT_EQ(At(243 + 9, 17), White);
    EXPECT_EQ(At(243 + 40, 36), Green);
    Render(tagPrinter);
    EXPECT_EQ(Target.Only("B"),
              (Steps{"B R 8,16,72,56 #0000FF00", "B O 89,16,154,57 #0000FF00",
                     "B E 170,16,235,57 #0000FF00", "B D 251,16,316,57 #0000FF00"}));
}

TEST_F(Painting, ButtonsOnScreenOnlyAndNotWhenZoomedAndExpanded) {
    BuildTree(Chart, nullptr, "A(B) C");
    auto ButtonPixels = [&](int Tag) {
        Render(Tag);
        // Button of A: centred on x 40 at the box bottom 57.
        return At(35, 52) == 0 && At(45, 61) == 0 && At(40, 55) == 0;
    };
    EXPECT_TRUE(ButtonPixels(tagScreen));
    EXPECT_FALSE(ButtonPixels(tagBitmap));
    EXPECT_FALSE(ButtonPixels(tagPrinter));
    Chart.resize(100, 60); // small enough that zoom takes effect
    Chart.show();
    Chart.SetZoom(true);
    NodeNamed(Chart, "A")->Expand(false);
    EXPECT_TRUE(Chart.ZoomInEffect());
    EXPECT_FALSE(Chart.HasButton(NodeNamed(Chart, "A")));
}

TEST_F(Painting, TextsGoOutWithoutTheirLinkPart) {
    BuildTree(Chart, nullptr, "A B C");
    Chart.Items(0)->AssignText("Sales{sales.org}");
    Chart.Items(1)->AssignText("Open{ended");
    Chart.Items(2)->AssignText("Two\r\nlines");
    Render();
    const Steps Texts = Target.Only("T");
    ASSERT_EQ(Texts.size(), 3u);
    // Text rectangle: the box less the line and the level gap, as wide as the box.
    EXPECT_EQ(Texts[0], "T Sales 9,17,72,56 8272 " + Texts[0].substr(Texts[0].rfind(' ') + 1));
    EXPECT_EQ(Texts[1].substr(0, 12), "T Open{ended");
    EXPECT_NE(Texts[2].find("Two\r\nlines"), std::string::npos);
    const int OneLine = std::stoi(Texts[0].substr(Texts[0].rfind(' ') + 1));
    const int TwoLines = std::stoi(Texts[2].substr(Texts[2].rfind(' ') + 1));
    EXPECT_EQ(TwoLines, 2 * OneLine);
}

TEST_F(Painting, FocusedSelectionKeepsHighlightOnBitmapsButNoFocusRectangle) {
    BuildTree(Chart, nullptr, "A");
    Chart.show();
    Chart.setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(Chart.Items(0)->Focused());
    Render(tagBitmap);
    const QRgb Highlight = Chart.palette().color(QPalette::Highlight).rgb() & 0xFFFFFF;
    EXPECT_EQ(At(40, 40), Highlight);
    Render(tagPrinter);
    EXPECT_EQ(Target.Only("B"), Steps{"B A 8,16,73,57 #8000000D"});
}

TEST_F(Painting, ImagesAreDrawnFromTheImageList) {
    TdxOcImageList Images(16, 16);
    QImage Red(16, 16, QImage::Format_RGB32);
    Red.fill(Qt::red);
    Images.Add(Red);
    Chart.SetImages(&Images);
    BuildTree(Chart, nullptr, "A B");
    Chart.Items(0)->SetImageIndex(0); // at the text rectangle's top left (iaLT)
    Render(tagBitmap);
    EXPECT_EQ(At(8 + 1 + 4, 16 + 1 + 4), 0xFF0000u);
    EXPECT_NE(At(81 + 8 + 1 + 4, 16 + 1 + 4), 0xFF0000u); // B has no image
    // A chart file may hold any index: one past the list, or negative other than -1, shows
    // no picture.
    for (int16_t Index : {int16_t(1), int16_t(-2), int16_t(-32768)}) {
        Chart.Items(1)->SetImageIndex(Index);
        Render(tagBitmap);
        EXPECT_NE(At(81 + 8 + 1 + 4, 16 + 1 + 4), 0xFF0000u) << Index;
    }
}

TEST_F(Painting, OnlyTheVisiblePartIsWalked) {
    BuildTree(Chart, nullptr, "A B C D E F G H I J K L M N O P Q R S T");
    Chart.show();
    Chart.SetOutputTarget(&Target);
    Chart.SetTag(tagPrinter);
    QImage Window(400, 300, QImage::Format_RGB32);
    QPainter P(&Window);
    Chart.Paint(P, TRect(0, 0, 160, 300), false);
    Chart.SetTag(tagScreen);
    // Boxes beyond the painted area are skipped (the first one past the edge ends the walk).
    EXPECT_EQ(Target.Only("B").size(), 2u);
}

} // namespace
