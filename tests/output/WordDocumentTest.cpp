// The word-processor export through the program's own word processor: the document it writes,
// read back by our reader and by a real word processor (LibreOffice, converting it to PDF,
// read with poppler).

#include <algorithm>

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "OutputTestSupport.h"
#include "chart/model/TdxOcNode.h"
#include "formats/DocxReader.h"
#include "output/RenderChart.h"
#include "output/WordApplication.h"
#include "output/WordExport.h"
#include "platform/AutomationRegistry.h"
#include "platform/PromptsScope.h"
#include "platform/ScriptedPrompts.h"

namespace {

// The first page's size in points as pdfinfo tells it, rounded to whole points (the word
// processor keeps page sizes in its own units).
QSize PageSize(const QString &Info) {
    static const QRegularExpression Size("Page size:\\s+([\\d.]+) x ([\\d.]+) pts");
    const auto M = Size.match(Info);
    EXPECT_TRUE(M.hasMatch()) << Info.toStdString();
    return {qRound(M.captured(1).toDouble()), qRound(M.captured(2).toDouble())};
}

struct Word {
    QString Text;
    QRectF Box; // points, from the page's top left corner
};

struct WordDocument : ::testing::Test {
    QTemporaryDir Dir;
    TdxOcChart Chart;
    ScriptedPrompts Prompts;
    PromptsScope UsePrompts{Prompts};
    QString Path;
    QStringList Opened;
    bool HandlerInstalled = true;
    AutomationRegistration Registered{"word.application", [this]() -> AutomationRef {
                                          return std::make_shared<WordApplication>(
                                              WordApplication::Output{[this] { return Path; },
                                                                      [this](const QString &P) {
                                                                          Opened << P;
                                                                          return HandlerInstalled;
                                                                      }},
                                              TestPalette());
                                      }};
    WordExportHost Host;

    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Path = Dir.filePath("Sales.org.docx");
        Chart.SetClientSize(QSize(300, 200));
        Chart.SetColor(clWhite);
        // An assistant with a row of its own, every shape, a second line of text.
        BuildTree(Chart, nullptr, "Boss(Help(Ann Bob Carl(Dora)))");
        Chart.FullExpand();
        NodeNamed(Chart, "Help")->SetAlign(naAssistant);
        NodeNamed(Chart, "Ann")->SetShape(nsRoundRect);
        NodeNamed(Chart, "Bob")->SetShape(nsEllipse);
        NodeNamed(Chart, "Carl")->SetShape(nsDiamond);
        NodeNamed(Chart, "Dora")->SetColor(0x0000FFFF); // yellow
        NodeNamed(Chart, "Dora")->SetText("Dora\r\nLund");
        Chart.SetOptions(Chart.Options() | ocRect3D);
        // The chart has been on screen before it is exported: its assistant lines start from
        // where the last paint left the top box.
        RenderChart(Chart, TestPalette());
    }

    // The document as PDF, converted by LibreOffice with a profile of its own.
    QString ToPdf(int GiveUpMs = 120000) {
        const QString Profile = QUrl::fromLocalFile(Dir.filePath("profile")).toString();
        RunTool("soffice",
                {"-env:UserInstallation=" + Profile, "--headless", "--convert-to", "pdf",
                 "--outdir", Dir.path(), Path},
                GiveUpMs);
        const QString Pdf = Dir.filePath("Sales.org.pdf");
        EXPECT_TRUE(QFile::exists(Pdf)) << "LibreOffice made no PDF";
        return Pdf;
    }
    // Every word on the first page with its box, as poppler reads it.
    std::vector<Word> Words(const QString &Pdf) {
        const QString Html = Dir.filePath("words.html");
        RunTool("pdftotext", {"-bbox", "-f", "1", "-l", "1", Pdf, Html});
        QFile F(Html);
        EXPECT_TRUE(F.open(QIODevice::ReadOnly));
        static const QRegularExpression One(
            "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
            "yMax=\"([\\d.]+)\">([^<]*)</word>");
        std::vector<Word> Out;
        for (auto M = One.globalMatch(QString::fromUtf8(F.readAll())); M.hasNext();) {
            const auto W = M.next();
            const double X0 = W.captured(1).toDouble(), Y0 = W.captured(2).toDouble();
            QString Text = W.captured(5);
            Text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
            Text.replace("&apos;", "'").replace("&amp;", "&");
            Out.push_back({Text, QRectF(QPointF(X0, Y0), QPointF(W.captured(3).toDouble(),
                                                                 W.captured(4).toDouble()))});
        }
        return Out;
    }
};

TEST_F(WordDocument, OneDrawingObjectPerBoxLineAndTextAtTheirPlaces) {
    Chart.SetSelected(NodeNamed(Chart, "Ann"));
    Chart.SetFocused(true);
    ExportToWord(Chart, TestPalette(), Host);
    EXPECT_EQ(Opened, QStringList({Path}));
    EXPECT_TRUE(Prompts.Records().empty());

    const DocxReader::Contents Back = DocxReader::Read(Path);
    EXPECT_TRUE(Back.Parts.contains("word/document.xml"));
    const DocxDocument &D = Back.Document;
    EXPECT_EQ(D.PageWidth, 612);
    EXPECT_EQ(D.PageHeight, 792);
    EXPECT_EQ(D.LeftMargin, 0);
    std::map<DocxShape::Kind, int> Count;
    std::map<QString, const DocxShape *> TextOf;
    for (const DocxShape &S : D.Shapes) {
        ++Count[S.What];
        if (S.What == DocxShape::TextBox) TextOf[S.Paragraphs.join('|')] = &S;
    }
    // Six boxes and the title; lines: the spine from Boss and the branch to Help's side, the
    // connectors of Ann, Bob and Carl and Help's line over them, Dora's connector, the line
    // down to her from Carl; the line over her alone has no length and is left out.
    EXPECT_EQ(Count[DocxShape::Rectangle] + Count[DocxShape::RoundRect] +
                  Count[DocxShape::Ellipse] + Count[DocxShape::Diamond],
              6);
    EXPECT_EQ(Count[DocxShape::RoundRect], 1);
    // The focused selection is filled with the highlight the screen shows it in.
    for (const DocxShape &S : D.Shapes)
        if (S.What == DocxShape::RoundRect) {
            EXPECT_EQ(S.Fill, QColor(0, 0, 128));
        }
    EXPECT_EQ(Count[DocxShape::Ellipse], 1);
    EXPECT_EQ(Count[DocxShape::Diamond], 1);
    EXPECT_EQ(Count[DocxShape::TextBox], 7);
    EXPECT_EQ(Count[DocxShape::Line], 8);
    ASSERT_EQ(TextOf.count("<Enter Chart Title Here>"), 1u);
    const DocxShape &Title = *TextOf["<Enter Chart Title Here>"];
    EXPECT_NEAR(Title.Frame.top(), 30, 0.02);
    EXPECT_NEAR(Title.Frame.width(), 612, 0.02);
    EXPECT_TRUE(Title.Bold);
    EXPECT_EQ(Title.FontSize, 10);
    EXPECT_EQ(Title.Alignment, 1);
    ASSERT_EQ(TextOf.count("Dora|Lund"), 1u);
    const DocxShape &Dora = *TextOf["Dora|Lund"];
    EXPECT_EQ(Dora.FontName, "Arial");
    EXPECT_EQ(Dora.FontSize, 8);
    EXPECT_FALSE(Dora.Bold);
    EXPECT_FALSE(Dora.FillVisible);
    EXPECT_FALSE(Dora.LineVisible);
    EXPECT_EQ(Dora.MarginTop, 0);
    // Dora's box lies under her text, filled yellow, with a shadow.
    const auto Box = std::find_if(D.Shapes.begin(), D.Shapes.end(), [&](const DocxShape &S) {
        return S.What == DocxShape::Rectangle && S.Frame.contains(Dora.Frame.topLeft());
    });
    ASSERT_NE(Box, D.Shapes.end());
    EXPECT_EQ(Box->Fill, QColor(Qt::yellow));
    EXPECT_TRUE(Box->Shadow);
}

TEST_F(WordDocument, LibreOfficeShowsEveryTextOnAPageOfTheSizeAsked) {
    ExportToWord(Chart, TestPalette(), Host);
    const QString Pdf = ToPdf();
    const QString Info = RunTool("pdfinfo", {Pdf});
    EXPECT_TRUE(Info.contains(QRegularExpression("Pages:\\s+1\n"))) << Info.toStdString();
    EXPECT_EQ(PageSize(Info), QSize(612, 792));

    const std::vector<Word> Found = Words(Pdf);
    const DocxDocument D = DocxReader::Read(Path).Document;
    std::map<QString, QRectF> At;
    for (const Word &W : Found)
        At[W.Text] = W.Box;
    // Every text is there, once; the title above the chart, then the levels from the top, a
    // row read from left to right.
    EXPECT_EQ(Found.size(), 11u);
    const std::vector<QStringList> Rows{{"<Enter", "Chart", "Title", "Here>"},
                                        {"Boss"},
                                        {"Help"},
                                        {"Ann", "Bob", "Carl"},
                                        {"Dora"},
                                        {"Lund"}};
    for (size_t I = 0; I < Rows.size(); ++I)
        for (qsizetype J = 0; J < Rows[I].size(); ++J) {
            const QString &Name = Rows[I][J];
            ASSERT_EQ(At.count(Name), 1u) << Name.toStdString();
            if (J > 0) {
                EXPECT_LT(At[Rows[I][J - 1]].right(), At[Name].left()) << Name.toStdString();
            }
            if (I > 0) {
                EXPECT_LT(At[Rows[I - 1][0]].center().y(), At[Name].top()) << Name.toStdString();
            }
        }
    // Each word lies inside its text box.
    for (const DocxShape &S : D.Shapes) {
        if (S.What != DocxShape::TextBox) continue;
        const QString First = S.Paragraphs.value(0).section(' ', 0, 0);
        const auto W = std::find_if(Found.begin(), Found.end(),
                                    [&](const Word &F) { return F.Text == First; });
        ASSERT_NE(W, Found.end()) << First.toStdString();
        EXPECT_TRUE(S.Frame.adjusted(-1, -2, 1, 4).contains(W->Box))
            << First.toStdString() << " at " << W->Box.x() << "," << W->Box.y() << " in "
            << S.Frame.x() << "," << S.Frame.y();
    }
}

TEST_F(WordDocument, AWideChartGetsAWidePage) {
    Chart.Clear();
    BuildTree(Chart, nullptr, "A B C D E F G H I J K L M N O");
    ExportToWord(Chart, TestPalette(), Host);
    const QString Info = RunTool("pdfinfo", {ToPdf()});
    const int Width = int((Chart.ChartWidth() / 96.0 + 1) * 72);
    EXPECT_EQ(PageSize(Info), QSize(Width, 612));
}

// A chart wider than the largest page Word takes (22 inches) is drawn smaller to fit it, its
// texts in a smaller font, and the status bar says so; a real word processor then shows every
// box's text. The boxes' texts are words of their own ("T0042"): read in the order the PDF
// draws them, with every space and line break removed, each is found exactly once.
struct WideWordChart {
    const char *Name;
    int Managers, Reports; // under one top box
};

class WordDocumentWide : public WordDocument,
                         public ::testing::WithParamInterface<WideWordChart> {};

TEST_P(WordDocumentWide, IsDrawnSmallerAndWhole) {
    const WideWordChart C = GetParam();
    Chart.Clear();
    QStringList Texts;
    auto Add = [&](TdxOcNode *Parent) {
        Texts << QString("T%1").arg(Texts.size(), 4, 10, QChar('0'));
        TdxOcNode *Node = Chart.AddChild(Parent);
        Node->SetText(Texts.last().toUtf8());
        return Node;
    };
    TdxOcNode *Top = Add(nullptr);
    for (int M = 0; M < C.Managers; ++M) {
        TdxOcNode *Manager = Add(Top);
        for (int R = 0; R < C.Reports; ++R)
            Add(Manager);
    }
    Chart.FullExpand();
    ASSERT_GT(Chart.ChartWidth() / 96.0, 21) << "wider than the largest page";
    QStringList Status;
    Host.SetStatus = [&Status](const QString &Text) { Status << Text; };
    ExportToWord(Chart, TestPalette(), Host);
    const double Scale = WordDrawingScale(Chart.ChartWidth() / 96.0, Chart.ChartHeight() / 96.0);
    ASSERT_LT(Scale, 1);
    ASSERT_FALSE(Status.isEmpty());
    EXPECT_EQ(Status.last(), WordScaledText(Scale));

    const DocxDocument D = DocxReader::Read(Path).Document;
    EXPECT_LE(D.PageWidth, 22 * 72);
    EXPECT_LE(D.PageHeight, 22 * 72);
    int Boxes = 0;
    for (const DocxShape &S : D.Shapes) {
        // Lines are frames with no width or no height.
        EXPECT_TRUE(S.Frame.left() >= 0 && S.Frame.top() >= 0 && S.Frame.right() <= D.PageWidth &&
                    S.Frame.bottom() <= D.PageHeight)
            << S.Frame.x() << "," << S.Frame.y() << " " << S.Frame.width() << " x "
            << S.Frame.height() << " on " << D.PageWidth << " x " << D.PageHeight;
        if (S.What == DocxShape::TextBox && S.Paragraphs.value(0).startsWith('T')) {
            ++Boxes;
            EXPECT_LT(S.FontSize, 8);
        }
    }
    EXPECT_EQ(Boxes, Texts.size());

    // LibreOffice takes minutes over thousands of drawing objects on one page.
    const QString Pdf = ToPdf(20 * 60 * 1000);
    const QString Info = RunTool("pdfinfo", {Pdf});
    EXPECT_TRUE(Info.contains(QRegularExpression("Pages:\\s+1\n"))) << Info.toStdString();
    EXPECT_EQ(PageSize(Info), QSize(qRound(D.PageWidth), qRound(D.PageHeight)));
    QString Drawn = RunTool("pdftotext", {"-raw", Pdf, "-"});
    Drawn.remove(QRegularExpression("\\s"));
    QStringList Missing;
    for (const QString &Text : Texts)
        if (Drawn.count(Text) != 1) Missing << Text;
    EXPECT_TRUE(Missing.isEmpty())
        << Missing.size() << " of " << Texts.size()
        << " texts not shown once: " << Missing.mid(0, 20).join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(WordDocument, WordDocumentWide,
                         ::testing::Values(WideWordChart{"Boxes300", 1, 298},
                                           WideWordChart{"Boxes2000", 20, 99}),
                         [](const auto &Info) { return std::string(Info.param.Name); });

TEST_F(WordDocument, WithoutAHandlerTheUserIsToldWhereTheDocumentIs) {
    HandlerInstalled = false;
    Prompts.Answer(mrOk);
    ExportToWord(Chart, TestPalette(), Host);
    ASSERT_EQ(Prompts.Records().size(), 1u);
    EXPECT_EQ(Prompts.Records()[0].Type, mtInformation);
    EXPECT_TRUE(Prompts.Records()[0].Text.contains(Path));
    EXPECT_TRUE(Prompts.Records()[0].Text.contains("LibreOffice Writer"));
    EXPECT_TRUE(QFile::exists(Path));
}

TEST_F(WordDocument, ADocumentThatCannotBeWrittenSaysWhereAndWhy) {
    Path = Dir.filePath("gone/Sales.org.docx");
    try {
        ExportToWord(Chart, TestPalette(), Host);
        FAIL() << "no failure";
    } catch (const EPlatformError &E) {
        EXPECT_TRUE(QString::fromUtf8(E.what()).contains(Path)) << E.what();
        EXPECT_TRUE(QString::fromUtf8(E.what()).contains("No such file or directory")) << E.what();
    }
    EXPECT_TRUE(Opened.isEmpty());
    EXPECT_EQ(Host.Tag, 0);
}

} // namespace
