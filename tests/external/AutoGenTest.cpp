// Chart generation from a manager relation, over a recording recordset.

#include <QFontMetrics>

#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "FakeRecordset.h"
#include "TestLookupHost.h"
#include "external/AutoGen.h"
#include "external/LookupRow.h"
#include "platform/PromptsScope.h"
#include "platform/ScriptedPrompts.h"

namespace {

// A default QVariant is invalid and stands for a NULL cell in the fake rows.
const QVariant Null;

// Each test runs against a lookup host whose link maps Name, Mgr and Id as the shown, manager and
// key columns. Prompts go to a scripted recorder, so an unexpected message box shows up in
// Script.Records().
struct AutoGenRun : ::testing::Test {
    TestLookupHost Host;
    ScriptedPrompts Script;
    PromptsScope Use{Script};

    void SetUp() override {
        TExternalLink &L = Host.LinkInUse;
        L.DataSource = "Staff";
        L.TableName = "Staff";
        L.DisplayField1 = "Name";
        L.ReportsToField = "Mgr";
        L.KeyField = "Id";
    }
    // Rows of Name, Mgr, Id, returned in manager, key, name order.
    std::unique_ptr<FakeRecordset> Table(std::vector<QVariantList> Rows) {
        auto T = std::make_unique<FakeRecordset>(QStringList{"Name", "Mgr", "Id"}, std::move(Rows));
        T->SortBy = {"Mgr", "Id", "Name"};
        return T;
    }
    // Builds the pick the way a lookup row with a single shown value would carry it.
    static QString Picked(const QString &Name) { return LookupRow::Compose({Name}, 4); }
};

TEST_F(AutoGenRun, EveryoneBelowThePickedPersonUnderTheirOwnManager) {
    // Mid's people sort before Mid's own manager key, Anna's box comes before Ann's, and Mid
    // has a peer with a subordinate of its own.
    auto T = Table({{"Mid", "P", "M"},
                    {"Peer", "P", "N"},
                    {"PeerKid", "N", "Q1"},
                    {"Anna", "M", "K1"},
                    {"Ann", "M", "K2"},
                    {"Kid", "K2", "K3"},
                    {"Stranger", "X", "S"}});
    ASSERT_TRUE(AutoGen::Run(Host, Picked("Mid")));
    EXPECT_EQ(DescribeTree(Host.Tree, true), "Mid+(Anna Ann+(Kid))");
    EXPECT_EQ(Host.NewCharts, 1);
    EXPECT_EQ(Host.Generated, 1);
    EXPECT_EQ(Host.Tree.Selected(), NodeNamed(Host.Tree, "Kid"));
    EXPECT_TRUE(Script.Records().empty());
    // The first recorded call is the query: rows with a NULL manager are filtered out and the
    // order matches SortBy.
    EXPECT_EQ(T->Calls().value(0),
              "Call Open(\"Select [Name],[Mgr],[Id] FROM Staff where [Mgr] IS NOT NULL  order by "
              "[Mgr],[Id],[Name];\", <object>)");
    // The link has no user or password, so the connection is opened with two empty strings.
    EXPECT_EQ(T->ConnectionCalls(), QStringList{"Call Open(\"Data Source=Staff\", \"\", \"\")"});
}

TEST_F(AutoGenRun, ThePickedRowIsFoundByAllItsShownValues) {
    // Two people share a last name; the picked row's first name tells them apart.
    Host.LinkInUse.DisplayField2 = "First";
    // Both Smiths report to B. Kid's manager "2" is Bo's Id, so Kid lands under Bo only if the
    // pick is matched on both "Smith" and "Bo". The box text joins the shown values with CRLF.
    FakeRecordset T({"Name", "First", "Mgr", "Id"},
                    {{"Smith", "Al", "B", "1"}, {"Smith", "Bo", "B", "2"}, {"Kid", "", "2", "3"}});
    T.SortBy = {"Mgr", "Id", "Name"};
    ASSERT_TRUE(AutoGen::Run(Host, LookupRow::Compose({"Smith", "Bo"}, 4)));
    EXPECT_EQ(DescribeTree(Host.Tree), "Smith\r\nBo(Kid)");
}

TEST_F(AutoGenRun, RefusalsLeaveTheNewChartEmptyWithAMessage) {
    struct Case {
        const char *Name;
        std::vector<QVariantList> Rows;
        const char *Pick;
        const char *Message;
        TMsgDlgType Type;
    };
    // In the circle case, Mid reports to 3 (Bob), Bob to 2 (Ann) and Ann to 1 (Mid). The message
    // names the picked person and the last one on the way back to it.
    const Case Cases[] = {
        {"not in the table",
         {{"Ann", "B", "1"}},
         "Zoe",
         "Sorry - This person does not report to anyone.",
         mtConfirmation},
        {"no manager",
         {{"Top", Null, "1"}, {"Ann", "1", "2"}},
         "Top",
         "Sorry - This person does not report to anyone.",
         mtConfirmation},
        {"a key missing below",
         {{"Mid", "B", "1"}, {"Ann", "1", Null}},
         "Mid",
         "\"Ann\" has no value in the column Id, so nobody can be placed below this "
         "person.\n\nThe chart was not generated.",
         mtError},
        {"keys repeat",
         {{"Mid", "B", "1"}, {"Ann", "1", "7"}, {"Bob", "1", "7"}},
         "Mid",
         "More than one person has the value \"7\" in the column Id, which must be "
         "unique.\n\nThe chart was not generated.",
         mtError},
        {"a circle through the picked person",
         {{"Mid", "3", "1"}, {"Ann", "1", "2"}, {"Bob", "2", "3"}},
         "Mid",
         "The manager relation goes round in a circle: \"Mid\" reports, through the people "
         "below, to \"Bob\".\n\nThe chart was not generated.",
         mtError},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        // A scripted prompt local to each case answers the single message with OK. Its record
        // gives the exact text and dialog type, and Generated is reset so each case counts on its
        // own.
        ScriptedPrompts Local;
        PromptsScope Scope(Local);
        Local.Answer(mrOk);
        auto T = Table(C.Rows);
        Host.Generated = 0;
        EXPECT_FALSE(AutoGen::Run(Host, Picked(C.Pick)));
        EXPECT_EQ(Host.Tree.Count(), 0);
        EXPECT_EQ(Host.Generated, 0);
        ASSERT_EQ(Local.Records().size(), 1u);
        EXPECT_EQ(Local.Records()[0].Text, C.Message);
        EXPECT_EQ(Local.Records()[0].Type, C.Type);
        // Every refusal still closes the recordset as its final call.
        EXPECT_EQ(T->Calls().last(), "Call Close()");
    }
}

TEST_F(AutoGenRun, BoxTextsAndSizes) {
    TExternalLink &L = Host.LinkInUse;
    L.DisplayField2 = "MGR_ID"; // shown: only the third and fourth lines skip code columns
    L.DisplayField3 = "ORG_ID";
    L.DisplayField4 = "Dept";
    L.TableName = "Staff List";
    // Display fields 2 to 4 are MGR_ID, ORG_ID and Dept. Per the comment above, ORG_ID on the
    // third line is left out as a code column while MGR_ID on the second stays. The table name
    // contains a space, so it must be bracketed in the SQL.
    FakeRecordset T({"Name", "MGR_ID", "ORG_ID", "Dept", "Mgr", "Id"},
                    {{"Mid", "B", "X9", "R & D", "B", "1"}, {Null, "1", "X9", "Ops", "1", "2"}});
    T.SortBy = {"Mgr", "Id"};
    ASSERT_TRUE(AutoGen::Run(Host, Picked("Mid")));
    const QFontMetrics M(Host.Font);
    TdxOcNode *Top = Host.Tree.GetFirstNode();
    // Mid's box shows "Mid", "B" and "R && D"; the ampersand is doubled in the stored text.
    EXPECT_EQ(Top->Text(), "Mid\r\nB\r\nR && D");
    // Width is the widest shown line measured in the host's font plus 24, and the measure uses the
    // single "&". Height is 3 lines at 20 pixels over the font height.
    EXPECT_EQ(Top->Width(), std::max({M.horizontalAdvance("Mid"), M.horizontalAdvance("B"),
                                      M.horizontalAdvance("R & D")}) +
                                24);
    EXPECT_EQ(Top->Height(), 3 * M.height() + 20);
    // A person without a name: the text starts with a line break, the height has no name.
    TdxOcNode *Nameless = Top->GetFirstChild();
    // A NULL name yields an empty first line, so the text begins with CRLF. The height counts only
    // the 2 remaining lines.
    EXPECT_EQ(Nameless->Text(), "\r\n1\r\nOps");
    EXPECT_EQ(Nameless->Height(), 2 * M.height() + 20);
    EXPECT_TRUE(T.Calls().value(0).startsWith(
        "Call Open(\"Select [Name],[MGR_ID],[ORG_ID],[Dept],[Mgr],[Id] FROM [Staff List] where"));
}

TEST_F(AutoGenRun, OutlookOnlyStartsANewChart) {
    Host.LinkInUse.DataSource = "Microsoft Outlook";
    auto T = Table({{"Mid", "B", "1"}});
    // An existing chart must be replaced by an empty one for Outlook, and no recordset call is
    // made.
    BuildTree(Host.Tree, nullptr, "Old");
    EXPECT_TRUE(AutoGen::Run(Host, Picked("Mid")));
    EXPECT_EQ(Host.Tree.Count(), 0);
    EXPECT_EQ(Host.Generated, 1);
    EXPECT_TRUE(T->Calls().isEmpty());
}

TEST_F(AutoGenRun, AnEmptyResultGivesAnEmptyChart) {
    // No rows at all is not a refusal: Run succeeds, the chart is empty and no message appears.
    auto T = Table({});
    EXPECT_TRUE(AutoGen::Run(Host, Picked("Mid")));
    EXPECT_EQ(Host.Tree.Count(), 0);
    EXPECT_TRUE(Script.Records().empty());
}

} // namespace
