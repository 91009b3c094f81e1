// The sample charts carried inside the program, and the outlines they are written from.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "app/SampleCharts.h"
#include "chart/model/TdxOcNode.h"
#include "formats/ChartFiles.h"
#include "formats/ChartOutline.h"
#include "platform/PlatformErrors.h"

namespace {

// Nodes counts every box under the root. Levels is the deepest level reached, with top-level boxes
// at 1.
struct Tally {
    int Nodes = 0;
    int Levels = 0;
};

// Counts each child of Node at Level and recurses one level deeper. The root itself is never
// counted, so "A(B(C))" gives 3 nodes and 3 levels.
void Walk(TdxOcNode *Node, int Level, Tally &T) {
    for (int I = 0; I < Node->Count(); ++I) {
        ++T.Nodes;
        T.Levels = std::max(T.Levels, Level);
        Walk(Node->Items(I), Level + 1, T);
    }
}

Tally Count(TdxRankloom &Chart) {
    Tally T;
    Walk(Chart.Root(), 1, T);
    return T;
}

// Lists every box except the root, each parent before its children. A std::function lets the
// lambda call itself.
std::vector<TdxOcNode *> AllNodes(TdxRankloom &Chart) {
    std::vector<TdxOcNode *> Out;
    std::function<void(TdxOcNode *)> Add = [&](TdxOcNode *N) {
        Out.push_back(N);
        for (int I = 0; I < N->Count(); ++I)
            Add(N->Items(I));
    };
    for (int I = 0; I < Chart.Root()->Count(); ++I)
        Add(Chart.Items(I));
    return Out;
}

QByteArray ReadAll(const QString &Path) {
    QFile F(Path);
    // An unreadable file gives an empty array, so a comparison fails instead of throwing.
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

TEST(SampleCharts, ThreeSamplesInMenuOrder) {
    const auto &Samples = SampleCharts();
    ASSERT_EQ(Samples.size(), 3u);
    const char *Captions[] = {"Company", "US Government", "Korvan"};
    for (size_t I = 0; I < Samples.size(); ++I) {
        EXPECT_EQ(Samples[I].Caption, Captions[I]);
        // For example, "Company" becomes the chart "Company (sample)" and the file "Company
        // (sample).org".
        EXPECT_EQ(Samples[I].ChartName, QString(Captions[I]) + " (sample)");
        EXPECT_EQ(Samples[I].FileName(), QString(Captions[I]) + " (sample).org");
    }
}

TEST(SampleCharts, EachLoadsWithItsTreeAndIsWrittenBackByteForByte) {
    struct Case {
        const char *Caption;
        int Nodes;
        int Levels;
    };
    // The expected box count and depth of each sample, as counted by Count.
    const Case Cases[] = {{"Company", 15, 6}, {"US Government", 7, 3}, {"Korvan", 16, 6}};
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Caption);
        const auto &Samples = SampleCharts();
        const auto It = std::find_if(Samples.begin(), Samples.end(),
                                     [&](const SampleChart &S) { return S.Caption == C.Caption; });
        ASSERT_NE(It, Samples.end());
        TdxRankloom Chart;
        Chart.SetItems(It->Bytes);
        ASSERT_EQ(Chart.Root()->Count(), 1);
        const Tally T = Count(Chart);
        EXPECT_EQ(T.Nodes, C.Nodes);
        // The chart's own count must agree with the walk.
        EXPECT_EQ(Chart.Count(), C.Nodes);
        EXPECT_EQ(T.Levels, C.Levels);
        // Writing the loaded tree back must give the embedded bytes exactly.
        EXPECT_EQ(Chart.GetItems(), It->Bytes);
        for (TdxOcNode *N : AllNodes(Chart)) {
            const QByteArray Text = N->Text();
            EXPECT_FALSE(Text.isEmpty());
            // Every LF must belong to a CRLF pair, so no line ends in a bare LF.
            EXPECT_EQ(Text.count('\n'), Text.count("\r\n")) << Text.constData();
            // Once doubled ampersands are removed, none may be left. For example, "R&&D" becomes
            // "RD", which has no '&'.
            EXPECT_EQ(QByteArray(Text).replace("&&", "").count('&'), 0) << Text.constData();
        }
    }
}

TEST(SampleCharts, CompanyHasItsBoxesShapesAndColours) {
    TdxRankloom Chart;
    Chart.SetItems(SampleCharts()[0].Bytes);
    TdxOcNode *Firm = Chart.Items(0);
    EXPECT_EQ(Firm->Width(), 150);
    EXPECT_EQ(Firm->Height(), 70);
    EXPECT_EQ(Firm->Color(), 0xFFFF80u);
    EXPECT_TRUE(Firm->Text().contains("&&"));
    ASSERT_EQ(Firm->Count(), 3);
    for (int I = 0; I < 3; ++I) {
        TdxOcNode *Discipline = Firm->Items(I);
        EXPECT_EQ(Discipline->Shape(), nsRoundRect);
        EXPECT_EQ(Discipline->Width(), 110);
        EXPECT_EQ(Discipline->Height(), 20);
        ASSERT_EQ(Discipline->Count(), 1);
        // The team box is the first child of the discipline's only child.
        TdxOcNode *Team = Discipline->Items(0)->GetFirstChild();
        ASSERT_NE(Team, nullptr);
        EXPECT_EQ(Team->Text(), "Team Members");
        EXPECT_EQ(Team->Shape(), nsEllipse);
        EXPECT_TRUE(Team->GetFirstChild()->Text().contains("\r\n"));
    }
    // The whole sample must have exactly one diamond, and its text is checked.
    int Diamonds = 0;
    for (TdxOcNode *N : AllNodes(Chart))
        if (N->Shape() == nsDiamond) {
            ++Diamonds;
            EXPECT_EQ(N->Text(), "Support Staff");
        }
    EXPECT_EQ(Diamonds, 1);
}

TEST(SampleCharts, UsGovernmentHasThreeBranchesEachOverOneList) {
    TdxRankloom Chart;
    Chart.SetItems(SampleCharts()[1].Bytes);
    TdxOcNode *Top = Chart.Items(0);
    EXPECT_EQ(Top->Text(), "The Constitution");
    ASSERT_EQ(Top->Count(), 3);
    for (int I = 0; I < 3; ++I) {
        TdxOcNode *Branch = Top->Items(I);
        EXPECT_EQ(Branch->Shape(), nsRoundRect);
        EXPECT_EQ(Branch->Width(), 120);
        EXPECT_EQ(Branch->Height(), 35);
        ASSERT_EQ(Branch->Count(), 1);
        // At least two CRLFs means the list has at least three lines.
        EXPECT_GE(Branch->Items(0)->Text().count("\r\n"), 2);
    }
}

TEST(SampleCharts, KorvanHangsFiveSectionsBelowTheAssistant) {
    TdxRankloom Chart;
    Chart.SetItems(SampleCharts()[2].Bytes);
    TdxOcNode *Branch = Chart.Items(0)->GetFirstChild();
    ASSERT_NE(Branch, nullptr);
    ASSERT_EQ(Branch->Count(), 1);
    TdxOcNode *Assistant = Branch->Items(0);
    EXPECT_EQ(Assistant->Align(), naAssistant);
    ASSERT_EQ(Assistant->Count(), 5);
    for (int I = 0; I < 5; ++I) {
        TdxOcNode *Section = Assistant->Items(I);
        EXPECT_EQ(Section->Shape(), nsRoundRect);
        EXPECT_EQ(Section->Color(), 0xFFFF80u);
        int Chain = 0;
        // Follows first children down. Each box on the chain has at most one child.
        for (TdxOcNode *P = Section->GetFirstChild(); P; P = P->GetFirstChild()) {
            ++Chain;
            EXPECT_LE(P->Count(), 1);
            EXPECT_EQ(P->Width(), 97);
            EXPECT_EQ(P->Height(), 70);
            // The line count is the number of CRLFs plus one.
            const qsizetype Lines = P->Text().count("\r\n") + 1;
            EXPECT_TRUE(Lines == 3 || Lines == 4) << P->Text().constData();
        }
        EXPECT_TRUE(Chain == 1 || Chain == 2);
    }
}

TEST(SampleCharts, ChoosingASampleWritesItsFileEveryTime) {
    QTemporaryDir Dir;
    const SampleChart &Company = SampleCharts()[0];
    TdxRankloom Chart;
    const QString Path = OpenSampleChart(Company, Dir.path(), Chart);
    EXPECT_EQ(Path, Dir.filePath("Company (sample).org"));
    EXPECT_EQ(ReadAll(Path), Company.Bytes);
    EXPECT_EQ(Chart.GetItems(), Company.Bytes);
    EXPECT_TRUE(Chart.Items(0)->GetFirstChild()->Expanded());

    BuildTree(Chart, nullptr, "Edited");
    SaveChartFile(Chart, Path);
    // The file on disk is changed first, so the reopen below has something to overwrite.
    ASSERT_NE(ReadAll(Path), Company.Bytes);
    OpenSampleChart(Company, Dir.path(), Chart);
    // Choosing the sample again writes the embedded bytes back over the edit.
    EXPECT_EQ(ReadAll(Path), Company.Bytes);
    EXPECT_EQ(Chart.GetItems(), Company.Bytes);
}

TEST(SampleCharts, AFolderThatCannotBeWrittenLeavesTheChart) {
    QTemporaryDir Dir;
    TdxRankloom Chart;
    BuildTree(Chart, nullptr, "Kept");
    // The target folder does not exist, so writing fails, the error is thrown, and the chart keeps
    // its tree.
    EXPECT_THROW(OpenSampleChart(SampleCharts()[1], Dir.filePath("missing"), Chart),
                 EPlatformError);
    EXPECT_EQ(DescribeTree(Chart), "Kept");
}

TEST(ChartOutline, IndentsTextsAndAttributes) {
    TdxRankloom Chart;
    // Two spaces of indent per level and attributes after "|". "\n" becomes CRLF and "&" is
    // doubled. The comment line and the blank line are skipped, and both CRLF and LF line ends are
    // read.
    LoadChartOutline(Chart, "# comment\r\n"
                            "Boss & Co\\nLine 2 | w=90 h=40 color=0x80FF00 shape=diamond\r\n"
                            "\r\n"
                            "  Ann | align=assistant\n"
                            "  Bob\n"
                            "    Cy | shape=ellipse align=left\n"
                            "Other\n");
    EXPECT_EQ(DescribeTree(Chart), "Boss && Co\r\nLine 2(Ann Bob(Cy)) Other");
    TdxOcNode *Boss = Chart.Items(0);
    EXPECT_EQ(Boss->Text(), "Boss && Co\r\nLine 2");
    EXPECT_EQ(Boss->Width(), 90);
    EXPECT_EQ(Boss->Height(), 40);
    EXPECT_EQ(Boss->Color(), 0x80FF00u);
    EXPECT_EQ(Boss->Shape(), nsDiamond);
    EXPECT_EQ(Boss->Items(0)->Align(), naAssistant);
    // A box with no color attribute has clNoColor.
    EXPECT_EQ(Boss->Items(1)->Color(), clNoColor);
    EXPECT_EQ(Boss->Items(1)->Items(0)->Shape(), nsEllipse);
    EXPECT_EQ(Boss->Items(1)->Items(0)->Align(), naLeft);
}

TEST(ChartOutline, MalformedLinesNameTheLine) {
    struct Case {
        const char *Name;
        const char *Outline;
        const char *Line;
    };
    // Three spaces is not a whole level. Four spaces under a top-level line skips a level. 70000
    // is over the width limit.
    const Case Cases[] = {
        {"odd indent", "A\n   B\n", "line 2"},
        {"skipped level", "A\n    B\n", "line 2"},
        {"unknown attribute", "A | size=3\n", "line 1"},
        {"unknown shape", "A | shape=star\n", "line 1"},
        {"width too large", "A\n  B | w=70000\n", "line 2"},
        {"colour not hex", "A | color=red\n", "line 1"},
        {"attribute without value", "A | w\n", "line 1"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        TdxRankloom Chart;
        try {
            LoadChartOutline(Chart, C.Outline);
            // A load that does not throw fails the case. An exception of any other type leaves the
            // test and fails it too.
            ADD_FAILURE() << "no error";
        } catch (const EConvertError &E) {
            EXPECT_NE(std::string(E.what()).find(C.Line), std::string::npos) << E.what();
        }
    }
}

} // namespace
