// Starting the program with an HR staff export: the splash line, the chart built after the
// settings, and what the user is told about people and lines that did not fit.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "TempXdgFolders.h"
#include "app/TMainForm.h"
#include "app/TfrmLogo.h"
#include "platform/PromptsScope.h"
#include "platform/ScriptedPrompts.h"

namespace {

// Each test runs with the temporary XDG folders as its current directory. Every dialog goes to
// Script, which answers from its queue and records what was asked. Use is declared after Script,
// so it is built after it and removed before it.
struct HRImport : ::testing::Test {
    TempXdgFolders Xdg;
    // Captured when the fixture is constructed, before SetUp changes directory, so TearDown can
    // restore it.
    QString OldCurrent = QDir::currentPath();
    ScriptedPrompts Script;
    PromptsScope Use{Script};

    void SetUp() override { QDir::setCurrent(Xdg.Root()); }
    void TearDown() override { QDir::setCurrent(OldCurrent); }

    // Creates the parent folders, writes the bytes and returns the full name. The file is closed
    // when File goes out of scope, before the form reads it.
    QString Write(const QString &Relative, const QByteArray &Bytes) {
        const QString Name = Xdg.Root() + "/" + Relative;
        QDir().mkpath(QFileInfo(Name).path());
        QFile File(Name);
        EXPECT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Bytes);
        return Name;
    }
};

// Each record has five quoted fields: the manager's key, the person's key, the name, and two empty
// fields. Boss has key 1 and no manager, and Bo and Cy both report to 1.
const QByteArray kStaff = "\"\",\"1\",\"Boss\",\"\",\"\"\r\n"
                          "\"1\",\"2\",\"Bo\",\"\",\"\"\r\n"
                          "\"1\",\"3\",\"Cy\",\"\",\"\"\r\n";

} // namespace

TEST(HRImportSplash, TheSplashLineFollowsTheCommandLine) {
    struct Case {
        QStringList Args;
        const char *Line;
    };
    // Of these four command lines, only the one whose single argument is the path ending
    // "OrgHR.TXT" shows a splash line. A chart name, "N", or "orghr.txt" followed by a password
    // show none.
    for (const Case &C : {Case{{"/Data/OrgHR.TXT"}, "e-Vexlor Enabled"}, Case{{"N"}, ""},
                          Case{{"plan.org"}, ""}, Case{{"orghr.txt", "pw"}, ""}}) {
        TfrmLogo Logo;
        Logo.ShowArguments(C.Args);
        EXPECT_EQ(Logo.lbleVexlor->text(), C.Line) << C.Args.join(' ').toStdString();
    }
}

TEST_F(HRImport, AnExportNamedWithCapitalsIsOpenedUnderItsOwnName) {
    // A chart whose name is part of the file's path: the import must not take its name.
    Write("Rankloom/Data.org", "");
    const QString File = Write("Data/OrgHR.TXT", kStaff);
    TMainForm Form({File});
    // An import is not yet saved: nothing is selected, the chart counts as modified, and no dialog
    // or status message appears.
    EXPECT_EQ(DescribeTree(*Form.Tree, true), "Boss+(Bo Cy)");
    EXPECT_EQ(Form.Tree->Selected(), nullptr);
    EXPECT_TRUE(Form.Modified());
    EXPECT_EQ(Form.ChartList()->currentIndex(), 0);
    EXPECT_EQ(Form.statusBar()->currentMessage(), "");
    EXPECT_TRUE(Script.Records().empty()) << Script.Texts().join('|').toStdString();
}

TEST_F(HRImport, AMissingFileIsReportedAndTheChartStaysEmpty) {
    Write("Data/OrgHR.TXT", kStaff);
    Script.Answer(mrOk);
    // On a file system that tells case apart, this path names no file. One error prompt is
    // expected, answered by the queued mrOk, and the chart stays empty and unmodified.
    TMainForm Form({Xdg.Root() + "/Data/orghr.txt"}); // not the file's name on this system
    ASSERT_EQ(Script.Records().size(), 1u);
    EXPECT_EQ(Script.Records()[0].Type, mtError);
    EXPECT_TRUE(Script.Texts()[0].startsWith("Cannot open file"))
        << Script.Texts()[0].toStdString();
    EXPECT_EQ(Form.Tree->Count(), 0);
    EXPECT_FALSE(Form.Modified());
}

TEST_F(HRImport, PeopleWithoutAPlaceAndBrokenLinesAreReported) {
    const QString File = Write("staff-orghr.txt", kStaff + "\"9\",\"4\",\"Lost\",\"\",\"\"\r\n"
                                                           "Dee;Cy\r\n");
    Script.Answer(mrOk);
    TMainForm Form({File});
    EXPECT_EQ(DescribeTree(*Form.Tree), "Boss(Bo Cy) Lost");
    EXPECT_EQ(Form.statusBar()->currentMessage(),
              "1 person was placed at the top: the manager is not in the file or is in a cycle "
              "of managers.");
    ASSERT_EQ(Script.Records().size(), 1u);
    EXPECT_EQ(Script.Records()[0].Type, mtWarning);
    EXPECT_TRUE(Script.Texts()[0].startsWith("Line 5 of the HR file was skipped"));
    EXPECT_TRUE(Form.Modified());
}

// A file that gave nobody is an error, not an empty chart; repeated lines are counted, and
// lines that differ only in case are different people.
TEST_F(HRImport, WhatTheFileGaveIsToldAsItIs) {
    {
        // A header and one comma-separated line give no person. The error quotes the path and the
        // line count of 2, and no chart is built.
        const QString Csv = Write("csv-orghr.txt", "Manager,Key,Name\r\n,1,Ann\r\n");
        Script.Answer(mrOk);
        TMainForm Form({Csv});
        ASSERT_EQ(Script.Records().size(), 1u);
        EXPECT_EQ(Script.Records()[0].Type, mtError);
        EXPECT_TRUE(Script.Texts()[0].startsWith("The HR file \"" + Csv +
                                                 "\" holds no person: none of its 2 lines"))
            << Script.Texts()[0].toStdString();
        EXPECT_EQ(Form.Tree->Count(), 0);
        EXPECT_FALSE(Form.Modified());
    }
    {
        // Keys "K" and "k" are different people, so Rep goes under BOSS. The fourth line repeats
        // the first exactly and is dropped, with only a status message.
        const QString File = Write("case-orghr.txt", "\"\",\"K\",\"Boss\",\"\",\"\"\r\n"
                                                     "\"\",\"k\",\"BOSS\",\"\",\"\"\r\n"
                                                     "\"k\",\"r\",\"Rep\",\"\",\"\"\r\n"
                                                     "\"\",\"K\",\"Boss\",\"\",\"\"\r\n");
        TMainForm Form({File});
        EXPECT_EQ(DescribeTree(*Form.Tree), "Boss BOSS(Rep)");
        EXPECT_EQ(Form.statusBar()->currentMessage(),
                  "1 line of the HR file was dropped: it repeats an earlier line.");
        // Script lives for the whole test, so this count of 1 is the error from the first block.
        // Dropping the repeated line asked nothing.
        EXPECT_EQ(Script.Records().size(), 1u) << Script.Texts().join('|').toStdString();
    }
    {
        // More reports than a chart file holds under one box: told at once, naming the
        // manager; the chart is there to print and export.
        QByteArray Many = "\"\",\"1\",\"Ruth Okafor\",\"\",\"\"\n";
        // 65536 reports plus the head make 65537 boxes. These lines end in "\n" alone and are
        // still read.
        for (int I = 0; I < 65536; ++I)
            Many += "\"1\",\"r" + QByteArray::number(I) + "\",\"R\",\"\",\"\"\n";
        Script.Answer(mrOk);
        TMainForm Form({Write("many-orghr.txt", Many)});
        EXPECT_EQ(Form.Tree->Count(), 65537);
        // Record 0 is again the first block's error, so the oversized file added exactly one
        // warning, at index 1, that starts with the head's quoted name and the count.
        ASSERT_EQ(Script.Records().size(), 2u);
        EXPECT_EQ(Script.Records()[1].Type, mtWarning);
        EXPECT_TRUE(Script.Texts()[1].startsWith("\"Ruth Okafor\" has 65536 direct reports"))
            << Script.Texts()[1].toStdString();
    }
}

TEST_F(HRImport, AWideOrganisationOpensWithItsHeadInTheMiddle) {
    QByteArray Staff = "\"\",\"1\",\"Head\",\"\",\"\"\r\n";
    for (int I = 2; I < 40; ++I)
        Staff += "\"1\",\"" + QByteArray::number(I) + "\",\"Person " + QByteArray::number(I) +
                 "\",\"\",\"\"\r\n";
    TMainForm Form({Write("orghr.txt", Staff)});
    Form.show();
    // Showing the window and waiting 50 ms lets the chart be laid out and scrolled before its box
    // is measured.
    QTest::qWait(50);
    const TRect Box = Form.Tree->NodeRect(Form.Tree->GetFirstNode());
    // The chart is checked to be more than twice the view's width, so centring on the head means
    // the view was scrolled and is not a chart that fits.
    ASSERT_GT(Form.Tree->ChartWidth(), 2 * Form.Tree->ClientSize().width());
    EXPECT_NEAR((Box.Left + Box.Right) / 2, Form.Tree->ClientSize().width() / 2, 2);
}
