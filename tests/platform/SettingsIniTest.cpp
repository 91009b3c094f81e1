/*
 * Tests that SettingsIni reads an ini file from the XDG config folder that TempXdgFolders sets up
 * for each test. It should return the caller's default for a missing file, section or key, and
 * match section and key names regardless of case. It counts as suite mode only when [General]
 * holds a non-empty FormPath. Each file is written before its SettingsIni is constructed.
 */
#include <QFile>

#include <gtest/gtest.h>

#include "TempXdgFolders.h"
#include "platform/SettingsIni.h"

namespace {
// Opening WriteOnly truncates any earlier file. ASSERT_TRUE in a void helper only returns from the
// helper, so the calling test goes on after a failed open.
void WriteIni(const QString &Path, const QByteArray &Content) {
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(Content);
}
} // namespace

TEST(SettingsIni, MissingFileReadsEmptyAndIsNoSuite) {
    TempXdgFolders Folders;
    const SettingsIni Ini;
    // The default file is vemdo.ini directly in the config home, with no subfolder.
    EXPECT_EQ(SettingsIni::DefaultFilePath(), Folders.ConfigHome() + "/vemdo.ini");
    // With no default given, a missing key reads as the empty string.
    EXPECT_EQ(Ini.ReadString("General", "FormPath"), "");
    EXPECT_EQ(Ini.ReadString("General", "DataPath", "none"), "none");
    EXPECT_FALSE(Ini.SuiteMode());
}

TEST(SettingsIni, ReadsTheSuiteFolders) {
    TempXdgFolders Folders;
    // Values keep their inner blanks and commas, and "Empty=" must read as "" rather than as the
    // caller's default.
    WriteIni(SettingsIni::DefaultFilePath(), "[General]\n"
                                             "FormPath=/opt/vemdo/forms\n"
                                             "DataPath=/srv/vemdo data\n"
                                             "Empty=\n"
                                             "Listed=Smith, Jones\n"
                                             "[Printing]\n"
                                             "Copies=2\n");
    const SettingsIni Ini;
    EXPECT_TRUE(Ini.SuiteMode());
    struct Case {
        const char *Section, *Key;
        QString Expected;
    };
    // The last three rows check the fallback to "(default)" in three cases: a key found only in
    // another section, a section that is absent, and a key that is absent.
    const Case Cases[] = {
        {"General", "FormPath", "/opt/vemdo/forms"},
        {"General", "DataPath", "/srv/vemdo data"},
        {"general", "FORMPATH", "/opt/vemdo/forms"}, // names ignore case, as on Windows
        {"General", "Empty", ""},
        {"General", "Listed", "Smith, Jones"},
        {"Printing", "Copies", "2"},
        {"PRINTING", "copies", "2"},
        {"Printing", "FormPath", "(default)"},
        {"Nowhere", "FormPath", "(default)"},
        {"General", "Missing", "(default)"},
    };
    // Streaming section and key into the expectation tells which row failed.
    for (const Case &C : Cases)
        EXPECT_EQ(Ini.ReadString(C.Section, C.Key, "(default)"), C.Expected)
            << C.Section << "/" << C.Key;
}

TEST(SettingsIni, SuiteModeNeedsAFormPath) {
    TempXdgFolders Folders;
    // Only a non-empty FormPath under [General] turns suite mode on. An empty FormPath, a DataPath
    // alone, a FormPath in another section or an empty file each give false.
    const std::pair<QByteArray, bool> Cases[] = {
        {"[General]\nFormPath=/opt/vemdo/forms\n", true},
        {"[General]\nFormPath=\nDataPath=/srv\n", false},
        {"[General]\nDataPath=/srv\n", false},
        {"[Other]\nFormPath=/opt/vemdo/forms\n", false},
        {"", false},
    };
    int Index = 0;
    for (const auto &[Content, Suite] : Cases) {
        // Each case gets its own file (case0.ini, case1.ini ...) under the temporary root, passed
        // to the constructor instead of the default path.
        const QString Path = Folders.Root() + QString("/case%1.ini").arg(Index++);
        WriteIni(Path, Content);
        EXPECT_EQ(SettingsIni(Path).SuiteMode(), Suite) << Content.constData();
    }
}
