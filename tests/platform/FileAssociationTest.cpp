/*
 * Checks the freedesktop registration, which writes a desktop entry and a MIME package under the
 * XDG data home that TempXdgFolders sets up. A file is rewritten only when its content would
 * differ, which the tests detect by a changed inode. The program path is quoted for the Exec line.
 * When the data folder can't be created, Register returns false instead of throwing.
 */
#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "TempXdgFolders.h"
#include "platform/FileAssociation.h"

namespace {
// A file that can't be opened reads as empty bytes, so the content checks fail rather than throw.
QByteArray ReadAll(const QString &Path) {
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// Returns 0 when stat fails. A new inode means the file was replaced rather than left alone.
ino_t Inode(const QString &Path) {
    struct stat Info {};
    return ::stat(QFile::encodeName(Path).constData(), &Info) == 0 ? Info.st_ino : 0;
}

// Gives the first line starting with Exec= without its newline, or empty bytes when there is none.
QByteArray ExecLine(const QByteArray &Entry) {
    for (const QByteArray &Line : Entry.split('\n'))
        if (Line.startsWith("Exec=")) return Line;
    return {};
}
} // namespace

TEST(FileAssociation, WritesDesktopEntryAndMimePackage) {
    TempXdgFolders Folders;
    ASSERT_TRUE(FileAssociation::Register("/opt/rankloom/bin/rankloom", false));

    const QByteArray Entry = ReadAll(Folders.DataHome() + "/applications/rankloom.desktop");
    EXPECT_TRUE(Entry.startsWith("[Desktop Entry]\n")) << Entry.constData();
    EXPECT_TRUE(Entry.contains("\nType=Application\n"));
    EXPECT_TRUE(Entry.contains("\nExec=/opt/rankloom/bin/rankloom %f\n"));
    EXPECT_TRUE(Entry.contains("\nMimeType=application/x-rankloom-chart;\n"));
    EXPECT_TRUE(Entry.contains("\nNoDisplay=true\n"));

    const QByteArray Package = ReadAll(Folders.DataHome() + "/mime/packages/x-rankloom-chart.xml");
    EXPECT_TRUE(Package.contains("<mime-type type=\"application/x-rankloom-chart\">"));
    EXPECT_TRUE(Package.contains("<glob pattern=\"*.org\" weight=\"30\"/>"));
    // Binary, not text: other programs' *.org text files keep their type.
    EXPECT_TRUE(Package.contains("<sub-class-of type=\"application/octet-stream\"/>"));
    // The type must come from the glob alone, with no text/plain parent and no magic rule.
    EXPECT_FALSE(Package.contains("text/plain"));
    EXPECT_FALSE(Package.contains("<magic"));
}

TEST(FileAssociation, RewritesOnlyWhatChanged) {
    TempXdgFolders Folders;
    const QString EntryPath = Folders.DataHome() + "/applications/rankloom.desktop";
    const QString PackagePath = Folders.DataHome() + "/mime/packages/x-rankloom-chart.xml";
    ASSERT_TRUE(FileAssociation::Register("/opt/rankloom/bin/rankloom", false));
    const ino_t Entry = Inode(EntryPath);
    const ino_t Package = Inode(PackagePath);
    // A zero inode would mean the entry was never written, and the comparisons below would prove
    // nothing.
    ASSERT_NE(Entry, 0u);

    // Same content: both files are left as they are (a rewrite replaces the file).
    ASSERT_TRUE(FileAssociation::Register("/opt/rankloom/bin/rankloom", false));
    EXPECT_EQ(Inode(EntryPath), Entry);
    EXPECT_EQ(Inode(PackagePath), Package);

    // The program moved: only the desktop entry changes.
    ASSERT_TRUE(FileAssociation::Register("/usr/local/bin/rankloom", false));
    // Only the Exec line differs after the move, so the entry gets a new inode while the package
    // keeps its old one.
    EXPECT_NE(Inode(EntryPath), Entry);
    EXPECT_EQ(Inode(PackagePath), Package);
    // The file on disk equals DesktopEntry's output byte for byte.
    EXPECT_EQ(ReadAll(EntryPath), FileAssociation::DesktopEntry("/usr/local/bin/rankloom"));
}

TEST(FileAssociation, ProgramPathIsQuotedForTheExecLine) {
    // A path with a space or special character is wrapped in double quotes, and every % becomes
    // %%. Inside the quotes, a ", $, ` or backslash gets a backslash written doubled. For example,
    // the literal "\\\\\"" appears in the file as \\".
    const std::pair<QString, QByteArray> Cases[] = {
        {"/usr/bin/rankloom", "Exec=/usr/bin/rankloom %f"},
        {"/opt/Rank Loom/rankloom", "Exec=\"/opt/Rank Loom/rankloom\" %f"},
        {"/opt/100%/rankloom", "Exec=/opt/100%%/rankloom %f"},
        {"/opt/a\"b$c`d/rankloom", "Exec=\"/opt/a\\\\\"b\\\\$c\\\\`d/rankloom\" %f"},
        {"/opt/back\\slash/rankloom", "Exec=\"/opt/back\\\\\\\\slash/rankloom\" %f"},
    };
    for (const auto &[Program, Line] : Cases)
        EXPECT_EQ(ExecLine(FileAssociation::DesktopEntry(Program)), Line) << Program.toStdString();
}

TEST(FileAssociation, UnwritableDataFolderFailsQuietly) {
    TempXdgFolders Folders;
    // A plain file where the data folder should be means no folder beneath it can be created.
    const QString Blocker = Folders.Root() + "/not-a-folder";
    {
        QFile File(Blocker);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    }
    qputenv("XDG_DATA_HOME", Blocker.toLocal8Bit());
    bool Registered = true;
    EXPECT_NO_THROW(Registered = FileAssociation::Register("/usr/bin/rankloom", false));
    EXPECT_FALSE(Registered);
    // Size 0 shows that Register wrote nothing into the blocking file.
    EXPECT_EQ(QFileInfo(Blocker).size(), 0);
}
