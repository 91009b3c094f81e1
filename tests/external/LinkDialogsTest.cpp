// The "External Database Link" and "Database Login" dialogs, with the ODBC catalogue
// replaced by small lists.

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "TempXdgFolders.h"
#include "TestLookupHost.h"
#include "external/TfrmDatabaseLogin.h"
#include "external/TfrmExternalLink.h"
#include "platform/PlatformErrors.h"
#include "platform/PromptsScope.h"
#include "platform/ScriptedPrompts.h"
#include "platform/UserSettings.h"

namespace {

// Lists a combo box's entries in order, blank entries included.
QStringList Items(const QComboBox *Box) {
    QStringList Out;
    for (int I = 0; I < Box->count(); ++I)
        Out << Box->itemText(I);
    return Out;
}

TEST(DatabaseLogin, AsksForUserAndPasswordBehindStars) {
    // The arguments are the data source shown in lblDatabase and the user name that pre-fills the
    // edit.
    TfrmDatabaseLogin Dialog("Staff", "pat");
    EXPECT_EQ(Dialog.windowTitle(), "Database Login");
    EXPECT_EQ(Dialog.lblDatabase->text(), "Staff");
    EXPECT_EQ(Dialog.edUserName->text(), "pat");
    EXPECT_EQ(Dialog.edPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Dialog.btnOK->text(), "&OK");
    EXPECT_EQ(Dialog.btnCancel->text(), "Cancel");

    // Execute runs the dialog modally, so a zero timer fires inside its event loop to fill both
    // edits and press OK or Cancel. User and Password are in-out: they take the typed values only
    // on OK and keep "pat" and "old" on Cancel.
    for (bool Ok : {true, false}) {
        QString User = "pat", Password = "old";
        QTimer::singleShot(0, [Ok] {
            auto *Shown = qobject_cast<TfrmDatabaseLogin *>(QApplication::activeModalWidget());
            // An ASSERT inside the lambda only returns from the lambda, not from the test.
            ASSERT_NE(Shown, nullptr);
            Shown->edUserName->setText("kim");
            Shown->edPassword->setText("s3cret");
            (Ok ? Shown->btnOK : Shown->btnCancel)->click();
        });
        EXPECT_EQ(TfrmDatabaseLogin::Execute("Staff", User, Password), Ok);
        EXPECT_EQ(User, Ok ? "kim" : "pat");
        EXPECT_EQ(Password, Ok ? "s3cret" : "old");
    }
}

struct ExternalLinkDialog : ::testing::Test {
    TempXdgFolders Xdg;
    ScriptedPrompts Script;
    PromptsScope Use{Script};
    TestLookupHost Host;
    // Each positive count makes one table listing fail with an authentication error while the link
    // has no user name.
    int Refusals = 0; // the next catalogue reads refused for the login
    std::unique_ptr<TfrmExternalLink> Dialog;

    void SetUp() override {
        TExternalLink &L = Host.LinkInUse;
        L.DataSource = "Staff";
        L.TableName = "People";
        L.DisplayField1 = "Last";
        L.DisplayField2 = "First";
        L.ReportsToField = "Boss";
        L.KeyField = "Id";
        L.Password = "s3cret";
        // The dialog edits a copy of the host's link, and its catalogue hooks are replaced before
        // any Reload, so no ODBC driver is queried.
        Dialog = std::make_unique<TfrmExternalLink>(L, Host);
        Dialog->ListDataSources = [] { return QStringList{"Other", "Staff"}; };
        Dialog->ListTables = [this](const TExternalLink &L) {
            // The throw needs both a pending refusal and an empty user name, so a retry after a
            // login has set a user always succeeds.
            if (Refusals > 0 && L.UserName.isEmpty()) {
                --Refusals;
                throw EPlatformError("FATAL: password authentication failed for user \"root\"");
            }
            // Only the Staff source has tables; any other source lists none.
            return L.DataSource == "Staff" ? QStringList{"People", "Staff List"} : QStringList{};
        };
        Dialog->ListColumns = [](const TExternalLink &, const QString &Table) {
            // People's columns match the link, and any other table gets Name, Mgr and Key, so
            // switching tables visibly refills the column boxes.
            return Table == "People" ? QStringList{"Last", "First", "Boss", "Id"}
                                     : QStringList{"Name", "Mgr", "Key"};
        };
        // Quote characters come from the source, here double quotes, and end up in the stored link
        // and its SQL texts.
        Dialog->ListQuotes = [](const TExternalLink &) {
            return std::pair<QString, QString>{"\"", "\""};
        };
    }
};

TEST_F(ExternalLinkDialog, ShowsTheLinkAndStoresTheChoiceWithoutThePassword) {
    Dialog->Reload();
    EXPECT_EQ(Dialog->windowTitle(), "External Database Link");
    // "Microsoft Outlook" is appended after the ODBC sources. Each column box begins with an empty
    // entry meaning no column.
    EXPECT_EQ(Items(Dialog->cbDataSource), (QStringList{"Other", "Staff", "Microsoft Outlook"}));
    EXPECT_EQ(Dialog->cbDataSource->currentText(), "Staff");
    EXPECT_EQ(Items(Dialog->cbTable), (QStringList{"People", "Staff List"}));
    EXPECT_EQ(Items(Dialog->cbFields[0]), (QStringList{"", "Last", "First", "Boss", "Id"}));
    // After loading, the dialog's choice equals the host's link, so opening and accepting without
    // changes alters nothing.
    EXPECT_EQ(Dialog->Chosen(), Host.LinkInUse);

    Dialog->cbTable->setCurrentText("Staff List");
    // Changing the table refills the key box with that table's columns.
    EXPECT_EQ(Items(Dialog->cbKey), (QStringList{"", "Name", "Mgr", "Key"}));
    Dialog->cbFields[0]->setCurrentText("Name");
    Dialog->cbReportsTo->setCurrentText("Mgr");
    Dialog->cbKey->setCurrentText("Key");
    ASSERT_TRUE(Dialog->Save());
    const TExternalLink &L = Host.LinkInUse;
    EXPECT_EQ(L.TableName, "Staff List");
    // Column and table names are wrapped in the quotes reported by ListQuotes.
    EXPECT_EQ(L.DisplayColumnList(), "\"Name\"");
    EXPECT_EQ(L.TableText(), "\"Staff List\"");
    EXPECT_EQ(L.Password, "s3cret"); // kept for this run

    // A fresh link loaded from the user settings has everything but the password, and the settings
    // file never contains the password text.
    TExternalLink Stored;
    Stored.Load();
    EXPECT_EQ(Stored.TableName, "Staff List");
    EXPECT_EQ(Stored.KeyField, "Key");
    EXPECT_EQ(Stored.OpenQuote, "\"");
    EXPECT_TRUE(Stored.Password.isEmpty());
    QFile Settings(UserSettings::FilePath());
    ASSERT_TRUE(Settings.open(QIODevice::ReadOnly));
    EXPECT_FALSE(Settings.readAll().contains("s3cret"));
}

TEST_F(ExternalLinkDialog, ARefusedSourceAsksForTheLogin) {
    Host.LinkInUse.Password.clear();
    // The first listing is refused, so the dialog asks the host for a login on Staff, stores the
    // returned user in the link and lists again with success.
    Refusals = 1;
    Host.Logins = {{"kim", "pw"}};
    Dialog->Reload();
    EXPECT_EQ(Host.LoginAskedFor, QStringList{"Staff"});
    EXPECT_EQ(Host.LinkInUse.UserName, "kim");
    EXPECT_EQ(Items(Dialog->cbTable), (QStringList{"People", "Staff List"}));
    // Cancelled: the dialog says why the tables are missing.
    Host.LinkInUse.UserName.clear();
    Refusals = 1;
    Dialog->Reload();
    EXPECT_TRUE(Dialog->cbTable->count() <= 1);
    EXPECT_TRUE(Dialog->lblStatus->text().contains("password authentication failed"));
}

TEST_F(ExternalLinkDialog, OutlookOffersTheContactProperties) {
    Dialog->Reload();
    // For Outlook there is no table or key to choose. The first column box offers 13 entries, and
    // the saved link is an Outlook link without a manager hierarchy.
    Dialog->cbDataSource->setCurrentText("Microsoft Outlook");
    EXPECT_FALSE(Dialog->cbTable->isEnabled());
    EXPECT_FALSE(Dialog->cbKey->isEnabled());
    EXPECT_EQ(Dialog->cbFields[0]->count(), 13);
    Dialog->cbFields[0]->setCurrentText("LastName");
    ASSERT_TRUE(Dialog->Save());
    EXPECT_TRUE(Host.LinkInUse.IsOutlook());
    EXPECT_FALSE(Host.LinkInUse.HasHierarchy());
}

TEST_F(ExternalLinkDialog, NothingToShowIsNotSaved) {
    Dialog->Reload();
    // Index 0 is the empty entry, so there is no column to show. Save refuses with a single
    // message, answered here with OK, and nothing is written to the settings.
    Dialog->cbFields[0]->setCurrentIndex(0);
    Script.Answer(mrOk);
    EXPECT_FALSE(Dialog->Save());
    EXPECT_EQ(Script.Texts(),
              QStringList{"Choose a data source, a table and the first column to show."});
    EXPECT_FALSE(UserSettings().Contains("ExternalLink/DataSource"));
}

} // namespace
