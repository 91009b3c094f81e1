// Files carried inside the program: the stored form, loading and saving, extracting.

#include <csignal>
#include <functional>

#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/TPayload.h"
#include "chart/model/TdxOcChart.h"
#include "formats/ChartFiles.h"
#include "formats/TFileData.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/PlatformErrors.h"

namespace {

// A file that cannot be opened reads as an empty array, so a check against a missing file fails as
// a mismatch instead of stopping the test.
QByteArray ReadAll(const QString &Path) {
    QFile F(Path);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

// Opening with WriteOnly truncates an existing file, so the file ends up holding exactly Bytes.
// The ASSERT only leaves this helper, not the calling test.
void WriteFile(const QString &Path, const QByteArray &Bytes) {
    QFile F(Path);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(Bytes);
}

// The stored form is a 4-byte little-endian size followed by the raw bytes. Here the size is 7,
// giving 07 00 00 00 and then the seven bytes.
TEST(TFileData, StoredFormIsSizeThenBytesAndReadsBack) {
    TFileData Data;
    // The explicit length keeps the embedded NUL. The NUL, CR LF and 0xff bytes show that no text
    // conversion happens on the way in or out.
    const QByteArray Bytes("\x00\x01\r\nAB\xff", 7);
    Data.SetData(Bytes);
    QByteArray Stored;
    ByteWriter Writer(Stored);
    Data.WriteData(Writer);
    EXPECT_EQ(Stored, QByteArray("\x07\x00\x00\x00", 4) + Bytes);

    TFileData Again;
    // The object is given "old" content first, so the check after reading proves that ReadData
    // replaces the content rather than appending to it.
    Again.SetData(QByteArray("old"));
    ByteReader Reader(Stored);
    Again.ReadData(Reader);
    EXPECT_EQ(Again.Data(), Bytes);
    // Reading consumes exactly the size field plus the data bytes and leaves nothing behind.
    EXPECT_EQ(Reader.Remaining(), 0);
}

// A size of zero or below leaves the object empty. An empty object writes nothing at all, not even
// a size field.
TEST(TFileData, EmptyObjectStoresNothing) {
    TFileData Data;
    Data.SetData(0, "abc");
    EXPECT_TRUE(Data.IsEmpty());
    Data.SetData(-3, "abc");
    EXPECT_FALSE(Data.HasData());
    EXPECT_FALSE(Data.ShouldStoreData());
    QByteArray Stored;
    ByteWriter Writer(Stored);
    Data.WriteData(Writer);
    EXPECT_TRUE(Stored.isEmpty());
}

// Sizes of 0 and -1 (ffffffff) read as empty without an exception. A cut-off size field, or fewer
// bytes than the size announces, throws EReadError. In every case the earlier "old" content is
// gone.
TEST(TFileData, StoredFormsThatReadAsEmptyOrFail) {
    struct Case {
        const char *Name;
        QByteArray Stored;
        bool Fails;
    };
    const Case Cases[] = {
        {"size zero", QByteArray("\x00\x00\x00\x00", 4), false},
        {"negative size", QByteArray("\xff\xff\xff\xff", 4), false},
        {"truncated size", QByteArray("\x05\x00", 2), true},
        {"fewer bytes than the size",
         QByteArray("\x05\x00\x00\x00"
                    "ab",
                    6),
         true},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        TFileData Data;
        Data.SetData(QByteArray("old"));
        ByteReader Reader(C.Stored);
        if (C.Fails) {
            EXPECT_THROW(Data.ReadData(Reader), EReadError);
        } else {
            Data.ReadData(Reader);
        }
        EXPECT_TRUE(Data.IsEmpty());
    }
}

// The file name keeps only the last path part. Saving 16 bytes over a 100-byte file leaves exactly
// 16 bytes, so a save truncates the target.
TEST(TFileData, LoadAndSaveKeepTheBytesAndTheNamePart) {
    QTemporaryDir Dir;
    const QByteArray Bytes("line 1\r\nline 2\x00\x80", 16);
    WriteFile(Dir.filePath("source.bin"), Bytes);
    TFileData Data;
    Data.LoadFromFile(Dir.filePath("source.bin"));
    EXPECT_EQ(Data.Data(), Bytes);
    EXPECT_EQ(Data.FileName(), "source.bin");

    WriteFile(Dir.filePath("target.bin"), QByteArray(100, 'x'));
    Data.SaveToFile(Dir.filePath("target.bin"));
    EXPECT_EQ(ReadAll(Dir.filePath("target.bin")), Bytes);
}

TEST(TFileData, MissingFileEmptiesTheObjectAndKeepsTheName) {
    QTemporaryDir Dir;
    TFileData Data;
    Data.SetData(QByteArray("old"));
    // Both the folder and the file are missing. Loading still empties the object and records the
    // name part.
    Data.LoadFromFile(Dir.filePath("sub/missing.jpg"));
    EXPECT_TRUE(Data.IsEmpty());
    EXPECT_EQ(Data.FileName(), "missing.jpg");
}

// SetFileData copies from the given object. Passing nullptr empties the payload's data.
TEST(TFileData, AssignCopiesAndNothingEmpties) {
    TFileData Source;
    Source.SetData(QByteArray("abc"));
    TPayload Payload;
    Payload.SetFileData(&Source);
    EXPECT_EQ(Payload.FileData().Data(), "abc");
    Payload.SetFileData(nullptr);
    EXPECT_TRUE(Payload.FileData().IsEmpty());
}

TEST(TPayload, ExtractWritesExactBytesThenTellsTheOwner) {
    QTemporaryDir Dir;
    const QByteArray Bytes("\x01\x02\x03\r\n", 5);
    TPayload Payload(Bytes);
    int Told = 0;
    // The handler runs after the write, so at that moment the file must already hold exactly the
    // payload bytes.
    Payload.OnExtract = [&](TPayload &Sender) {
        EXPECT_EQ(&Sender, &Payload);
        EXPECT_EQ(ReadAll(Dir.filePath("help.jpg")), Bytes);
        ++Told;
    };
    // The previous file is longer than the payload, so the check after Extract also shows that the
    // leftover tail is removed.
    WriteFile(Dir.filePath("help.jpg"), QByteArray("a longer previous file"));
    Payload.Extract(Dir.filePath("help.jpg"));
    EXPECT_EQ(Told, 1);
    EXPECT_EQ(ReadAll(Dir.filePath("help.jpg")), Bytes);
}

TEST(TPayload, ExtractIntoAFolderThatCannotBeWrittenRaises) {
    QTemporaryDir Dir;
    TPayload Payload(QByteArray("abc"));
    bool Told = false;
    Payload.OnExtract = [&](TPayload &) { Told = true; };
    // Extracting into a folder that does not exist raises EPlatformError before OnExtract is ever
    // called.
    EXPECT_THROW(Payload.Extract(Dir.filePath("no such folder/x.org")), EPlatformError);
    EXPECT_FALSE(Told);
}

// While it lives, no file of this process may grow beyond Bytes: a write past that fails as on
// a full disk (the signal the kernel sends for it is ignored meanwhile).
class FileSizeLimit {
public:
    // The constructor stores the old limits and signal disposition for the destructor. SIGXFSZ is
    // ignored so that an over-limit write returns an error instead of ending the process. Only the
    // soft limit is lowered; the hard limit stays as it was.
    explicit FileSizeLimit(rlim_t Bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit Limit = old_;
        Limit.rlim_cur = Bytes;
        setrlimit(RLIMIT_FSIZE, &Limit);
    }
    // The size limit is lifted before the signal disposition is restored.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

// A save that fails part way (here: the disk fills up) raises the write error and leaves the
// previous file exactly as it was, for the files carried inside the program and for charts.
TEST(TFileData, AFailedSaveKeepsThePreviousFile) {
    struct Case {
        const char *Name;
        std::function<void(const QString &Path)> Save;
    };
    // 64 KiB is far above the 4096-byte limit, so the write has to fail part way through.
    const QByteArray Big(64 * 1024, 'n');
    for (const Case &C : {
             Case{"stored file",
                  [&](const QString &Path) {
                      TFileData Data;
                      Data.SetData(Big);
                      Data.SaveToFile(Path);
                  }},
             Case{"chart file",
                  [&](const QString &Path) {
                      TdxOcChart Chart;
                      // The 60000-byte text keeps the chart file above the limit as well.
                      Chart.Add(nullptr)->AssignText(Big.left(60000));
                      SaveChartFile(Chart, Path);
                  }},
         }) {
        QTemporaryDir Dir;
        const QString Path = Dir.filePath("kept.org");
        WriteFile(Path, "previous contents");
        {
            // The braces end the limit before the file is read back and before the unlimited save.
            FileSizeLimit Limit(4096);
            EXPECT_THROW(C.Save(Path), EPlatformError) << C.Name;
        }
        EXPECT_EQ(ReadAll(Path), "previous contents") << C.Name;
        // Only kept.org remains in the folder: the failed save leaves no other file behind.
        EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{"kept.org"}) << C.Name;
        C.Save(Path); // without the limit it goes through
        EXPECT_GT(ReadAll(Path).size(), 4096) << C.Name;
    }
}

} // namespace
