// The suite's database on a PostgreSQL server: the tables Resumes and Firms read by the lookup
// window in suite mode, through the server's ODBC driver, under the data source "Pellwick",
// which keeps the login as a suite installation's data source does.

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>

#include <gtest/gtest.h>

#include "TempXdgFolders.h"
#include "app/TMainForm.h"
#include "app/TMainFormActions.h"
#include "chart/widget/TdxRankloom.h"
#include "external/ExternalObjects.h"
#include "external/TfrmLookup.h"
#include "platform/PromptsScope.h"
#include "platform/ScriptedPrompts.h"
#include "support/PellwickTables.h"
#include "support/TempOdbcIni.h"
#include "support/TestPostgres.h"

namespace {

struct SuiteDatabaseOnPostgres : ::testing::Test {
    TempXdgFolders Xdg;
    TempOdbcIni Odbc;
    QString OldCurrent = QDir::currentPath();
    ScriptedPrompts Script;
    PromptsScope Use{Script};
    TestPostgres &Pg = TestPostgres::Shared();
    std::unique_ptr<TMainForm> Form;

    void SetUp() override {
        RegisterExternalObjects();
        QDir::setCurrent(Xdg.Root());
        ASSERT_TRUE(Pg.IsRunning()) << Pg.Error().toStdString();
        ASSERT_TRUE(Pg.Execute("DROP TABLE IF EXISTS Resumes, Firms;" +
                               (PellwickTables() + PellwickSampleRows()).join(';')));
        QFile Ini(Xdg.ConfigHome() + "/vemdo.ini");
        ASSERT_TRUE(Ini.open(QIODevice::WriteOnly));
        Ini.write("[General]\nFormPath=/forms\n");
        Ini.close();
        Form = std::make_unique<TMainForm>(QStringList{});
        ASSERT_TRUE(Form->windowTitle().startsWith("Vemdo"));
    }
    void TearDown() override {
        Form.reset();
        QDir::setCurrent(OldCurrent);
    }
    QStringList Shown() const {
        QStringList Rows;
        if (TfrmLookup *W = Form->LookupWindow())
            for (int I = 0; I < W->RowCount(); ++I)
                Rows << ShowSeparators(W->Row(I));
        return Rows;
    }
    // The close box: the window is freed, so the next lookup makes and fills a new one.
    void CloseWindow() {
        ASSERT_NE(Form->LookupWindow(), nullptr);
        Form->LookupWindow()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(Form->LookupWindow(), nullptr);
    }
};

} // namespace

TEST_F(SuiteDatabaseOnPostgres, ResumesAndFirmsLookupShowTheServersRows) {
    Pg.AddDataSourceWithLogin(Odbc, "Pellwick");
    Form->Actions().ResumesLookup->trigger();
    EXPECT_EQ(Shown(), PellwickPeopleShown()) << Script.Texts().join('\n').toStdString();
    CloseWindow();

    // "Firms Lookup" is offered in the chart's context menu.
    emit Form->Tree->customContextMenuRequested(QPoint(5, 5));
    Form->ContextMenu()->hide();
    ASSERT_TRUE(Form->Actions().ExternalLookup->isEnabled());
    EXPECT_EQ(Form->Actions().ExternalLookup->text(), "Firms Lookup");
    Form->Actions().ExternalLookup->trigger();
    EXPECT_EQ(Shown(), PellwickFirmsShown()) << Script.Texts().join('\n').toStdString();
    EXPECT_TRUE(Script.Records().empty());
}

// A data source whose stored login the server refuses: the server's own words reach the user,
// and the window is open with an empty list.
TEST_F(SuiteDatabaseOnPostgres, ARefusedLoginIsReportedWithTheServersMessage) {
    Odbc.AddDataSource("Pellwick", {{"Driver", "PostgreSQL Unicode"},
                                    {"Servername", "127.0.0.1"},
                                    {"Port", QString::number(Pg.Port())},
                                    {"Database", "postgres"},
                                    {"Username", TestPostgres::User},
                                    {"Password", "not the password"}});
    Script.Answer(mrOk);
    Form->Actions().ResumesLookup->trigger();
    ASSERT_EQ(Script.Records().size(), 1u);
    EXPECT_EQ(Script.Records()[0].Type, mtError);
    EXPECT_TRUE(Script.Records()[0].Text.contains("password authentication failed"))
        << Script.Records()[0].Text.toStdString();
    ASSERT_NE(Form->LookupWindow(), nullptr);
    EXPECT_EQ(Form->LookupWindow()->RowCount(), 0);
}
