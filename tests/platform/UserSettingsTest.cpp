/*
 * Tests UserSettings, a store of named values kept in Quillfen/Rankloom.conf under the XDG config
 * home, with a fresh TempXdgFolders in each test. The tests check that reads return the caller's
 * default without creating the file. They check that each write is on disk at once and visible to
 * a second UserSettings, and that each environment has its own file. They also check that a stored
 * value of the wrong type reads as the default, and that a write the file cannot take returns
 * false.
 */
#include <QFile>

#include <gtest/gtest.h>

#include "TempXdgFolders.h"
#include "platform/UserSettings.h"

TEST(UserSettings, FirstRunReadsDefaults) {
    TempXdgFolders Folders;
    ASSERT_TRUE(Folders.IsValid());
    const UserSettings Settings;
    EXPECT_FALSE(Settings.Exists());
    EXPECT_FALSE(Settings.Contains(UserSettings::Path));
    // The second argument is returned for a key never stored; without it an absent key reads as
    // "".
    EXPECT_EQ(Settings.ReadString(UserSettings::Path, "/start/Rankloom"), "/start/Rankloom");
    EXPECT_EQ(Settings.ReadString(UserSettings::FontName), "");
    EXPECT_EQ(Settings.ReadInteger(UserSettings::Style, 0), 0);
    EXPECT_EQ(Settings.ReadInteger(UserSettings::LookupIndex, 3), 3);
    // Reading creates nothing.
    EXPECT_FALSE(QFile::exists(UserSettings::FilePath()));
}

TEST(UserSettings, ValuesWrittenAreThereAtOnceInTheConfigurationFolder) {
    TempXdgFolders Folders;
    ASSERT_TRUE(Folders.IsValid());
    // FilePath follows XDG_CONFIG_HOME as TempXdgFolders sets it, adding the Quillfen folder and
    // Rankloom.conf.
    EXPECT_EQ(UserSettings::FilePath(), Folders.ConfigHome() + "/Quillfen/Rankloom.conf");
    {
        UserSettings Settings;
        // The path holds a blank and a comma, both of which must read back unchanged further down.
        EXPECT_TRUE(Settings.WriteString(UserSettings::Path, "/home/u/Org Charts, old"));
        EXPECT_TRUE(Settings.WriteString(UserSettings::FontName, "Liberation Sans"));
        EXPECT_TRUE(Settings.WriteInteger(UserSettings::FontSize, 10));
        EXPECT_TRUE(Settings.WriteString(UserSettings::FontStyle, "BoldItalic"));
        EXPECT_TRUE(Settings.WriteInteger(UserSettings::Style, 1));
        // A negative integer is stored too, and read back as -20.
        EXPECT_TRUE(Settings.WriteInteger(UserSettings::LookupTop, -20));
        // Written at once: another reader sees the values while this one is still open.
        EXPECT_TRUE(QFile::exists(UserSettings::FilePath()));
        // Other is made while Settings still lives, so its read of Style shows the write already
        // reached the file, not just the first object.
        const UserSettings Other;
        EXPECT_EQ(Other.ReadInteger(UserSettings::Style, 0), 1);
    }
    const UserSettings Settings;
    EXPECT_TRUE(Settings.Exists());
    EXPECT_EQ(Settings.ReadString(UserSettings::Path), "/home/u/Org Charts, old");
    EXPECT_EQ(Settings.ReadString(UserSettings::FontName), "Liberation Sans");
    EXPECT_EQ(Settings.ReadInteger(UserSettings::FontSize, 8), 10);
    EXPECT_EQ(Settings.ReadString(UserSettings::FontStyle), "BoldItalic");
    EXPECT_EQ(Settings.ReadInteger(UserSettings::LookupTop, 0), -20);
    // LookupLeft was never written, so its default 7 comes back even though the file now exists.
    EXPECT_EQ(Settings.ReadInteger(UserSettings::LookupLeft, 7), 7);
}

TEST(UserSettings, EachEnvironmentHasItsOwnSettings) {
    TempXdgFolders First;
    // The nested Second moves the config home, so no Style is seen there. The expectation after
    // its block needs the first folders back, so it reads 2 again.
    UserSettings().WriteInteger(UserSettings::Style, 2);
    {
        TempXdgFolders Second;
        EXPECT_EQ(UserSettings().ReadInteger(UserSettings::Style, 0), 0);
    }
    EXPECT_EQ(UserSettings().ReadInteger(UserSettings::Style, 0), 2);
}

TEST(UserSettings, MistypedValuesReadAsTheDefault) {
    TempXdgFolders Folders;
    UserSettings Settings;
    // Style holds the text "Enhanced" and FontSize an empty text. ReadInteger returns the defaults
    // 0 and 8 for them instead of failing.
    ASSERT_TRUE(Settings.WriteString(UserSettings::Style, "Enhanced"));
    ASSERT_TRUE(Settings.WriteString(UserSettings::FontSize, ""));
    EXPECT_EQ(Settings.ReadInteger(UserSettings::Style, 0), 0);
    EXPECT_EQ(Settings.ReadInteger(UserSettings::FontSize, 8), 8);
    // A number is also text, as a registry editor would show it.
    ASSERT_TRUE(Settings.WriteInteger(UserSettings::LookupIndex, 2));
    EXPECT_EQ(Settings.ReadString(UserSettings::LookupIndex), "2");
}

TEST(UserSettings, WriteThatCannotReachTheFileReportsFalse) {
    TempXdgFolders Folders;
    // A plain file stands where the config folder should be, so no settings folder can be made
    // beneath it.
    const QString Blocker = Folders.Root() + "/not-a-folder";
    {
        QFile File(Blocker);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    }
    // The failure must come back as WriteInteger's false, not as an exception.
    qputenv("XDG_CONFIG_HOME", Blocker.toLocal8Bit());
    UserSettings Settings;
    EXPECT_FALSE(Settings.WriteInteger(UserSettings::Style, 1));
}
