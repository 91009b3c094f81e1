/*
 * Checks how SuiteLookupSource chooses its lookup rows and reads them. Choose reads LookupSource
 * from the [General] section of a suite ini. ReadDatabaseRows reads people or firms through an
 * ADODB.Recordset on the Pellwick data source, and ReadRows reads the data files under DataPath.
 * Each path gets its own fixture: a temporary ODBC ini with an SQLite database, a recording
 * automation fake, or .dat files written with SuiteDataFile. Rows are compared as text turned
 * printable by ShowSeparators.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "external/ExternalObjects.h"
#include "external/SuiteLookupSource.h"
#include "formats/SuiteDataFile.h"
#include "platform/AutomationRegistry.h"
#include "platform/SettingsIni.h"
#include "support/PellwickTables.h"
#include "support/RecordingAutomation.h"
#include "support/TempOdbcIni.h"

namespace {

// Collects, in order, every row the reader hands to its AddRow callback.
QStringList Rows(const std::function<void(const SuiteLookupSource::AddRow &)> &Read) {
    QStringList Shown;
    Read([&](const QString &Row) { Shown << ShowSeparators(Row); });
    return Shown;
}

// A suite ini in a temporary folder with the given [General] lines.
class SuiteIni {
public:
    // The ini is written in the constructor, so it exists as soon as the object does; the
    // temporary folder holding it is removed with the object.
    explicit SuiteIni(const QString &General) {
        QFile File(Path());
        EXPECT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(("[General]\n" + General + "\n").toUtf8());
    }
    QString Path() const { return dir_.filePath("vemdo.ini"); }
    QString Folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

} // namespace

TEST(SuiteLookupSource, TheSuiteIniChoosesTheSource) {
    const struct {
        const char *General;
        SuiteLookupSource::Kind Expected;
    } Cases[] = {
        {"", SuiteLookupSource::Kind::Database},
        {"LookupSource=Files", SuiteLookupSource::Kind::DataFiles},
        {"lookupsource= files ", SuiteLookupSource::Kind::DataFiles},
        {"LookupSource=Database", SuiteLookupSource::Kind::Database},
        {"LookupSource=Filesystem", SuiteLookupSource::Kind::Database},
    };
    // Key and value match regardless of case and surrounding blanks; no setting, or any value but
    // Files, even "Filesystem", means Database.
    for (const auto &C : Cases) {
        SuiteIni Ini(C.General);
        EXPECT_EQ(SuiteLookupSource::Choose(SettingsIni(Ini.Path())), C.Expected) << C.General;
    }
}

TEST(SuiteLookupSource, ReadsPeopleAndFirmsFromPellwick) {
    RegisterExternalObjects();
    TempOdbcIni Ini;
    const QString Db = Ini.Folder() + "/pellwick.db";
    RunSqlite(Db, PellwickTables() + PellwickSampleRows());
    Ini.AddSqliteDataSource("Pellwick", Db);
    EXPECT_EQ(Rows([](auto Add) { SuiteLookupSource::ReadDatabaseRows(false, Add); }),
              PellwickPeopleShown());
    EXPECT_EQ(Rows([](auto Add) { SuiteLookupSource::ReadDatabaseRows(true, Add); }),
              PellwickFirmsShown());
}

TEST(SuiteLookupSource, RowsReadBeforeAFailureAreKept) {
    auto Fake = std::make_shared<RecordingAutomation>();
    int Fetched = 0;
    Fake->Answer("State", QVariant(0));
    Fake->Answer("eof", QVariant(false));
    // Each field reports size 1 and value "x", so every row shows as five "x" fields with their
    // separators.
    Fake->Answer("Fields.ActualSize", QVariant(1));
    Fake->Answer("Fields.Value", QVariant(QString("x")));
    // The second MoveNext throws: row one is handed on, the first MoveNext passes, row two is
    // handed on, then the failure comes, so two rows are expected.
    Fake->Answer("MoveNext", [&](const QVariantList &) -> QVariant {
        if (++Fetched == 2) throw EOleError("The network went away.");
        return {};
    });
    // Within this scope, creating ADODB.Recordset returns the fake instead of a real recordset.
    AutomationRegistration Scope("ADODB.Recordset", [Fake] { return Fake; });
    QStringList Shown;
    EXPECT_THROW(SuiteLookupSource::ReadDatabaseRows(
                     false, [&](const QString &Row) { Shown << ShowSeparators(Row); }),
                 EOleError);
    EXPECT_EQ(Shown, QStringList({"x|1x|2x|3x|4x|5", "x|1x|2x|3x|4x|5"}));
    // The recorded Open call shows the people query and the Pellwick data source name.
    EXPECT_TRUE(Fake->Lines().contains("Call Open(\"Select * from Resumes order by LastName\", "
                                       "\"Pellwick\")"))
        << Fake->Lines().join('\n').toStdString();
}

TEST(SuiteLookupSource, ReadsTheDataFilesOfDataPath) {
    QTemporaryDir Data;
    auto WriteFile = [&](const char *Name, const QList<SuiteDataFile::Record> &Records) {
        QFile File(Data.filePath(Name));
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(SuiteDataFile::Write(Records));
    };
    WriteFile("resumes.dat", {{"Smith", "John", "Engineer", "Roads", "Pellwick Ltd"},
                              {"Adams", "", "", "Bridges", ""}});
    WriteFile("consults.dat", {{"Brisk & Tallow", "Architecture", "Tacoma", "2005", ""}});

    // false reads people from resumes.dat and true reads firms from consults.dat, both under
    // DataPath.
    SuiteIni Ini("DataPath=" + Data.path() + "\nLookupSource=Files");
    const SettingsIni Settings(Ini.Path());
    EXPECT_EQ(
        Rows([&](auto Add) { SuiteLookupSource::ReadRows(Settings, false, Add); }),
        QStringList({"Smith|1John|2Engineer|3Roads|4Pellwick Ltd|5", "Adams|1|2|3Bridges|4|5"}));
    EXPECT_EQ(Rows([&](auto Add) { SuiteLookupSource::ReadRows(Settings, true, Add); }),
              QStringList({"Brisk & Tallow|1Architecture|2Tacoma|32005|4|5"}));

    // Without a DataPath there is nothing to read: no rows, and no error.
    SuiteIni NoPath("LookupSource=Files");
    EXPECT_TRUE(Rows([&](auto Add) {
                    SuiteLookupSource::ReadRows(SettingsIni(NoPath.Path()), false, Add);
                }).isEmpty());

    // Here DataPath names a folder without the data files, so reading throws.
    SuiteIni Missing("DataPath=" + Ini.Folder() + "\nLookupSource=Files");
    EXPECT_THROW(SuiteLookupSource::ReadRows(SettingsIni(Missing.Path()), false, [](auto) {}),
                 EPlatformError);
}
