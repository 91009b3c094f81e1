// Saves pictures of the lookup window and the two link dialogs, as a new user sees them with
// the sample staff database, and of the question for the contacts file when the link is
// switched to Outlook, for developers to look at.
// Usage: lookup_shots OUTPUT_FOLDER   (settings and ODBC data sources in a temporary folder)

#include <cstdio>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include "app/MainFormLookup.h"
#include "app/TMainForm.h"
#include "external/ExternalObjects.h"
#include "external/SampleStaffDatabase.h"
#include "external/TfrmDatabaseLogin.h"
#include "external/TfrmExternalLink.h"
#include "external/TfrmLookup.h"
#include "platform/MessagePump.h"

int main(int argc, char *argv[]) {
    QTemporaryDir Home;
    qputenv("XDG_CONFIG_HOME", (Home.path() + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (Home.path() + "/data").toLocal8Bit());
    qputenv("ODBCINI", (Home.path() + "/odbc.ini").toLocal8Bit());
    QApplication App(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: lookup_shots OUTPUT_FOLDER\n");
        return 2;
    }
    const QString Out = argv[1];
    QDir::setCurrent(Home.path());
    RegisterExternalObjects();
    SampleStaffDatabase::EnsureDataSource();
    TMainForm Main(QStringList{});
    Main.show();
    Delay(200);
    Main.OpenLookup();
    TfrmLookup *Lookup = Main.LookupWindow();
    Delay(300);
    Lookup->ListBoxClick(3);
    Delay(200);
    Lookup->grab().save(Out + "/lookup.png");
    Lookup->Hdr->resizeSection(0, 45); // a narrow column cuts its texts
    Delay(100);
    Lookup->grab().save(Out + "/lookup-narrow.png");
    Lookup->resize(150, 80); // snaps back to the smallest size
    Delay(100);
    Lookup->grab().save(Out + "/lookup-small.png");

    TfrmExternalLink Link(Main.LookupSide().Link(), Main.LookupSide(), &Main);
    Link.Reload();
    Link.show();
    Delay(300);
    Link.grab().save(Out + "/external-link.png");

    TfrmDatabaseLogin Login(SampleStaffDatabase::DataSourceName, "pat", &Main);
    Login.edPassword->setText("secret");
    Login.show();
    Delay(200);
    Login.grab().save(Out + "/database-login.png");
    Login.hide();
    Link.hide();

    // Outlook with no contacts file chosen: opening the lookup asks for one. The picture is
    // of the whole screen, to see the question above the lookup window that stays on top.
    TExternalLink &InUse = Main.LookupSide().Link();
    InUse.DataSource = TExternalLink::OutlookSource;
    InUse.DisplayField1 = "LastName";
    InUse.DisplayField2 = "FirstName";
    InUse.DisplayField3 = "JobTitle";
    InUse.DisplayField4.clear();
    Lookup->close();
    Delay(200);
    QTimer::singleShot(800, [&Out] {
        QGuiApplication::primaryScreen()->grabWindow(0).save(Out + "/contacts-file.png");
        if (auto *Dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            Dialog->reject();
    });
    Main.OpenLookup();
    Delay(200);
    return 0;
}
