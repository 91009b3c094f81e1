// Building a chart from an HR staff export: who goes under whom, the boxes' texts and sizes,
// and what becomes of people the file gives no place.

#include <QFile>
#include <QFontMetrics>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "chart/model/TdxOcChart.h"
#include "external/OrgHRCreate.h"
#include "platform/PlatformErrors.h"

namespace {

// Lines "manager,key,name" written as the export writes them.
QByteArray Staff(std::initializer_list<const char *> People) {
    QByteArray Text;
    for (const char *P : People) {
        // Splitting on commas means a helper line cannot put a comma inside a name; value() gives
        // an empty field for any part the line leaves out, so each written line still has five
        // quoted fields.
        const QList<QByteArray> F = QByteArray(P).split(',');
        // The fourth and fifth fields are always empty here, so every box these lines make shows
        // only the name.
        Text +=
            "\"" + F.value(0) + "\",\"" + F.value(1) + "\",\"" + F.value(2) + "\",\"\",\"\"\r\n";
    }
    return Text;
}

} // namespace

TEST(OrgHRCreate, PeopleGoUnderTheirManagersByKey) {
    struct Case {
        const char *Name;
        QByteArray File;
        std::string Tree;
        // This counts only people whose manager could not be found, not those with an empty
        // manager field: Ann and Bob in the second case are at the top yet count zero.
        int PlacedAtTop;
    };
    for (const Case &C : {
             // The expected tree puts Bo before Cy under Boss, although Cy's line comes first in
             // the file.
             Case{"brothers and sisters follow the order of the lines",
                  Staff({"1,3,Cy", ",1,Boss", "1,2,Bo", "2,4,Dee"}), "Boss(Bo(Dee) Cy)", 0},
             Case{"several top people", Staff({",1,Ann", ",2,Bob", "2,3,Cy"}), "Ann Bob(Cy)", 0},
             Case{"the first line's manager stands for the top of a department export",
                  Staff({"0,1,Head", "1,2,Sub", "0,3,Peer"}), "Head(Sub) Peer", 0},
             Case{"unless a person of the file has that key",
                  Staff({"100,1,Head", "1,2,Sub", "100,3,Peer"}), "Head(Sub) Peer", 2},
             Case{"a manager whose line sorts later still takes the person",
                  Staff({",c,Top", "b,p,Pat", "c,b,Max"}), "Top(Max(Pat))", 0},
             Case{"found by key, never by a part of a name",
                  Staff({",1,Anna", ",2,Ann", "2,3,Sub"}), "Anna Ann(Sub)", 0},
             Case{"the first person with a key owns it", Staff({",1,Ann", ",1,Annie", "1,2,Kid"}),
                  "Ann(Kid) Annie", 0},
             Case{"two identical lines give one box", Staff({",1,Ann", ",1,Ann", "1,2,Bo"}),
                  "Ann(Bo)", 0},
             Case{"keys that differ in case are two people",
                  Staff({",K,Boss", ",k,BOSS", "k,r,Rep"}), "Boss BOSS(Rep)", 0},
             Case{"a manager not in the file: at the top after the others, with the branch",
                  Staff({",1,Boss", "7,2,Lost", "1,3,Kid", "2,4,LostKid"}),
                  "Boss(Kid) Lost(LostKid)", 1},
             Case{"a cycle of managers: each of its people at the top, their others below",
                  Staff({",1,Boss", "3,2,A", "2,3,B", "2,4,C"}), "Boss B A(C)", 2},
             Case{"one's own manager", Staff({"5,5,Me", "5,6,Kid"}), "Me(Kid)", 1},
             Case{"the first line's manager is a person of the file", Staff({"A,B,Bob", "Z,A,Ann"}),
                  "Ann(Bob)", 1},
             Case{"an empty key names nobody", Staff({",,Nokey", ",1,Boss", ",2,Other"}),
                  "Nokey Boss Other", 0},
         }) {
        // A fresh chart per case keeps one case's boxes out of the next.
        TdxOcChart Chart;
        const OrgHRResult R = OrgHRCreate(Chart, ReadOrgHRText(C.File));
        EXPECT_EQ(DescribeTree(Chart), C.Tree) << C.Name;
        EXPECT_EQ(R.PlacedAtTop, C.PlacedAtTop) << C.Name;
        // Boxes must equal the chart's count, so every box made is reported, including those
        // placed at the top.
        EXPECT_EQ(R.Boxes, Chart.Count()) << C.Name;
    }
}

TEST(OrgHRCreate, BoxTextsAndSizes) {
    TdxOcChart Chart;
    // The font is set on the chart before import because the box sizes below are measured with it,
    // through M built from the same font.
    QFont Font("Liberation Sans");
    Font.setPixelSize(11);
    Chart.SetFont(Font);
    const QByteArray File = "\"\",\"1\",\"Ann & Bob\",\"Head of R&D\",\"Sales & Marketing\"\n"
                            "\"1\",\"2\",\"Cy\",\"\",\"Nights\"\n"
                            "\"1\",\"3\",\"Dee\",\"\",\"\"\n";
    OrgHRCreate(Chart, ReadOrgHRText(File));
    const QFontMetrics M(Font);
    TdxOcNode *Top = Chart.Items(0);
    // Every "&" is stored doubled, with spaces around it or not, so that the box shows it.
    EXPECT_EQ(Top->Text(), "Ann && Bob\r\nHead of R&&D\r\nSales && Marketing");
    // Width is the widest shown line plus 24: here "Sales & Marketing", measured with a single "&"
    // as it shows, not the doubled stored form.
    EXPECT_EQ(Top->Width(), M.horizontalAdvance("Sales & Marketing") + 24);
    // Height is the number of lines times the font height plus 20: three lines for Ann, two for
    // Cy.
    EXPECT_EQ(Top->Height(), 3 * M.height() + 20);
    TdxOcNode *Cy = Top->Items(0);
    EXPECT_EQ(Cy->Text(), "Cy\r\nNights");
    EXPECT_EQ(Cy->Width(), M.horizontalAdvance("Nights") + 24);
    EXPECT_EQ(Cy->Height(), 2 * M.height() + 20);
    // Dee's fourth and fifth fields are empty, so the box has one line: M.height() + 20.
    EXPECT_EQ(Top->Items(1)->Height(), M.height() + 20);
    // After import the top box is expanded and no box is selected.
    EXPECT_TRUE(Top->Expanded());
    EXPECT_EQ(Chart.Selected(), nullptr);
}

TEST(OrgHRCreate, TheFileIsReadBeforeTheChartIsTouched) {
    TdxOcChart Chart;
    BuildTree(Chart, nullptr, "Kept(Also)");
    QTemporaryDir Dir;
    // The folder is empty, so reading fails and the old tree must still be there.
    EXPECT_THROW(OrgHRCreate(Chart, Dir.filePath("orghr.txt")), EPlatformError);
    EXPECT_EQ(DescribeTree(Chart), "Kept(Also)");

    QFile File(Dir.filePath("OrgHR.TXT"));
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    // The third line is not five quoted fields, so it is skipped and reported by its line number
    // counted from 1, while the two good lines replace the old tree.
    File.write(Staff({",1,Boss", "1,2,Bo"}) + "broken line\r\n");
    File.close();
    const OrgHRResult R = OrgHRCreate(Chart, File.fileName());
    EXPECT_EQ(DescribeTree(Chart), "Boss(Bo)");
    EXPECT_EQ(R.SkippedLines, std::vector<int>{3});
}

// A file that gave nobody fails with the reason, instead of passing an empty chart off as an
// import; the chart stays as it was.
TEST(OrgHRCreate, AFileWithoutAPersonFailsAndSaysWhy) {
    struct Case {
        const char *Name;
        QByteArray File;
        const char *Why;
    };
    for (const Case &C : {
             // A "%1" in an expected text is replaced by the file's path before matching; every
             // text is matched as a part of the error message.
             Case{"empty", "", "The HR file \"%1\" holds no person: it has no lines."},
             Case{"blank lines", "\r\n  \r\n", "holds no person: it has no lines."},
             Case{"a CSV export", "Manager,Key,Name\r\n,1,Ann\r\n1,2,Bo\r\n",
                  "holds no person: none of its 3 lines is five fields in double quotes"},
             Case{"one line with semicolons", "\"\";\"1\";\"Ann\";\"\";\"\"",
                  "holds no person: its one line is not five fields"},
         }) {
        QTemporaryDir Dir;
        QFile File(Dir.filePath("orghr.txt"));
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(C.File);
        File.close();
        TdxOcChart Chart;
        BuildTree(Chart, nullptr, "Kept(Also)");
        try {
            OrgHRCreate(Chart, File.fileName());
            ADD_FAILURE() << C.Name << ": no error";
        } catch (const EPlatformError &E) {
            const QString Why = QString(C.Why).contains("%1") ? QString(C.Why).arg(File.fileName())
                                                              : QString(C.Why);
            EXPECT_TRUE(QString::fromUtf8(E.what()).contains(Why)) << C.Name << ": " << E.what();
        }
        EXPECT_EQ(DescribeTree(Chart), "Kept(Also)") << C.Name;
        // The same bytes through ReadOrgHRText must also throw and leave the chart as it was, so
        // both the file and the in-memory route are held to the rule.
        EXPECT_THROW(OrgHRCreate(Chart, ReadOrgHRText(C.File)), EPlatformError) << C.Name;
        EXPECT_EQ(DescribeTree(Chart), "Kept(Also)") << C.Name;
    }
}

// More reports than a chart file can hold under one box are told at import, naming the
// manager (or the top of the chart); the chart is made all the same.
TEST(OrgHRCreate, TooManyReportsAreToldAtImport) {
    // This is one more than the last block shows importing without a message: 65535 boxes at the
    // top fit.
    constexpr int kMany = 65536;
    QByteArray File = Staff({",1,Ruth Okafor", ",2,Bo Marsh", "2,3,Cy"});
    // All of these name manager 1, so Ruth ends with 65536 direct reports, while Bo keeps only Cy.
    for (int I = 0; I < kMany; ++I)
        File += "\"1\",\"r" + QByteArray::number(I) + "\",\"R\",\"\",\"\"\n";
    TdxOcChart Chart;
    OrgHRResult R = OrgHRCreate(Chart, ReadOrgHRText(File));
    // Only Ruth is told of: the top holds two boxes and Bo one report.
    ASSERT_EQ(R.TooManyChildren.size(), 1);
    EXPECT_TRUE(R.TooManyChildren[0].startsWith("\"Ruth Okafor\" has 65536 direct reports: "))
        << R.TooManyChildren[0].toStdString();
    EXPECT_TRUE(R.TooManyChildren[0].contains("cannot be saved"));
    EXPECT_EQ(Chart.Count(), kMany + 3);
    EXPECT_EQ(Chart.Items(0)->Count(), kMany);
    EXPECT_EQ(Chart.Items(1)->Text(), "Bo Marsh");
    EXPECT_EQ(Chart.Items(1)->Count(), 1);
    try {
        // Import only warns, but GetItems refuses with EWriteError naming the same box, so the
        // chart cannot be saved in this state.
        Chart.GetItems();
        ADD_FAILURE() << "saved";
    } catch (const EWriteError &E) {
        EXPECT_TRUE(std::string(E.what()).starts_with("The box \"Ruth Okafor\" has 65536"))
            << E.what();
    }

    // The same number of people at the top of the chart.
    File.clear();
    for (int I = 0; I < kMany; ++I)
        File += "\"\",\"t" + QByteArray::number(I) + "\",\"T\",\"\",\"\"\n";
    // This import replaces Ruth's tree; the count right after holds only the new people.
    R = OrgHRCreate(Chart, ReadOrgHRText(File));
    ASSERT_EQ(R.TooManyChildren.size(), 1);
    EXPECT_TRUE(R.TooManyChildren[0].startsWith("65536 people are at the top of the chart: "))
        << R.TooManyChildren[0].toStdString();
    EXPECT_EQ(Chart.Count(), kMany);
    try {
        Chart.GetItems();
        ADD_FAILURE() << "saved";
    } catch (const EWriteError &E) {
        EXPECT_TRUE(std::string(E.what()).starts_with("The chart has 65536 boxes at the top"))
            << E.what();
    }

    // One fewer fits and is told nothing.
    File.chop(File.size() - File.lastIndexOf("\"\",\"t"));
    EXPECT_TRUE(OrgHRCreate(Chart, ReadOrgHRText(File)).TooManyChildren.isEmpty());
    EXPECT_EQ(Chart.Count(), kMany - 1);
}

TEST(OrgHRCreate, AChainTenThousandDeep) {
    // Each person Pn reports to P(n-1), so the tree is one branch of 10000 boxes.
    QByteArray File = Staff({",0,P0"});
    for (int I = 1; I < 10000; ++I)
        File += "\"" + QByteArray::number(I - 1) + "\",\"" + QByteArray::number(I) + "\",\"P" +
                QByteArray::number(I) + "\",\"\",\"\"\n";
    TdxOcChart Chart;
    OrgHRCreate(Chart, ReadOrgHRText(File));
    ASSERT_EQ(Chart.Count(), 10000);
    TdxOcNode *N = Chart.GetFirstNode();
    int Depth = 0;
    // Every box on the way down must be expanded; Depth counts steps, so the last of 10000 boxes
    // is 9999 steps down.
    while (N->HasChildren()) {
        EXPECT_TRUE(N->Expanded());
        N = N->GetFirstChild();
        ++Depth;
    }
    EXPECT_EQ(Depth, 9999);
    EXPECT_EQ(N->Text(), "P9999");
}

TEST(OrgHRCreate, CommandLineAndMessages) {
    struct Case {
        QStringList Args;
        bool Import;
    };
    for (const Case &C : {
             // As the cases expect, a single argument whose name holds "orghr.txt" in any case
             // imports, even inside a longer name; a second argument, another name or no argument
             // does not.
             Case{{"/data/orghr.txt"}, true},
             Case{{"C:/Data/OrgHR.TXT"}, true},
             Case{{"staff-orghr.txt.bak"}, true},
             Case{{"N"}, false},
             Case{{"orghr.txt", "secret"}, false},
             Case{{"plan.org"}, false},
             Case{{}, false},
         })
        EXPECT_EQ(IsOrgHRArgument(C.Args), C.Import) << C.Args.join(' ').toStdString();

    EXPECT_EQ(OrgHRSkippedMessage({}), "");
    EXPECT_EQ(OrgHRSkippedMessage({7}), "Line 7 of the HR file was skipped: a line needs five "
                                        "fields in double quotes separated by \",\".");
    std::vector<int> Many;
    // 25 line numbers, 2 to 50: the message lists the first 20, up to 40, then counts the other 5.
    for (int I = 1; I <= 25; ++I)
        Many.push_back(I * 2);
    const QString Long = OrgHRSkippedMessage(Many);
    EXPECT_TRUE(Long.startsWith("Lines 2, 4, 6,")) << Long.toStdString();
    EXPECT_TRUE(Long.contains(", 40 and 5 more of the HR file were skipped:"))
        << Long.toStdString();
    EXPECT_EQ(OrgHRDroppedText(0), "");
    // Singular and plural wording differ, and zero gives an empty text so nothing is shown.
    EXPECT_EQ(OrgHRDroppedText(1),
              "1 line of the HR file was dropped: it repeats an earlier line.");
    EXPECT_EQ(OrgHRDroppedText(2),
              "2 lines of the HR file were dropped: they repeat earlier lines.");
    EXPECT_EQ(OrgHRPlacedAtTopText(0), "");
    EXPECT_TRUE(OrgHRPlacedAtTopText(3).startsWith("3 people were placed at the top"));
}
