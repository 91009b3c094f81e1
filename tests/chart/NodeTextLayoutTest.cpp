// Laying out node texts: what the lines hold, and what a layout costs. The cost is the number
// of characters handed to the font for measuring, counted by the layout itself; a layout must
// measure about as many characters as the text has, whatever its shape, and a box text that
// did not change is not laid out again on the next paint.

#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "chart/model/NodeTextLayout.h"

namespace {

QFont TestFont() {
    QFont F("Liberation Sans");
    F.setPixelSize(11);
    return F;
}

int64_t Measured(const std::function<void()> &Work) {
    const int64_t Before = NodeTextLayout::MeasuredCharacters;
    Work();
    return NodeTextLayout::MeasuredCharacters - Before;
}

struct HostileText {
    const char *Name;
    QString (*Make)(int Length);
    int Width; // of the rectangle
};

QString Repeat(const QString &Piece, int Length) {
    QString S;
    while (S.size() < Length)
        S += Piece;
    return S.left(Length);
}

const HostileText kHostile[] = {
    {"OneLongWord", [](int N) { return QString(N, u'W'); }, 64},
    {"OneLongWordWideBox", [](int N) { return QString(N, u'm'); }, 4000},
    {"ManyShortWordsInAVeryWideBox", [](int N) { return Repeat("a ", N); }, 65535},
    {"WordsAndTabs", [](int N) { return Repeat("ab\tcd ef\t", N); }, 120},
    {"OnlyTabs", [](int N) { return QString(N, u'\t'); }, 300},
    {"CombiningMarks", [](int N) { return Repeat(QString::fromUtf8("e\xCC\x81\xCC\x82"), N); }, 64},
    {"SpacesThenAWord", [](int N) { return QString(N / 2, u' ') + QString(N / 2, u'x'); }, 50},
    {"NarrowerThanOneCharacter", [](int N) { return QString(N, u'W'); }, 1},
};

class LongTexts : public ::testing::TestWithParam<HostileText> {};

// Doubling the text doubles the measuring (allowing for a constant factor), and the lines hold
// the text whole: every character is on some line, and no line but a single cluster is wider
// than the box.
TEST_P(LongTexts, AreMeasuredInLinearTimeAndKeptWhole) {
    const HostileText &Case = GetParam();
    const QFontMetrics M(TestFont());
    for (int Length : {2000, 8000}) {
        const QString Text = Case.Make(Length);
        NodeTextLayout Layout;
        const int64_t Cost = Measured([&] {
            Layout = NodeTextLayout::Make(M, Text, DT_WORDBREAK | DT_EXPANDTABS | DT_CALCRECT,
                                          TRect(0, 0, Case.Width, 100));
        });
        EXPECT_LE(Cost, 12 * int64_t(Length)) << Length << " characters";
        QString Joined;
        for (const auto &Line : Layout.Lines) {
            Joined += Line.Text;
            if (Line.Text.size() > 3 && !Line.Text.contains(u'\t')) {
                EXPECT_LE(Line.Width, std::max(Case.Width, 1)) << Line.Text.toStdString();
            }
        }
        QString Expected = Text;
        EXPECT_EQ(Joined.remove(u' '), Expected.remove(u' '));
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LongTexts, ::testing::ValuesIn(kHostile),
                         [](const auto &Info) { return std::string(Info.param.Name); });

TEST(NodeTextLayout, LongWordsBreakBetweenClustersNotInsideThem) {
    const QFontMetrics M(TestFont());
    const QString Accented = QString::fromUtf8("e\xCC\x81");    // e and a combining acute accent
    const QString Face = QString::fromUtf8("\xF0\x9F\x98\x80"); // outside the 16-bit range
    for (const QString &Cluster : {Accented, Face}) {
        const NodeTextLayout Layout = NodeTextLayout::Make(
            M, Repeat(Cluster, Cluster.size() * 5), DT_WORDBREAK | DT_CALCRECT, TRect(0, 0, 1, 1));
        ASSERT_EQ(Layout.Lines.size(), 5u);
        for (const auto &Line : Layout.Lines)
            EXPECT_EQ(Line.Text, Cluster);
    }
}

// Breaking can stop after a number of lines: the lines it gives are the first lines of the
// whole breaking, and it measures about as much as they hold, not the rest of the text.
TEST(NodeTextLayout, BreakingStopsAfterMaxLines) {
    const QFontMetrics M(TestFont());
    const struct {
        const char *Name;
        QString Text;
        uint32_t Flags;
        int Width;
    } Cases[] = {
        {"OneLongWord", QString(20000, u'W'), DT_WORDBREAK, 64},
        {"Words", Repeat("ab cd ", 20000), DT_WORDBREAK, 40},
        {"HardLinesWrapped", Repeat("line\r\n", 20000), DT_WORDBREAK, 200},
        {"HardLinesUnwrapped", Repeat("line\r\n", 20000), 0, 200},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        const auto Whole = NodeTextLayout::Break(M, C.Text, C.Flags, C.Width);
        NodeTextLayout::Broken Part;
        const int64_t Cost =
            Measured([&] { Part = NodeTextLayout::Break(M, C.Text, C.Flags, C.Width, 7); });
        ASSERT_EQ(Part.Lines.size(), 7u);
        ASSERT_GT(Whole.Lines.size(), 7u);
        for (size_t I = 0; I < Part.Lines.size(); ++I) {
            EXPECT_EQ(Part.Lines[I].Start, Whole.Lines[I].Start) << I;
            EXPECT_EQ(Part.Lines[I].Length, Whole.Lines[I].Length) << I;
            EXPECT_EQ(Part.Lines[I].Width, Whole.Lines[I].Width) << I;
        }
        EXPECT_EQ(Part.Height(), 7 * Whole.LineHeight);
        EXPECT_FALSE(Part.Complete);
        EXPECT_TRUE(Whole.Complete);
        EXPECT_TRUE(NodeTextLayout::Break(M, C.Text, C.Flags, C.Width, 0).Lines.empty());
        EXPECT_LT(Cost, 1000) << "the lines after the seventh were measured";
    }
}

// A chart with one box, painted into a picture as the screen does. Long words and ordinary
// short texts are both kept from one paint to the next.
struct BoxText {
    const char *Name;
    QByteArray Text, Changed;
};

const BoxText kBoxTexts[] = {
    {"LongWord", QByteArray(20000, 'W'), QByteArray(20000, 'M')},
    {"ShortText", "Ann Sample\r\nHead of Sales", "Ben Sample\r\nHead of Sales"},
};

void PrintTo(const BoxText &Text, std::ostream *Out) {
    *Out << Text.Name;
}

struct OneBox : ::testing::TestWithParam<BoxText> {
    TdxRankloom Chart;
    TdxOcNode *Box = nullptr;
    QImage Picture{400, 300, QImage::Format_RGB32};

    void SetUp() override {
        Chart.resize(400, 300);
        Chart.SetFont(TestFont());
        Box = Chart.AddChild(nullptr);
        Box->AssignText(GetParam().Text);
    }
    int64_t Paint() {
        return Measured([&] {
            QPainter P(&Picture);
            Chart.PaintCopy(P);
        });
    }
};

// A paint breaks a long text only as far as the box shows it, and shows what the whole
// breaking would: the same lines in the same places, centred only when the whole text fits.
// Asking for the measured height, as output targets do, breaks the whole text; the two are
// compared for texts that fit, fit exactly, or do not fit by one line or by thousands.
TEST(NodeTextLayout, APaintShowsWhatTheWholeBreakingWould) {
    TdxOcChart Chart;
    const QFont Font = TestFont();
    const int LineHeight = QFontMetrics(Font).height();
    const QString Texts[] = {QString(20000, u'W'), Repeat("ab cd ", 3000),
                             "Sales\r\nand\r\nmarketing", Repeat("line\r\n", 500), "x"};
    const int Heights[] = {0,
                           LineHeight - 1,
                           LineHeight,
                           2 * LineHeight,
                           3 * LineHeight,
                           3 * LineHeight + 1,
                           3 * LineHeight + LineHeight / 2,
                           40 * LineHeight};
    for (const TdxOcEditMode Mode :
         {TdxOcEditMode(emWrap), emWrap | emVCenter | emCenter, TdxOcEditMode(emVCenter)}) {
        Chart.SetEditMode(Mode);
        for (const QString &Text : Texts) {
            for (const int Height : Heights) {
                SCOPED_TRACE(testing::Message() << "mode " << int(Mode) << ", " << Text.size()
                                                << " characters, height " << Height);
                TRect Painted(10, 20, 70, 20 + Height), Whole = Painted;
                int64_t Cost = 0;
                const NodeTextLayout P = [&] {
                    NodeTextLayout L;
                    Cost = Measured([&] { L = Chart.LayOutNodeText(Font, Text, 0, Painted); });
                    return L;
                }();
                int MeasuredHeight = 0;
                const NodeTextLayout W =
                    Chart.LayOutNodeText(Font, Text, 0, Whole, &MeasuredHeight);
                EXPECT_EQ(Painted.Top, Whole.Top);
                EXPECT_EQ(Painted.Bottom, Whole.Bottom);
                ASSERT_EQ(P.Lines.size(), W.Lines.size());
                for (size_t I = 0; I < P.Lines.size(); ++I) {
                    EXPECT_EQ(P.Lines[I].Text, W.Lines[I].Text) << I;
                    EXPECT_EQ(P.Lines[I].X, W.Lines[I].X) << I;
                    EXPECT_EQ(P.Lines[I].Y, W.Lines[I].Y) << I;
                }
                // (Without wrapping, a shown line is measured whole, however long.)
                if ((Mode & emWrap) && Height <= 3 * LineHeight + 1) {
                    EXPECT_LT(Cost, 500) << "lines the box does not show were broken";
                }
            }
        }
    }
}

TEST_P(OneBox, IsLaidOutOnceAndAgainOnlyWhenTextWidthFontOrZoomChange) {
    EXPECT_GT(Paint(), 0);
    EXPECT_EQ(Paint(), 0) << "an unchanged box was laid out again";

    const std::pair<const char *, std::function<void()>> Changes[] = {
        {"text", [&] { Box->AssignText(GetParam().Changed); }},
        {"width", [&] { Box->SetWidth(120); }},
        {"font",
         [&] {
             QFont F = TestFont();
             F.setPixelSize(14);
             Chart.SetFont(F);
         }},
        {"edit mode", [&] { Chart.SetEditMode(emCenter); }},
        {"zoom",
         [&] {
             Chart.resize(50, 40); // small enough that zoom takes effect
             Chart.show();
             Chart.SetZoom(true);
             ASSERT_TRUE(Chart.ZoomInEffect());
         }},
    };
    for (const auto &[What, Change] : Changes) {
        Change();
        EXPECT_GT(Paint(), 0) << "after a change of the " << What;
        EXPECT_EQ(Paint(), 0) << "painted again after a change of the " << What;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, OneBox, ::testing::ValuesIn(kBoxTexts),
                         [](const auto &Info) { return std::string(Info.param.Name); });

} // namespace
